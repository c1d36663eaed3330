#!/bin/sh
# Converts the bundled example data in a scratch directory and shows the
# refill file: in UTF-8 on a UTF-8 terminal (the file itself stays Shift-JIS).
# Then prints it with tovak-print ($2): as a PDF where it was built with the
# PDF writer, otherwise as a web page to print from a browser.
set -eu
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
printer=""
if [ -n "${2:-}" ] && [ -x "$2" ]; then
  printer=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
fi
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
echo
if [ -z "$printer" ]; then
  echo "Nothing printed: tovak-print was not built."
  exit 0
fi
echo "\$ tovak-print --verbose    (in $scratch)"
if ! "$printer" --help | grep -q "'pdf'"; then
  if "$printer" --verbose; then
    echo "The web page is $scratch/SCHEDPRT.html (bible refills, 95 x 170 mm): open it in a browser and print it,"
    echo "margins none, scale 100 %, two-sided on the long edge (README: Printing from a browser). For a PDF,"
    echo "install pkg-config libpango1.0-dev libcairo2-dev libfontconfig-dev fonts-ipafont-gothic, then make demo again."
  fi
elif "$printer" --verbose 2>"$scratch/print.log"; then
  cat "$scratch/print.log" >&2
  # The page size as tovak-print reports it ("... pages of 95 x 170 mm, ..."),
  # for the printer's media option: without it CUPS prints each page in the
  # middle of an A4 sheet.
  size=$(sed -n 's/.* of \([0-9.]*\) x \([0-9.]*\) mm.*/\1x\2/p' "$scratch/print.log" | head -n 1)
  echo "The PDF is $scratch/SCHEDPRT.pdf (${size:-95x170} mm pages, for bible refills)."
  echo "Print it at 100 % on both sides of refills in the manual feed (in $scratch):"
  echo "  lp -o sides=two-sided-long-edge -o media=Custom.${size:-95x170}mm SCHEDPRT.pdf"
  echo "or three pages to a side of A4 sheets, to cut along the crop marks:"
  echo "  tovak-print --sheet a4 -o SCHEDPRT-a4.pdf && lp -o sides=two-sided-long-edge -o media=A4 SCHEDPRT-a4.pdf"
  echo "Both were tried against CUPS 2.4.2 with a cups-pdf queue, not on a real printer: the first gave"
  echo "95 x 170 mm pages, the second A4 sheets (README: Printing on refills)."
else
  cat "$scratch/print.log" >&2
fi
