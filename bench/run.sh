#!/bin/sh
# The benchmark: builds nothing itself (make bench does), generates the
# workloads in a scratch directory and prints a table.
#   bench/run.sh BUILD_DIR [RUNS] [SCALE] [CPUS] [BEFORE] [GIGA]
# SCALE shrinks or grows the dense, notes and fill workloads (1 = full size).
# CPUS is the processors each row is timed on, one set after the other: any
# (as the system schedules it) or a set as taskset takes it (2, or 2,3);
# tovak's runs, BEFORE's and the floor's alike are pinned to it. BEFORE is
# another build of tovak (the build before a change, or the plain twin),
# timed beside this one run for run; none where empty (a build before
# UTF-8 input was read takes the utf8 row's input for Shift-JIS: its time
# there is no comparison). GIGA=1 adds a row of
# a gigabyte of input (always at SCALE 1); it needs some 5 GB of free disk.
# The row "law" is the dense workload converted with /J, the row "utf8" the
# dense workload saved as UTF-8 (its refill file must be the dense one's,
# byte for byte).
set -eu
build=$1
runs=${2:-5}
scale=${3:-1}
cpus=${4:-any}
before=${5:-}
giga=${6:-0}
[ "$scale" = 1 ] && giga=1
tovak=$(cd "$build" && pwd)/tovak
scratch=$(cd "$build" && pwd)/bench-work
rm -rf "$scratch"
vs=
if [ -n "$before" ]; then
  vs=--vs=$(cd "$(dirname "$before")" && pwd)/$(basename "$before")
  echo "beside: $before (its time, and this build's over it run for run: the median and quartiles)"
fi
echo "machine: $(nproc) processors, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null), load $(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null)"

printf '%-8s %-6s %10s %10s %9s %9s %10s %7s %10s' workload cpus 'time ms' 'output MB' 'MB/s' 'peak MiB' 'floor ms' ratio 'over true'
[ -n "$vs" ] && printf ' %10s %7s %10s' 'before ms' 'vs bef.' quartiles
echo
# measure DIR ROW OPTION...: the row timed on each set of processors.
measure() {
  dir=$1 row=$2
  shift 2
  for set in $cpus; do
    pin=
    [ "$set" != any ] && pin="taskset -c $set"
    printf '%-8s %-6s ' "$row" "$set"
    if [ -n "$pin" ] && ! $pin true 2>/dev/null; then
      echo "skipped: no such processors here"
      continue
    fi
    # shellcheck disable=SC2086
    $pin "$build/tovak-bench-measure" "$tovak" "$dir" "$runs" $vs "$@"
  done
}
workloads="dense law utf8 fill notes small line"
[ "$giga" = 1 ] && workloads="$workloads giga"
for workload in $workloads; do
  case $workload in
    law) measure "$scratch/dense" law /S1995/01/01 /J
         continue ;;
    utf8) mkdir -p "$scratch/utf8"
          for file in ZT_SCHED.DAT ZT_EVENT.DAT; do
            iconv -f CP932 -t UTF-8 "$scratch/dense/$file" > "$scratch/utf8/$file"
          done
          measure "$scratch/utf8" utf8 /S1995/01/01
          (cd "$scratch/utf8" && "$tovak" /S1995/01/01 >/dev/null 2>&1)
          (cd "$scratch/dense" && "$tovak" /S1995/01/01 >/dev/null 2>&1)
          cmp -s "$scratch/dense/SCHEDPRT.DAT" "$scratch/utf8/SCHEDPRT.DAT" ||
            { echo "bench: the UTF-8 copy's refill file differs from the dense one's" >&2; exit 1; }
          continue ;;
    giga) # About 1.0 GB of input and 1.5 GB of refill file, and the floor's
          # copy of it: removed after the row.
          free_kb=$(df -Pk "$scratch" | awk 'NR == 2 { print $4 }')
          if [ "$free_kb" -lt 5000000 ]; then
            printf '%-8s skipped: %s GB free on the disk, 5 GB needed\n' giga "$((free_kb / 1000000))"
            continue
          fi
          mkdir -p "$scratch/giga"
          "$build/tovak-bench-generate" "$scratch/giga" dense 8.5
          measure "$scratch/giga" giga /S1995/01/01
          rm -rf "$scratch/giga"
          continue ;;
  esac
  mkdir -p "$scratch/$workload"
  "$build/tovak-bench-generate" "$scratch/$workload" "$workload" "$scale"
  measure "$scratch/$workload" "$workload" /S1995/01/01
done

# The same conversions in one process, memory to memory.
echo
printf '%-8s %10s %10s %10s %9s
' 'in-process' 'min ms' 'median ms' 'output MB' 'MB/s'
for workload in dense law utf8 fill notes small line; do
  case $workload in
    law) dir=dense; option=/J ;;
    *) dir=$workload; option= ;;
  esac
  printf '%-10s ' "$workload"
  # shellcheck disable=SC2086
  "$build/tovak-bench-inprocess" "$scratch/$dir" "$runs" /S1995/01/01 $option
done

# tovak-ics importing a busy year of a calendar app.
echo
sh "$(dirname "$0")/ics.sh" "$build" "$runs"

