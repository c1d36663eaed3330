#!/bin/sh
# Installs a build under a scratch prefix, checks that the binary, the
# compressed manual page and the package documents are in place, removes
# them again as make uninstall does, and checks that nothing is left.
#   tests/install_run.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/tovak share/man/man1/tovak.1.gz share/doc/tovak/copyright share/doc/tovak/changelog.gz \
            share/doc/tovak/README.md share/doc/tovak/examples/ZT_SCHED.DAT; do
  [ -f "$prefix/$file" ] || { echo "make install did not put $file in place"; exit 1; }
done
gzip -t "$prefix/share/man/man1/tovak.1.gz"
# tovak-ics and its manual page, where libical was found.
if [ -x "$build/ics/tovak-ics" ]; then
  for file in bin/tovak-ics share/man/man1/tovak-ics.1.gz; do
    [ -f "$prefix/$file" ] || { echo "make install did not put $file in place"; exit 1; }
  done
fi
cmake -DMANIFEST="$build/install_manifest.txt" -P "$source/cmake/uninstall.cmake" >/dev/null
left=$(find "$prefix" -type f -o -type l)
if [ -n "$left" ]; then
  echo "make uninstall left:"
  echo "$left"
  exit 1
fi
if [ -e "$prefix/share/doc/tovak" ]; then
  echo "make uninstall left the folder share/doc/tovak"
  exit 1
fi
