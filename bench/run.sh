#!/bin/sh
# The benchmark: builds nothing itself (make bench does), generates the
# workloads in a scratch directory and prints a table.
#   bench/run.sh BUILD_DIR [RUNS] [SCALE]
# SCALE shrinks or grows the dense, notes and fill workloads (1 = full size).
# The row "law" is the dense workload converted with /J, the row "utf8" the
# dense workload saved as UTF-8 (its refill file must be the dense one's,
# byte for byte).
set -eu
build=$1
runs=${2:-5}
scale=${3:-1}
tovak=$(cd "$build" && pwd)/tovak
scratch=$(cd "$build" && pwd)/bench-work
rm -rf "$scratch"

printf '%-8s %10s %10s %9s %9s %10s %7s %10s\n' workload 'time ms' 'output MB' 'MB/s' 'peak MiB' 'floor ms' ratio 'over true'
for workload in dense law utf8 fill notes small; do
  case $workload in
    law) printf '%-8s ' law
         "$build/tovak-bench-measure" "$tovak" "$scratch/dense" "$runs" /S1995/01/01 /J
         continue ;;
    utf8) mkdir -p "$scratch/utf8"
          for file in ZT_SCHED.DAT ZT_EVENT.DAT; do
            iconv -f CP932 -t UTF-8 "$scratch/dense/$file" > "$scratch/utf8/$file"
          done
          printf '%-8s ' utf8
          "$build/tovak-bench-measure" "$tovak" "$scratch/utf8" "$runs" /S1995/01/01
          (cd "$scratch/dense" && "$tovak" /S1995/01/01 2>/dev/null)
          cmp -s "$scratch/dense/SCHEDPRT.DAT" "$scratch/utf8/SCHEDPRT.DAT" ||
            { echo "bench: the UTF-8 copy's refill file differs from the dense one's" >&2; exit 1; }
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
for workload in dense law utf8 fill notes small; do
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
