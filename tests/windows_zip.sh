#!/bin/sh
# The zip for Windows users as they get it: it holds the programs, each with
# its manual as a web page, the README and the examples; each program imports
# only DLLs that every Windows has (no C++ runtime, no libwinpthread); and run
# in the folder of the examples (under wine here) tovak makes the golden
# refill file and tovak-print its page (windows_print_bytes.sh compares the
# page's bytes).
# Usage: windows_zip.sh CMAKE OBJDUMP ZIP GOLDEN "PROGRAM..." EMULATOR...
set -eu
cmake=$1 objdump=$2 zip=$3 golden=$4 programs=$5
shift 5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
"$cmake" -E tar xf "$zip"
folder=$(basename "$zip" .zip)
for file in README.md examples/ZT_SCHED.DAT examples/ZT_EVENT.DAT; do
  [ -f "$folder/$file" ] || { echo "the zip lacks $file"; exit 1; }
done
for program in $programs; do
  for file in "$program.exe" "$program.html"; do
    [ -f "$folder/$file" ] || { echo "the zip lacks $file"; exit 1; }
  done
  for dll in $("$objdump" -p "$folder/$program.exe" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
      kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | ole32.dll) ;;
      winhttp.dll | crypt32.dll) ;;  # tovak-ics.exe's downloads: system DLLs since Windows XP
      *) echo "$program.exe imports $dll, which Windows does not bring"; exit 1 ;;
    esac
  done
done
cd "$folder/examples"
status=0
"$@" ../tovak.exe /S1995/04/01 >../out.txt 2>&1 || status=$?
[ "$status" -eq 0 ] || { echo "tovak.exe ended with $status:"; cat ../out.txt; exit 1; }
cmp SCHEDPRT.DAT "$golden"
case " $programs " in
*" tovak-print "*)
  "$@" ../tovak-print.exe --no-open >../out.txt 2>&1 || status=$?
  [ "$status" -eq 0 ] && [ -s SCHEDPRT.html ] || { echo "tovak-print.exe ended with $status:"; cat ../out.txt; exit 1; }
  ;;
esac
