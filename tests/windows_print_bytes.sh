#!/bin/sh
# tovak-print.exe under wine writes the same web page, byte for byte, as
# tovak-print built for this machine, for the bundled examples' refill file
# with the options that change the page, and for a refill file with the
# characters that only code page 932 has and bytes that are not Shift-JIS
# (each side converts with its own system's converter). The page on the
# standard output is the same bytes too: no line ends are changed on the way.
# A name on the command line is UTF-8 here and UTF-16 there: the page has
# it in UTF-8 on both. Wine reads
# the command line in the locale's character set, so it runs in a UTF-8
# locale whatever the session's (in the C locale it would take each byte of a
# UTF-8 name for a character of its own).
# Usage: windows_print_bytes.sh HOST-TOVAK-PRINT TOVAK-PRINT.EXE REFILL EMULATOR...
# (the emulator's words hold no blanks: they are kept in one variable)
set -eu
host=$1 program=$2 refill=$3
shift 3
if [ ! -x "$host" ]; then
  echo "no tovak-print built for this machine to compare with (make test-windows builds one): skipped"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/host" "$scratch/windows"
cp "$refill" "$scratch/host/SCHEDPRT.DAT"
# ① ㈱ (NEC), 纊 (IBM), half-width katakana, an unmapped pair and a stray byte.
printf '1995/04/03(MON) 09:00 \207\100\207\212\372\134 \261\262\263 \205\100 \375\r\n' >"$scratch/host/ODD.DAT"
cp "$scratch/host/SCHEDPRT.DAT" "$scratch/host/ODD.DAT" "$scratch/windows"
failed=0

# same WHAT PAGE OPTION...: both write PAGE ("-": to the standard output),
# the same bytes.
same() {
  what=$1 page=$2
  shift 2
  for side in host windows; do
    rm -f "$scratch/$side/$page" "$scratch/$side.out"
  done
  (cd "$scratch/host" && "$host" --format html "$@" >"$scratch/host.out" 2>"$scratch/host.err") || true
  (cd "$scratch/windows" && LC_ALL=C.UTF-8 $emulator "$program" --no-open "$@" </dev/null >"$scratch/windows.out" 2>"$scratch/windows.err") ||
    true
  for side in host windows; do
    if [ "$page" = - ]; then
      mv "$scratch/$side.out" "$scratch/$side.page"
    else
      mv "$scratch/$side/$page" "$scratch/$side.page" 2>/dev/null || : >"$scratch/$side.page"
    fi
  done
  if [ ! -s "$scratch/host.page" ] || ! cmp -s "$scratch/host.page" "$scratch/windows.page"; then
    echo "$what: the pages differ"
    cat "$scratch/host.err" "$scratch/windows.err"
    cmp "$scratch/host.page" "$scratch/windows.page" || true
    failed=1
  fi
}

emulator="$*"
same "the default page" SCHEDPRT.html
same "on A4 sheets" page.html -o page.html --sheet a4
same "m5 pages, one-sided, with the page check" page.html -o page.html --paper m5 --simplex --grid
same "margins, type and rules given" page.html -o page.html --binding 8 --margin 3.5 --font-size 6.3 \
  --font "BIZ UDGothic" --rules characters
same "a font named beyond ASCII, from the command line" page.html -o page.html --font "Pâle Gothic"
same "characters of code page 932 alone, and bytes that are none" odd.html -o odd.html ODD.DAT
same "the standard output" - -o -
exit $failed
