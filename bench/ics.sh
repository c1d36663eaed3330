#!/bin/sh
# tovak-ics importing a year of a busy calendar (5,000 events, a fifth of
# them recurring): median wall time of RUNS runs and peak memory.
#   bench/ics.sh BUILD_DIR RUNS
set -eu
build=$(cd "$1" && pwd)
runs=$2
[ -x "$build/ics/tovak-ics" ] || { echo "tovak-ics is not built (libical): its row is left out"; exit 0; }
scratch=$build/bench-work/ics
mkdir -p "$scratch"
"$build/tovak-bench-generate" "$scratch" calendar
cd "$scratch"
import() { "$build/ics/tovak-ics" import --replace --tz Asia/Tokyo --from 2026-01-01 --to 2026-12-31 busy.ics 2>/dev/null; }
times=""
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  import
  end=$(date +%s%N)
  times="$times $(( (end - start) / 1000 ))"
  i=$((i + 1))
done
median=$(printf '%s\n' $times | sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] / 1000 }')
peak=""
if [ -x /usr/bin/time ]; then
  peak=$(/usr/bin/time -f %M "$build/ics/tovak-ics" import --replace --tz Asia/Tokyo --from 2026-01-01 --to 2026-12-31 \
         busy.ics 2>&1 >/dev/null | tail -n 1)
  peak=$(awk -v k="$peak" 'BEGIN { printf "%.1f", k / 1024 }')
fi
lines=$(wc -l < ZT_SCHED.DAT)
printf '%-10s %10s %10s %9s\n' ics-import 'median ms' lines 'peak MiB'
printf '%-10s %10s %10s %9s\n' busy-year "$median" "$lines" "$peak"
