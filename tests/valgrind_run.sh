#!/bin/sh
# Runs tovak under valgrind memcheck on the example data, on a missing input,
# on a bad option, on help and version and on lines left out of a UTF-8
# file; any memory error or leak fails.
#   valgrind_run.sh TOVAK EXAMPLES_DIR
set -eu
tovak=$1
examples=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$examples/ZT_SCHED.DAT" "$examples/ZT_EVENT.DAT" "$scratch/"
cd "$scratch"
check() {
  expected=$1
  shift
  status=0
  valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    "$tovak" "$@" >/dev/null 2>valgrind.log || status=$?
  if [ "$status" -ne "$expected" ]; then
    cat valgrind.log
    echo "tovak $* under valgrind: exit $status, expected $expected"
    exit 1
  fi
}
check 0 /S1995/04/01 /H40 /L20
check 2 /H39
check 0 --help
check 0 --version
# Lines left out and UTF-8 input: the report after the conversion.
cp ZT_SCHED.DAT ZT_SCHED.SJIS
printf '1990/01/01 10:00 \346\227\251\r\n2030/01/01 10:00 a\r\n2020/01/01 10:00 b\r\n' > ZT_SCHED.DAT
check 0 /S2000/01/01
mv ZT_SCHED.SJIS ZT_SCHED.DAT
rm ZT_EVENT.DAT
check 1
echo "valgrind: clean"
