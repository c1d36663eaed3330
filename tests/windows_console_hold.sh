#!/bin/sh
# A Windows program in a console window of its own, under wine: run from a
# terminal (here a pseudo-terminal that script(1) opens), wine gives it a
# console with no other process on it, as Explorer does for a double click.
# There it shows the prompt and waits for a key; started from cmd, with its
# input or its messages redirected, or with no console at all (as ctest runs
# it), it ends at once. A run-time error report waits too, and so does
# tovak-print.exe, after its page (which it names) or its error.
# Usage: windows_console_hold.sh EXAMPLES TOVAK.EXE TOVAK-PRINT.EXE EMULATOR...
# (TOVAK-PRINT.EXE empty in a build without it; the emulator's words hold no
# blanks: they are put into one command line)
set -eu
examples=$1 program=$2 printer=$3
shift 3
emulator="$*"
scratch=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$scratch"' EXIT
failed=0
prompt="Press any key to close this window."
# An upper bound on a run under wine, so that a program that waits when it
# should not fails the test instead of holding it.
bound=120

fail() {
  echo "$1; it wrote:"
  cat "$scratch/session.txt"
  failed=1
}

# fresh: a folder with the examples.
fresh() {
  rm -rf "$scratch/run"
  mkdir "$scratch/run"
  cp "$examples/ZT_SCHED.DAT" "$examples/ZT_EVENT.DAT" "$scratch/run"
}

# session COMMAND: the command in the folder on a pseudo-terminal; its output
# in session.txt, its exit code in status.
session() {
  status=0
  (cd "$scratch/run" && timeout "$bound" script -qec "$1" /dev/null </dev/null >"$scratch/session.txt" 2>&1) ||
    status=$?
}

# said TEXT: the session showed TEXT. Wine's console draws what a program
# writes a piece at a time (tovak-print's messages a character at a time),
# with cursor moves between and for the blanks: those are taken out of
# both.
said() {
  shown=$(sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' "$scratch/session.txt" | tr -d ' \r\n')
  case $shown in *"$(printf %s "$1" | tr -d ' ')"*) return 0 ;; esac
  return 1
}
shows_prompt() { said "$prompt"; }

# waits WHAT COMMAND CODE: the command shows the prompt, is still running a
# while after it, and ends with CODE once a key is pressed.
waits() {
  what=$1 command=$2 code=$3
  fresh
  rm -f "$scratch/keys"
  mkfifo "$scratch/keys"
  (cd "$scratch/run" && timeout "$bound" script -qec "$command" /dev/null <"$scratch/keys" >"$scratch/session.txt" 2>&1) &
  running=$!
  exec 3>"$scratch/keys"
  tries=0
  until shows_prompt || ! kill -0 "$running" 2>/dev/null || [ "$tries" -ge "$bound" ]; do
    sleep 1
    tries=$((tries + 1))
  done
  if ! shows_prompt; then
    exec 3>&-
    wait "$running" || true
    fail "$what: no prompt"
    return
  fi
  sleep 2
  if ! kill -0 "$running" 2>/dev/null; then
    exec 3>&-
    wait "$running" || true
    fail "$what: ended without a key"
    return
  fi
  printf x >&3
  exec 3>&-
  status=0
  wait "$running" || status=$?
  [ "$status" -eq "$code" ] || fail "$what: exit $status after the key, not $code"
}

# ends WHAT COMMAND: the command ends by itself with exit code 0 and no
# prompt.
ends() {
  fresh
  session "$2"
  if [ "$status" -ne 0 ]; then
    fail "$1: exit $status"
  elif shows_prompt; then
    fail "$1: a prompt"
  fi
}

run="$emulator $program /S1995/04/01"
waits "a window of its own" "$run" 0
[ -f "$scratch/run/SCHEDPRT.DAT" ] || fail "a window of its own: no refill file"
# cmd takes the program by its Windows name, on the drive that is this
# machine's root.
windowsName() { printf 'Z:%s' "$1" | tr / '\\'; }
ends "from cmd" "$emulator cmd /c '$(windowsName "$program")' /S1995/04/01"
ends "the input redirected" "$run </dev/null"
ends "the messages redirected" "$run 2>messages.txt"

# No terminal at all: no console, as the test runs it.
fresh
status=0
(cd "$scratch/run" && timeout "$bound" $run </dev/null >"$scratch/session.txt" 2>&1) || status=$?
[ "$status" -eq 0 ] && ! shows_prompt || fail "without a console: exit $status"

# A full disk's report (101), in a window of its own, waits too.
waits "a run-time error" "ln -sf /dev/full SCHEDPRT.DAT && $run" 101
said "Runtime error 101" || fail "a run-time error: no report"

[ -n "$printer" ] || exit $failed
convert="$run </dev/null >/dev/null 2>&1"
waits "tovak-print in a window of its own" "$convert; $emulator $printer --no-open" 0
[ -f "$scratch/run/SCHEDPRT.html" ] || fail "tovak-print in a window of its own: no page"
said "written to SCHEDPRT.html" || fail "tovak-print in a window of its own: it does not say what it wrote"
waits "tovak-print's error in a window of its own" "$emulator $printer --no-open" 1
said "tovak-print: SCHEDPRT.DAT: No such file" || fail "tovak-print's error in a window of its own: no message"
ends "tovak-print from cmd" "$convert; $emulator cmd /c '$(windowsName "$printer")' --no-open"
exit $failed
