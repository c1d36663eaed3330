#!/bin/sh
# Runs every fuzz target for SECONDS seconds from its seed corpus.
#   fuzz/run.sh BUILD_DIR SECONDS
# New inputs go to BUILD_DIR/corpus/<target>, findings to BUILD_DIR/findings;
# the first finding fails the run.
set -eu
build=$1
seconds=$2
top=$(cd "$(dirname "$0")/.." && pwd)
status=0
targets="conversion options itemlines daynotes"
[ -x "$build/fuzz/fuzz_refill" ] && targets="$targets refill"  # where tovak-print is built
[ -x "$build/fuzz/fuzz_ics_import" ] && targets="$targets ics_import"  # where libical was found
for target in $targets; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  seeds="$top/fuzz/corpus/$target"
  limits="-timeout=10 -rss_limit_mb=2048"
  if [ "$target" = ics_import ]; then
    seeds="$seeds $top/ics/tests/fixtures"  # the calendar apps' shapes
    limits="-timeout=1 -rss_limit_mb=512"   # a hostile calendar ends in a second, in 512 MB
  fi
  echo "== fuzz_$target for ${seconds}s"
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" $limits \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" $seeds \
      > "$build/fuzz_$target.log" 2>&1; then
    status=1
    tail -n 40 "$build/fuzz_$target.log"
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$build/fuzz_$target.log" | tr '\n' ' '
  echo
done
exit $status
