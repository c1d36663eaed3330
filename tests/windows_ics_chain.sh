#!/bin/sh
# The calendar way under wine gives the Linux files byte for byte: each of
# tovak-ics's fixtures, and a calendar with events timed in UTC from 1601 to
# 9999 and zones whose rules changed after libical's own data (Mexico City,
# Cairo, Asunción, Almaty, Santiago), through tovak-ics.exe import (shown in
# Tokyo, and in Santiago by its Windows name "Pacific SA Standard Time"),
# tovak.exe /J and tovak-print.exe, as through this machine's tovak-ics,
# tovak and tovak-print; and the organiser's files exported and imported
# back over every year from 1000 to 9999.
# Usage: windows_ics_chain.sh HOST-BIN-DIR TOVAK.EXE TOVAK-ICS.EXE TOVAK-PRINT.EXE FIXTURES EMULATOR...
# (HOST-BIN-DIR: the folder of this machine's tovak, print/tovak-print and
# ics/tovak-ics, make build's; the emulator's words hold no blanks)
set -eu
host=$1 tovak=$2 ics=$3 print=$4 fixtures=$5
shift 5
emulator="$*"
for program in "$host/tovak" "$host/ics/tovak-ics" "$host/print/tovak-print"; do
  if [ ! -x "$program" ]; then
    echo "no $program built for this machine to compare with (make test-windows builds it): skipped"
    exit 77
  fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# side DIRECTORY host|windows PROGRAM ARGUMENT...: runs one side's program.
side() {
  directory=$1 which=$2 program=$3
  shift 3
  if [ "$which" = host ]; then
    case $program in
      tovak) program="$host/tovak" ;;
      tovak-ics) program="$host/ics/tovak-ics" ;;
      tovak-print) program="$host/print/tovak-print" set -- --format html "$@" ;;
    esac
    (cd "$directory" && TZ=Asia/Tokyo SOURCE_DATE_EPOCH=1767225600 "$program" "$@" </dev/null \
      >>"$directory/out" 2>>"$directory/err") || echo "exit $?" >>"$directory/err"
  else
    case $program in
      tovak) program=$tovak ;;
      tovak-ics) program=$ics ;;
      tovak-print) program=$print set -- --no-open "$@" ;;
    esac
    (cd "$directory" && TZ=Asia/Tokyo SOURCE_DATE_EPOCH=1767225600 LC_ALL=C.UTF-8 $emulator "$program" "$@" \
      </dev/null >>"$directory/out" 2>>"$directory/err") || echo "exit $?" >>"$directory/err"
  fi
}

# both WHAT PROGRAM ARGUMENT...: the step on both sides.
both() {
  for which in host windows; do side "$work/$which" "$which" "$@"; done
}

# same WHAT FILE...: the files are the same bytes on both sides.
same() {
  what=$1
  shift
  for file in "$@"; do
    if [ ! -s "$work/host/$file" ] || ! cmp -s "$work/host/$file" "$work/windows/$file"; then
      echo "$what: $file differs"
      cmp "$work/host/$file" "$work/windows/$file" || true
      diff "$work/host/$file" "$work/windows/$file" | head -20 || true
      failed=1
    fi
  done
}

# A calendar of events timed in UTC across the years tovak writes, and of
# zones whose rules changed lately, each given by its IANA name.
cat >"$scratch/years.ics" <<'EOF'
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//tovak tests//EN
EOF
n=0
for stamp in 16010101T000000Z 10000101T120000Z 18991231T150000Z 19011213T204552Z 19650704T090000Z \
  19691231T235959Z 20380119T031408Z 29991231T150000Z 30000101T000000Z 35000615T120000Z \
  99991231T145959Z; do
  n=$((n + 1))
  printf 'BEGIN:VEVENT\r\nUID:utc-%s\r\nDTSTART:%s\r\nDURATION:PT1H\r\nSUMMARY:UTC %s\r\nEND:VEVENT\r\n' \
    "$n" "$stamp" "$stamp" >>"$scratch/years.ics"
