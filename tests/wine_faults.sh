#!/bin/sh
# The Windows program's run-time error reports under wine, which hands it
# this machine's faults: a read error (from /proc/self/mem at offset 0) must
# be report 005 and a full disk (/dev/full) report 101, as on POSIX, each
# with its reason on the console, said once. A refill file of several blocks
# is written by the writer thread: its failing write gives the same report,
# and a file system that fills up in the middle of the file keeps what was
# written up to there, and nothing after it.
# Usage: wine_faults.sh TOVAK_EXE EMULATOR...
set -eu
program=$1
shift
scratch=$(mktemp -d)
small=$scratch/small
trap 'umount "$small" 2>/dev/null; rm -rf "$scratch"' EXIT
failed=0

# check WHAT EXIT-CODE REPORT REASON EMULATOR...: a run in the folder $run
# (with the arguments $arguments) ends with that code, that report on
# standard output and that reason on the console.
run=$scratch arguments=
check() {
  what=$1 code=$2 report=$3 reason=$4
  shift 4
  status=0
  # shellcheck disable=SC2086 # the arguments are words
  (cd "$run" && "$@" "$program" $arguments >"$scratch/out.txt" 2>"$scratch/err.txt") || status=$?
  printf '%s\r\n' "$report" >"$scratch/expected.txt"
  printf '%s\n' "$reason" >"$scratch/reason.txt"
  if [ "$status" -ne "$code" ] || ! cmp -s "$scratch/out.txt" "$scratch/expected.txt" ||
     ! cmp -s "$scratch/err.txt" "$scratch/reason.txt"; then
    echo "$what: exit $status, standard output and error:"
    cat "$scratch/out.txt" "$scratch/err.txt"
    failed=1
  fi
}

: >"$scratch/ZT_EVENT.DAT"
ln -s /proc/self/mem "$scratch/ZT_SCHED.DAT"
check "a read error" 5 "Runtime error 005 at read ZT_SCHED.DAT." \
  "tovak: cannot read ZT_SCHED.DAT: Input/output error" "$@"

rm -f "$scratch/ZT_SCHED.DAT" "$scratch/SCHEDPRT.DAT"
: >"$scratch/ZT_SCHED.DAT"
ln -s /dev/full "$scratch/SCHEDPRT.DAT"
check "a full disk" 101 "Runtime error 101 at write SCHEDPRT.DAT." \
  "tovak: cannot write SCHEDPRT.DAT: No space left on device" "$@"

# A far-future line asks for about 6 MB of fill days: blocks for the writer
# thread, whose first write fails.
printf '2200/01/01 10:00 a\r\n' >"$scratch/ZT_SCHED.DAT"
arguments=/S1995/01/01
check "a full disk under the writer thread" 101 "Runtime error 101 at write SCHEDPRT.DAT." \
  "tovak: cannot write SCHEDPRT.DAT: No space left on device" "$@"

# A file system of 1.5 MiB, where one may be mounted (as root): the thread
# writes the first blocks whole, and a later one fills it. The file holds
# the first bytes of the whole conversion, as many as fitted (more than a
# megabyte), and the run stops there.
rm -f "$scratch/SCHEDPRT.DAT"
# shellcheck disable=SC2086 # the arguments are words
(cd "$scratch" && "$@" "$program" $arguments >/dev/null 2>&1) || { echo "the whole conversion failed"; failed=1; }
mkdir "$small"
if mount -t tmpfs -o size=1536k tovak-test "$small" 2>/dev/null; then
  cp "$scratch/ZT_SCHED.DAT" "$scratch/ZT_EVENT.DAT" "$small"
  run=$small
  check "a file system filling up" 101 "Runtime error 101 at write SCHEDPRT.DAT." \
    "tovak: cannot write SCHEDPRT.DAT: No space left on device" "$@"
  kept=0
  [ ! -f "$small/SCHEDPRT.DAT" ] || kept=$(wc -c <"$small/SCHEDPRT.DAT")
  if [ "$kept" -le 1048576 ] || ! cmp -s -n "$kept" "$small/SCHEDPRT.DAT" "$scratch/SCHEDPRT.DAT"; then
    echo "a file system filling up: $kept bytes kept, not the whole conversion's first megabyte and more"
    failed=1
  fi
fi
exit $failed
