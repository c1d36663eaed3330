#!/bin/sh
# A break (Ctrl-C) under wine while the refill file is being written: the
# run ends at once with exit code 255, no report and no completion message.
# Only a console's processes get a Ctrl-C, so the program runs in a console
# window of its own on a pseudo-terminal (script(1)), and the key is typed
# there. The refill file is a pipe that is read only once: the writer thread
# waits in the middle of writing its first block, and the converting thread,
# its other blocks full, for one to come back, when the break comes.
# Usage: windows_break.sh TOVAK.EXE EMULATOR... (the emulator's words hold no
# blanks: they are put into one command line)
set -eu
program=$1
shift
emulator="$*"
scratch=$(mktemp -d)
trap 'exec 3>&- 4<&- 2>/dev/null; cd /; rm -rf "$scratch"' EXIT
bound=120  # seconds a run may take under wine at most

# attempt: one run in a fresh folder, the break typed once the conversion has
# begun to write; its exit code in status, what the console showed in shown.
attempt() {
  rm -rf "$scratch/run"
  mkdir "$scratch/run"
  cd "$scratch/run"
  printf '2200/01/01 10:00 a\r\n' >ZT_SCHED.DAT  # about 6 MB of fill days
  : >ZT_EVENT.DAT
  mkfifo SCHEDPRT.DAT keys
  exec 4<>SCHEDPRT.DAT  # a reader, so that the program's open does not wait
  timeout "$bound" script -qec "$emulator $program /S1995/01/01" /dev/null <keys >session.txt 2>&1 &
  running=$!
  exec 3>keys
  if ! timeout "$bound" dd bs=16 count=1 <&4 >/dev/null 2>&1; then
    echo "the conversion never wrote"
    exit 1
  fi
  printf '\003' >&3
  status=0
  wait "$running" || status=$?
  exec 3>&- 4<&-
  shown=$(sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' session.txt | tr -d '\r\n')
}

# 130, a process ended by SIGINT, is no exit code of the program's: under
# wine it ends with 255 or, before it can take a break, not at all. A loaded
# machine has shown 130 once, and not again in some hundreds of runs: it came
# from the session around the program (wine's processes, the shell,
# script(1)). Such a run says nothing of the program and is tried again; any
# other ending fails.
tries=0
while :; do
  attempt
  tries=$((tries + 1))
  [ "$status" -eq 130 ] && [ "$tries" -lt 3 ] || break
  echo "a break: exit 130 (a SIGINT in the session), tried again"
done
if [ "$status" -ne 255 ] || [ "$shown" != "^C" ]; then
  echo "a break: exit $status, the console showed:"
  cat session.txt
  exit 1
fi
