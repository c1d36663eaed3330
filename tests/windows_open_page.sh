#!/bin/sh
# tovak-print.exe, under wine, opens the page it wrote in the program that
# Windows has for web pages: here a recorder, registered for .html while the
# test runs, that writes down the arguments it was started with. The page's
# full name arrives as one argument, blanks, '&' and quotes and all (no
# command interpreter saw it); --no-open opens nothing; a name that does not
# end in .html is written but never opened.
# Usage: windows_open_page.sh RECORDER.EXE TOVAK-PRINT.EXE REFILL EMULATOR...
# (the emulator's words hold no blanks: they are kept in one variable)
set -eu
recorder=$1 program=$2 refill=$3
shift 3
emulator="$*"
scratch=$(mktemp -d)
failed=0

windows() { printf 'Z:%s' "$1" | tr / '\\'; }
regedit() { $emulator regedit "$@" </dev/null >/dev/null 2>&1; }

# The registration is taken out again and what the prefix had for .html
# (if anything) put back, whatever happens.
cat >"$scratch/unregister.reg" <<'EOF'
REGEDIT4

[-HKEY_CLASSES_ROOT\.html]

[-HKEY_CLASSES_ROOT\tovak.testpage]
EOF
restore() {
  regedit /S "$(windows "$scratch/unregister.reg")" || true
  [ ! -f "$scratch/saved.reg" ] || regedit /S "$(windows "$scratch/saved.reg")" || true
  rm -rf "$scratch"
}
trap restore EXIT
regedit /E "$(windows "$scratch/saved.reg")" 'HKEY_CLASSES_ROOT\.html' || rm -f "$scratch/saved.reg"

# The association's command as Windows keeps it, the program and "%1" each
# in double quotes (in a .reg file: backslashes doubled, quotes escaped).
command=$(printf '"%s" "%%1"' "$(windows "$recorder")" | sed 's/\\/\\\\/g; s/"/\\"/g')
cat >"$scratch/register.reg" <<EOF
REGEDIT4

[HKEY_CLASSES_ROOT\\.html]
@="tovak.testpage"

[HKEY_CLASSES_ROOT\\tovak.testpage\\shell\\open\\command]
@="$command"
EOF
regedit /S "$(windows "$scratch/register.reg")"

folder="$scratch/a b&c 'd'"
mkdir "$folder"
cp "$refill" "$folder/SCHEDPRT.DAT"
export TOVAK_RECORD_FILE

# run N WHAT PAGE [OPTION...]: tovak-print in the folder ends with 0 and
# writes PAGE there; a recorder it starts writes to record-N.txt. The
# recorder starts after the shell has handed the page over, perhaps after
# tovak-print has ended: what it got is read once every run is done.
run() {
  number=$1 what=$2 page=$3
  shift 3
  TOVAK_RECORD_FILE=$(windows "$scratch/record-$number.txt")
  status=0
  (cd "$folder" && $emulator "$program" "$@" </dev/null >"$scratch/out-$number.txt" 2>&1) || status=$?
  if [ "$status" -ne 0 ] || [ ! -s "$folder/$page" ]; then
    echo "$what: exit $status, no $page; tovak-print said:"
    cat "$scratch/out-$number.txt"
    failed=1
  fi
}

# opened N WHAT OPENED: the recorder of run N got OPENED, or never started
# when OPENED is empty.
opened() {
  number=$1 what=$2 expected=$3
  recorded=$(cat "$scratch/record-$number.txt" 2>/dev/null || true)
  if [ "$recorded" != "$expected" ]; then
    printf '%s: the browser got "%s", not "%s"; tovak-print said:\n' "$what" "$recorded" "$expected"
    cat "$scratch/out-$number.txt"
    failed=1
  fi
}

run 1 "the default page" SCHEDPRT.html
run 2 "--no-open" SCHEDPRT.html --no-open
run 3 "a page named .bat" diary.bat --format html -o diary.bat
grep -q "not opened" "$scratch/out-3.txt" || { echo "a page named .bat: no word of it not opened"; failed=1; }
run 4 "a page named .HTML" diary.HTML -o diary.HTML
# The last page opened is waited for (a minute at most); the others were
# handed over before it.
tries=0
while [ ! -s "$scratch/record-4.txt" ] && [ "$tries" -lt 60 ]; do
  sleep 1
  tries=$((tries + 1))
done
sleep 1
opened 1 "the default page" "$(windows "$folder/SCHEDPRT.html")"
opened 2 "--no-open" ""
opened 3 "a page named .bat" ""
opened 4 "a page named .HTML" "$(windows "$folder/diary.HTML")"
exit $failed
