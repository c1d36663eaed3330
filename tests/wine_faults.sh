#!/bin/sh
# The Windows program's run-time error reports under wine, which hands it
# this machine's faults: a read error (from /proc/self/mem at offset 0) must
# be report 005 and a full disk (/dev/full) report 101, as on POSIX, each
# with its reason on the console.
# Usage: wine_faults.sh TOVAK_EXE EMULATOR...
set -eu
program=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# check WHAT EXIT-CODE REPORT REASON EMULATOR...: a run in the scratch folder
# ends with that code, that report on standard output and that reason on the
# console.
check() {
  what=$1 code=$2 report=$3 reason=$4
  shift 4
  status=0
  (cd "$scratch" && "$@" "$program" >out.txt 2>err.txt) || status=$?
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
exit $failed
