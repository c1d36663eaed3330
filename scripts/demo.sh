#!/bin/sh
# Converts the bundled example data in a scratch directory and shows the
# refill file: in UTF-8 on a UTF-8 terminal (the file itself stays Shift-JIS).
set -eu
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
scratch="$top/build/demo"
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$top/examples/ZT_SCHED.DAT" "$top/examples/ZT_EVENT.DAT" "$scratch/"
cd "$scratch"
echo "\$ tovak /S1995/04/01    (in $scratch)"
"$binary" /S1995/04/01
echo
case "$(locale charmap 2>/dev/null || echo unknown)" in
  UTF-8) iconv -f CP932 -t UTF-8 SCHEDPRT.DAT | tr -d '\r' ;;
  *) tr -d '\r' < SCHEDPRT.DAT ;;
esac
echo
echo "The refill file is $scratch/SCHEDPRT.DAT (Shift-JIS, CR LF line ends)."
