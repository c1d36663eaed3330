#!/bin/sh
# File names a Japanese user gives, under wine: names whose Shift-JIS bytes
# end in 0x5C, a backslash (十 8F 5C, ソ 83 5C, 表 95 5C, 予 97 5C, 能 94 5C),
# in a folder's name and in a file's, and a name beyond code page 932 (한글,
# Korean), each written and read by tovak-print.exe; tovak.exe converting in a
# folder named so. Run twice: as on a Japanese Windows (ANSI code page 932)
# and as on a Western one (1252), where only the UTF-16 command line and the
# UTF-16 file names carry them. A message names a file in the Shift-JIS
# bytes of tovak's own messages when redirected.
# tovak-ics.exe imports a calendar of such a name into a schedule of such a
# name in such a folder, and keeps its backup beside it.
# Usage: windows_names.sh TOVAK.EXE TOVAK-PRINT.EXE TOVAK-ICS.EXE EXAMPLES REFILL CALENDAR EMULATOR...
# (REFILL: tovak's refill file of the EXAMPLES folder from 1995/04/01;
# TOVAK-ICS.EXE empty in a build without it)
# (the emulator's words hold no blanks: they are kept in one variable)
set -eu
tovak=$1 print=$2 ics=$3 examples=$4 refill=$5 calendar=$6
shift 6
emulator="$*"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "$locale: $*"
  failed=1
}

# run DIRECTORY PROGRAM ARGUMENT...: the program in DIRECTORY, its messages
# in $scratch/err, its exit code in $status.
run() {
  directory=$1
  shift
  status=0
  (cd "$directory" && LC_ALL=$locale $emulator "$@" </dev/null >"$scratch/out" 2>"$scratch/err") || status=$?
}

# wine's code page follows the locale's name (ja_JP.sjis: 932, C.UTF-8:
# 1252); it reads the command line as UTF-8 in both.
for locale in ja_JP.sjis C.UTF-8; do
  work="$scratch/$locale"
  mkdir -p "$work/十月" "$work/表" "$work/表/examples"
  cp "$refill" "$work/十月/ソフト.DAT"
  cp "$refill" "$work/한글.DAT"

  run "$work" "$print" --no-open '十月\ソフト.DAT'
  [ "$status" = 0 ] && [ -s "$work/十月/ソフト.html" ] ||
    { fail "十月\\ソフト.DAT gave no 十月\\ソフト.html (exit $status)"; cat "$scratch/err"; }
  grep -q '<title>ソフト.DAT, ' "$work/十月/ソフト.html" 2>/dev/null ||
    fail "the page of 十月\\ソフト.DAT is not titled ソフト.DAT"

  run "$work" "$print" --no-open -o '表\予定表.html' '十月/ソフト.DAT'
  [ "$status" = 0 ] && [ -s "$work/表/予定表.html" ] ||
    { fail "-o 表\\予定表.html wrote nothing there (exit $status)"; cat "$scratch/err"; }

  run "$work/十月" "$print" --no-open -o 能.html ソフト.DAT
  [ "$status" = 0 ] && [ -s "$work/十月/能.html" ] || fail "-o 能.html in 十月 wrote nothing (exit $status)"

  run "$work" "$print" --no-open 한글.DAT
  [ "$status" = 0 ] && [ -s "$work/한글.html" ] ||
    { fail "한글.DAT gave no 한글.html (exit $status)"; cat "$scratch/err"; }

  # A missing file is named in the message, in Shift-JIS when redirected.
  run "$work" "$print" --no-open 予定表.DAT
  [ "$status" != 0 ] || fail "a missing 予定表.DAT ended with 0"
  printf '予定表.DAT' | iconv -f UTF-8 -t CP932 >"$scratch/name"
  grep -qF "$(cat "$scratch/name")" "$scratch/err" ||
    { fail "the message does not name 予定表.DAT in Shift-JIS"; od -c "$scratch/err" | head -5; }

  # The converter in a folder of such a name writes its refill file there.
  cp "$examples/ZT_SCHED.DAT" "$examples/ZT_EVENT.DAT" "$work/表/examples"
  run "$work/表/examples" "$tovak" /S1995/04/01
  cmp -s "$work/表/examples/SCHEDPRT.DAT" "$refill" ||
    { fail "tovak.exe in 表\\examples did not write the examples' refill file (exit $status)"; cat "$scratch/err"; }

  [ -n "$ics" ] || continue
  cp "$calendar" "$work/十月/予定表.ics"
  # January first, then the whole year: the second import keeps the first's
  # file as the backup.
  for last in 2026-01-10 2026-12-31; do
    run "$work/十月" "$ics" import --from 2026-01-01 --to $last -o '..\表\能.DAT' 予定表.ics
    [ "$status" = 0 ] || { fail "tovak-ics.exe import to $last ended with $status"; cat "$scratch/err"; }
  done
  [ -s "$work/表/能.DAT" ] && [ -s "$work/表/能.BAK" ] || fail "tovak-ics.exe left no 表\\能.DAT and 表\\能.BAK"
done
exit $failed
