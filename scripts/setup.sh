#!/bin/sh
# What a fresh Debian machine lacks for the README's two commands: installed
# with apt-get when run as root (as .ci/run does), otherwise named in one line
# so that the converter is still built and run without the PDF and calendars.
#   sh scripts/setup.sh demo   the build, tovak-print and tovak-ics
#   sh scripts/setup.sh test   and what the test suite reads PDFs back with
set -eu

packages="cmake g++ make pkg-config libpango1.0-dev libcairo2-dev libfontconfig-dev fonts-ipafont-gothic libical-dev libcurl4-openssl-dev"
purpose="the PDF (tovak-print) and calendars (tovak-ics)"
if [ "${1:-demo}" = test ]; then
  packages="$packages libgtest-dev poppler-utils mandoc chromium python3 openssl radicale"
  purpose="the PDF (tovak-print), calendars (tovak-ics) and the tests (chromium prints tovak-print's web page)"
fi

# Not Debian: CMake says what is missing.
command -v dpkg >/dev/null 2>&1 || exit 0

missing=""
for package in $packages; do
  dpkg -s "$package" >/dev/null 2>&1 || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  if apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null; then
    exit 0
  fi
  echo "Could not install:$missing (the converter is built without what is missing)"
else
  echo "Missing for $purpose, as root: apt-get install$missing"
fi
