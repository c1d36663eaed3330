#!/bin/sh
# The benchmark: builds nothing itself (make bench does), generates the
# workloads in a scratch directory and prints a table.
#   bench/run.sh BUILD_DIR [RUNS] [SCALE]
# SCALE shrinks or grows the dense, notes and fill workloads (1 = full size).
# The row "law" is the dense workload converted with /J.
set -eu
build=$1
runs=${2:-5}
scale=${3:-1}
tovak=$(cd "$build" && pwd)/tovak
scratch=$(cd "$build" && pwd)/bench-work
rm -rf "$scratch"

printf '%-8s %10s %10s %9s %9s %10s %7s %10s\n' workload 'time ms' 'output MB' 'MB/s' 'peak MiB' 'floor ms' ratio 'over true'
for workload in dense law fill notes small; do
  case $workload in
    law) printf '%-8s ' law
         "$build/tovak-bench-measure" "$tovak" "$scratch/dense" "$runs" /S1995/01/01 /J
         continue ;;
  esac
  mkdir -p "$scratch/$workload"
  "$build/tovak-bench-generate" "$scratch/$workload" "$workload" "$scale"
  printf '%-8s ' "$workload"
  "$build/tovak-bench-measure" "$tovak" "$scratch/$workload" "$runs" /S1995/01/01
done

# The same conversions in one process, memory to memory.
echo
printf '%-8s %10s %10s %10s %9s
' 'in-process' 'min ms' 'median ms' 'output MB' 'MB/s'
for workload in dense law fill notes small; do
  case $workload in
    law) dir=dense; option=/J ;;
    *) dir=$workload; option= ;;
  esac
  printf '%-10s ' "$workload"
  # shellcheck disable=SC2086
  "$build/tovak-bench-inprocess" "$scratch/$dir" "$runs" /S1995/01/01 $option
done

# tovak-print on a refill file of about 50 MB (at SCALE 1): years of days
# without appointments, 46 lines a page. The median wall time of RUNS runs
# and the largest peak memory, as GNU time reports them; the memory stays
# flat whatever the file's size.
print=$(cd "$build" && pwd)/print/tovak-print
if [ -x "$print" ] && [ -x /usr/bin/time ]; then
  work=$scratch/print
  mkdir -p "$work"
  "$build/tovak-bench-generate" "$work" fill "$(awk "BEGIN { print 0.62 * $scale }")"
  (cd "$work" && "$tovak" /S1995/01/01 >/dev/null 2>&1)
  echo
  printf '%-11s %10s %10s %9s
' 'tovak-print' 'input MB' 'time ms' 'peak MiB'
  i=0
  while [ "$i" -lt "$runs" ]; do
    (cd "$work" && /usr/bin/time -f '%e %M' -o "time.$i" "$print" -o out.pdf SCHEDPRT.DAT 2>/dev/null)
    i=$((i + 1))
  done
  cat "$work"/time.* | sort -n | awk -v size="$(wc -c <"$work/SCHEDPRT.DAT")" '
    { time[NR] = $1; if ($2 > peak) peak = $2 }
    END { printf "%-11s %10.1f %10.0f %9.1f\n", "pdf", size / 1e6, time[int((NR + 1) / 2)] * 1e3, peak / 1024 }'
fi
rm -rf "$scratch"
