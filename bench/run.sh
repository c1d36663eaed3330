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

# tovak-ics importing a busy year of a calendar app.
echo
sh "$(dirname "$0")/ics.sh" "$build" "$runs"
rm -rf "$scratch"
