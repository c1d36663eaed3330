#!/bin/sh
# libical for the Windows build of tovak-ics, made once and kept under
# build/windows-libical: Debian's source package of libical, fetched by apt
# from the deb-src twins of this machine's own apt sources (so that no host
# is written here), cross-built as static libraries with the project's
# mingw-w64 toolchain; and the zone files tovak-ics.exe reads, made from this
# machine's tzdata by libical's own zone reader and writer.
# Where the source cannot be had, one line says so and the zip is made
# without tovak-ics; the script still ends with 0.
# Usage: windows-libical.sh SOURCE-DIR CACHE-DIR
set -u
source=$1 cache=$2
prefix="$cache/prefix"
log="$cache/build.log"
mkdir -p "$cache"

leftOut() {
  echo "tovak-ics.exe is left out of the zip: $1 (see $log)"
  exit 0
}

# deb-src entries beside this machine's deb ones, in a private apt state.
fetchSource() {
  apt="$cache/apt"
  rm -rf "$apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  : >"$apt/sources.list"
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt/sources.list"
  done
  for stanzas in /etc/apt/sources.list.d/*.sources; do
    [ -f "$stanzas" ] || continue
    sed 's/^Types:.*\<deb\>.*/Types: deb-src/' "$stanzas" >"$apt/sources.list.d/$(basename "$stanzas")"
  done
  set -- -q -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d" \
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1 \
    -o Acquire::Retries=0 -o Acquire::http::Timeout=20 -o APT::Sandbox::User=root
  apt-get "$@" update >>"$log" 2>&1 || return 1
  rm -rf "$cache/download"
  mkdir -p "$cache/download"
  # Only the upstream tarball is needed; apt checks its hash against the
  # Sources index (Debian's own packaging may fail to arrive: no matter).
  (cd "$cache/download" && apt-get "$@" source --download-only libical3 >>"$log" 2>&1)
  set -- "$cache"/download/libical3_*.orig.tar.*
  [ -f "$1" ] || return 1
  rm -rf "$cache/source"
  mkdir -p "$cache/source"
  tar -xf "$1" -C "$cache/source" --strip-components=1 >>"$log" 2>&1
}

# The toolchain with the prefix in its find root, the host's perl making
# libical's generated sources.
buildLibrary() {
  cat >"$cache/toolchain.cmake" <<EOF
include($source/cmake/mingw-w64-x86_64.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH $prefix)
EOF
  rm -rf "$cache/build" "$prefix"
  cmake -S "$cache/source" -B "$cache/build" -DCMAKE_TOOLCHAIN_FILE="$cache/toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DSTATIC_ONLY=ON -DICAL_GLIB=OFF \
    -DICAL_BUILD_DOCS=OFF -DGOBJECT_INTROSPECTION=OFF -DICAL_GLIB_VAPI=OFF -DWITH_CXX_BINDINGS=OFF \
    -DLIBICAL_BUILD_TESTING=OFF >>"$log" 2>&1 &&
    cmake --build "$cache/build" -j "${JOBS:-4}" >>"$log" 2>&1 &&
    cmake --install "$cache/build" >>"$log" 2>&1 &&
    rm -rf "$prefix/share/libical/zoneinfo"  # its own zones of 2022: ours come from tzdata
}

# Every zone of this machine's tzdata (files that begin with TZif, outside
# posix/ and right/), written by a generator built against this machine's
# libical, which reads them as tovak-ics does on Linux.
makeZoneFiles() {
  zoneinfo=/usr/share/zoneinfo
  [ -d "$zoneinfo" ] || return 1
  flags=$(pkg-config --cflags --libs libical 2>/dev/null) || return 1
  # shellcheck disable=SC2086
  c++ -std=c++20 -O2 -o "$cache/zonefiles" "$source/ics/windows/zonefiles.cpp" $flags >>"$log" 2>&1 || return 1
  names=$(cd "$zoneinfo" && find . -type f -o -type l | sed 's|^\./||' | grep -v '^posix/\|^right/' |
    while read -r name; do [ "$(head -c 4 "$name" 2>/dev/null)" = TZif ] && echo "$name"; done | LC_ALL=C sort)
  rm -rf "$cache/zoneinfo"
  # shellcheck disable=SC2086
  "$cache/zonefiles" "$cache/zoneinfo" $names >>"$log" 2>&1
}

: >"$log"
if [ ! -f "$prefix/lib/libical.a" ]; then
  [ -f "$cache/source/CMakeLists.txt" ] || fetchSource ||
    leftOut "libical's Debian source package could not be fetched (deb-src of this machine's apt sources)"
  buildLibrary || leftOut "libical's source did not build with mingw-w64"
fi
stamp="$cache/zoneinfo/zones.tab"
if [ ! -f "$stamp" ] || [ /usr/share/zoneinfo/tzdata.zi -nt "$stamp" ]; then
  makeZoneFiles || { rm -rf "$prefix"; leftOut "no zone files from this machine's tzdata (needs tzdata, pkg-config and libical-dev)"; }
fi
exit 0