done
for zone in America/Mexico_City Africa/Cairo America/Asuncion Asia/Almaty America/Santiago; do
  printf 'BEGIN:VEVENT\r\nUID:%s\r\nDTSTART;TZID=%s:20261101T120000\r\nDURATION:PT1H\r\nRRULE:FREQ=MONTHLY;COUNT=6\r\nSUMMARY:%s\r\nEND:VEVENT\r\n' \
    "$zone" "$zone" "$zone" >>"$scratch/years.ics"
done
printf 'END:VCALENDAR\r\n' >>"$scratch/years.ics"

# run NAME CALENDAR ZONE START: the calendar into an empty schedule, shown
# in ZONE, converted from START with /J and printed on m5 pages.
run() {
  work="$scratch/$1/$(echo "$3" | tr ' /' '__')"
  mkdir -p "$work/host" "$work/windows"
  for which in host windows; do
    cp "$2" "$work/$which/in.ics"
    : >"$work/$which/ZT_EVENT.DAT"
  done
  both tovak-ics import --from 1000-01-01 --to 9999-12-31 --tz "$3" in.ics
  both tovak "/S$4" /J
  both tovak-print --paper m5
  same "$1 in $3" ZT_SCHED.DAT SCHEDPRT.DAT SCHEDPRT.html
}

# The messages: the Windows side's are Shift-JIS in a file, this machine's
# UTF-8 (in the C locale).
sameMessages() {
  iconv -f CP932 -t UTF-8 "$work/windows/err" >"$work/windows/err.utf8"
  if ! cmp -s "$work/host/err" "$work/windows/err.utf8"; then
    echo "$1: the messages differ"
    diff "$work/host/err" "$work/windows/err.utf8" | head -20 || true
    failed=1
  fi
}

# Each calendar in a job of its own, all at once (wine starts slowly); a
# job's findings and its result in files of its own.
job() {
  name=$1
  shift
  ("$@"; echo $failed >"$scratch/$name.failed") >"$scratch/$name.log" 2>&1 &
}
for calendar in "$fixtures"/*.ics; do
  job "$(basename "$calendar" .ics)" run "$(basename "$calendar" .ics)" "$calendar" Asia/Tokyo 2026/01/01
done
years() {
  run years "$scratch/years.ics" "$1" 1000/01/01
  sameMessages "years in $1"
}
job tokyo years Asia/Tokyo
# Santiago by the name a Windows machine in Chile has for its zone.
job santiago years "Pacific SA Standard Time"

# The organiser's files out and back in over every year.
work="$scratch/round-trip"
mkdir -p "$work/host" "$work/windows"
for which in host windows; do
  printf '1000/01/01 00:00 first\r\n1601/01/01       1601\r\n1901/12/13 20:45 before 1902\r\n1969/12/31 23:59 before 1970\r\n3000/01/01 00:00 3000\r\n3001/02/28 12:00 after 3000\r\n9999/12/31 23:59 last\r\n' \
    >"$work/$which/ZT_SCHED.DAT"
  printf '\r\n' >"$work/$which/ZT_EVENT.DAT"
  cp "$work/$which/ZT_SCHED.DAT" "$work/$which/original"
done
both tovak-ics export -o all.ics
both tovak-ics import --replace --from 1000-01-01 --to 9999-12-31 all.ics
same "the round trip" all.ics ZT_SCHED.DAT
sameMessages "the round trip"
cmp -s "$work/windows/original" "$work/windows/ZT_SCHED.DAT" ||
  { echo "the round trip under wine did not give the schedule back"; failed=1; }
wait
for result in "$scratch"/*.failed; do
  cat "${result%.failed}.log"
  [ "$(cat "$result")" = 0 ] || failed=1
done
exit $failed
