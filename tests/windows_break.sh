#!/bin/sh
# A break (Ctrl-C) under wine while the refill file is being written: the
# run ends at once with exit code 255, no report and no completion message.
# Only a console's processes get a Ctrl-C, so the program runs in a console
# window of its own on a pseudo-terminal (script(1)), and the key is typed
# there. script(1) runs the command with the user's shell, or sh where none
# is set; the command execs the emulator, so that no shell stays between the
# terminal and wine: a shell waiting there would die of the SIGINT that the
# key raises in the terminal's process group, and script(1) would end with
# 130. The refill file is a pipe that is read only once: the writer thread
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

# The run, in a folder of its own, the break typed once the conversion has
# begun to write.
mkdir "$scratch/run"
cd "$scratch/run"
printf '2200/01/01 10:00 a\r\n' >ZT_SCHED.DAT  # about 6 MB of fill days
: >ZT_EVENT.DAT
mkfifo SCHEDPRT.DAT keys
exec 4<>SCHEDPRT.DAT  # a reader, so that the program's open does not wait
timeout "$bound" script -qec "exec $emulator $program /S1995/01/01" /dev/null <keys >session.txt 2>&1 &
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
if [ "$status" -ne 255 ] || [ "$shown" != "^C" ]; then
  echo "a break: exit $status, the console showed:"
  cat session.txt
  exit 1
fi