# Printing a busy year's diary (about 250 refill pages): the web page's size
# a page, tovak-print's time for the web page and for the PDF, and the time
# headless Chromium takes to print the web page to a PDF (each a median).
print=$(cd "$build" && pwd)/print/tovak-print
browser=$(command -v chromium || command -v chromium-browser || command -v google-chrome || true)
median_ms() {
  # median_ms RUNS COMMAND...: the median wall time of the command in ms.
  n=$1; shift
  i=0
  while [ "$i" -lt "$n" ]; do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
    i=$((i + 1))
  done | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}
if [ -x "$print" ]; then
  mkdir -p "$scratch/diary"
  "$build/tovak-bench-generate" "$scratch/diary" diary "$scale"
  (cd "$scratch/diary" && "$tovak" /S1995/01/01 >/dev/null 2>&1)
  refill=$scratch/diary/SCHEDPRT.DAT
  pages=$(($(tr -cd '\014' <"$refill" | wc -c) + 1))
  html_ms=$(median_ms "$runs" "$print" --format=html -o "$scratch/diary/diary.html" "$refill")
  "$print" --format=html -o "$scratch/diary/diary.html" "$refill"
  bytes=$(wc -c <"$scratch/diary/diary.html")
  if "$print" --help | grep -q "'pdf'"; then
    pdf_ms=$(median_ms "$runs" "$print" -o "$scratch/diary/diary.pdf" "$refill")
  else
    pdf_ms=-
  fi
  echo
  printf '%-10s %7s %12s %14s %13s %12s\n' printing pages 'KiB a page' 'html ms' 'pdf ms' 'browser ms'
  if [ -n "$browser" ]; then
    profile=$scratch/diary/profile
    sandbox=
    [ "$(id -u)" -eq 0 ] && sandbox=--no-sandbox
    # shellcheck disable=SC2086
    browser_ms=$(median_ms "$runs" "$browser" --headless --disable-gpu --no-first-run \
      --disable-background-networking --disable-component-update --disable-sync \
      --user-data-dir="$profile" --no-pdf-header-footer $sandbox \
      --print-to-pdf="$scratch/diary/browser.pdf" "file://$scratch/diary/diary.html")
  else
    browser_ms="- (no chromium)"
  fi
  printf '%-10s %7d %12s %14s %13s %12s\n' diary "$pages" \
    "$(awk -v b="$bytes" -v p="$pages" 'BEGIN { printf "%.1f", b / p / 1024 }')" "$html_ms" "$pdf_ms" "$browser_ms"
fi

# The busy year in each layout: pages, the median time and the largest
# peak memory (GNU time) of RUNS runs, as a PDF (a web page where the build
# has no PDF writer).
if [ -x "$print" ] && [ -x /usr/bin/time ]; then
  format=pdf
  "$print" --help | grep -q "'pdf'" || format=html
  echo
  printf '%-10s %7s %10s %9s\n' layout pages 'time ms' 'peak MiB'
  for layout in list week month; do
    i=0
    while [ "$i" -lt "$runs" ]; do
      /usr/bin/time -f '%e %M' -o "$scratch/diary/time.$layout.$i" \
        "$print" --layout="$layout" --format="$format" -o "$scratch/diary/$layout.$format" "$refill" 2>/dev/null
      i=$((i + 1))
    done
    if [ "$format" = pdf ] && command -v pdfinfo >/dev/null; then
      pages=$(pdfinfo "$scratch/diary/$layout.pdf" | awk '/^Pages:/ { print $2 }')
    else
      pages=-
    fi
    cat "$scratch/diary"/time."$layout".* | sort -n | awk -v layout="$layout" -v pages="$pages" '
      { time[NR] = $1; if ($2 > peak) peak = $2 }
      END { printf "%-10s %7s %10.0f %9.1f\n", layout, pages, time[int((NR + 1) / 2)] * 1e3, peak / 1024 }'
  done
fi

# tovak-print on a refill file of about 50 MB (at SCALE 1): years of days
# without appointments, 46 lines a page, as a PDF and as a web page. The
# median wall time of RUNS runs and the largest peak memory, as GNU time
# reports them; the memory stays flat whatever the file's size.
print=$(cd "$build" && pwd)/print/tovak-print
if [ -x "$print" ] && [ -x /usr/bin/time ]; then
  work=$scratch/print
  mkdir -p "$work"
  "$build/tovak-bench-generate" "$work" fill "$(awk "BEGIN { print 0.62 * $scale }")"
  (cd "$work" && "$tovak" /S1995/01/01 >/dev/null 2>&1)
  echo
  printf '%-11s %10s %10s %9s %10s\n' 'tovak-print' 'input MB' 'time ms' 'peak MiB' 'output MB'
  for format in pdf html; do
    if [ "$format" = pdf ] && ! "$print" --help | grep -q "'pdf'"; then continue; fi
    i=0
    while [ "$i" -lt "$runs" ]; do
      (cd "$work" && /usr/bin/time -f '%e %M' -o "time.$format.$i" "$print" -o "out.$format" SCHEDPRT.DAT 2>/dev/null)
      i=$((i + 1))
    done
    cat "$work"/time."$format".* | sort -n | awk -v format="$format" -v size="$(wc -c <"$work/SCHEDPRT.DAT")" \
      -v out="$(wc -c <"$work/out.$format")" '
      { time[NR] = $1; if ($2 > peak) peak = $2 }
      END { printf "%-11s %10.1f %10.0f %9.1f %10.1f\n", format, size / 1e6, time[int((NR + 1) / 2)] * 1e3, peak / 1024, out / 1e6 }'
  done
fi

rm -rf "$scratch"
