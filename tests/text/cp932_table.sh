#!/bin/sh
# Writes the code page 932 table that the tests' sjis() and utf8() use, as
# C++ initialisers: {code, preferred, "UTF-8 bytes"}. It is made at build
# time with the build machine's iconv, so that the tests themselves need no
# converter where they run (Windows, or another machine under an emulator).
# A character with more than one code (the NEC and IBM extensions share many)
# is written back under the one code that iconv gives it: that is preferred.
set -eu
output=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every single-byte character past ASCII and every two-byte code, one a line
# after its code in hex. iconv -c drops the lead byte of a code that has no
# character and keeps its trail byte: such a line's text is ASCII, and left out.
LC_ALL=C awk 'BEGIN {
  for (byte = 161; byte <= 223; byte++) printf "%04x %c\n", byte, byte
  for (lead = 129; lead <= 252; lead++) {
    if (lead == 160) lead = 224
    for (trail = 64; trail <= 252; trail++)
      if (trail != 127) printf "%02x%02x %c%c\n", lead, trail, lead, trail
  }
}' >"$scratch/codes"
LC_ALL=C iconv -c -f CP932 -t UTF-8 <"$scratch/codes" >"$scratch/forward"
LC_ALL=C iconv -c -f UTF-8 -t CP932 <"$scratch/forward" >"$scratch/back"
od -An -v -tx1 "$scratch/forward" >"$scratch/forward.hex"
od -An -v -tx1 "$scratch/back" >"$scratch/back.hex"

# Both files hold one line per code, in the same order: "XXXX text".
LC_ALL=C awk '
  function digit(hex) { return sprintf("%c", ("0x" hex) + 0) }
  FNR == 1 { file++; line = 0; record = "" }
  {
    for (i = 1; i <= NF; i++) {
      if ($i != "0a") { record = record " " $i; continue }
      n = split(record, b, " ")
      code = digit(b[1]) digit(b[2]) digit(b[3]) digit(b[4])
      bytes = ""
      for (j = 6; j <= n; j++) bytes = bytes b[j]
      line++
      if (file == 1) { codes[line] = code; text[line] = bytes }
      else preferred[line] = (bytes == code || "00" bytes == code)
      record = ""
    }
  }
  END {
    print "// Made by tests/text/cp932_table.sh from iconv'"'"'s CP932; do not edit."
    for (k = 1; k <= line; k++) {
      if (text[k] !~ /^([89a-f].)+$/) continue
      utf8 = ""
      for (j = 1; j < length(text[k]); j += 2) utf8 = utf8 "\\x" substr(text[k], j, 2)
      printf "{0x%s, %s, \"%s\"},\n", codes[k], preferred[k] ? "true" : "false", utf8
    }
  }
' "$scratch/forward.hex" "$scratch/back.hex" >"$output.tmp"
mv "$output.tmp" "$output"
