#!/bin/sh
# The download seam against a real HTTPS server on 127.0.0.1: the test's
# calendar server with a certificate from an authority made here (openssl),
# started for the run and ended by its process id. The seam's live tests
# (tests/platform/download_test.cpp) run with the server's address; under
# wine, a Windows program sees this machine's files behind PATH_PREFIX (Z:).
# The server is named localhost: wine's WinHTTP matches a certificate's
# names but not its IP addresses.
# Skipped (77) where openssl or python3 is missing or the server cannot start.
# Usage: download_live.sh TESTS SERVER.PY PATH_PREFIX [EMULATOR...]
set -eu
tests=$1
server=$2
prefix=$3
shift 3
command -v openssl >/dev/null 2>&1 || { echo "skipped: openssl is not installed"; exit 77; }
command -v python3 >/dev/null 2>&1 || { echo "skipped: python3 is not installed"; exit 77; }
scratch=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT
cd "$scratch"
curve="-newkey rsa:2048 -nodes"
# shellcheck disable=SC2086
openssl req -x509 $curve -keyout ca.key -out ca.pem -days 2 -subj "/CN=tovak test authority" 2>/dev/null
# shellcheck disable=SC2086
openssl req $curve -keyout server.key -out server.csr -subj /CN=127.0.0.1 \
  -addext subjectAltName=IP:127.0.0.1,DNS:localhost 2>/dev/null
openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 2 \
  -copy_extensions copy 2>/dev/null
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n' >calendar.ics
python3 "$server" --cert server.pem --key server.key --calendar calendar.ics >port 2>server.log &
pid=$!
for _ in $(seq 100); do
  [ -s port ] && break
  sleep 0.1
done
[ -s port ] || { echo "skipped: the test server did not start: $(cat server.log)"; exit 77; }
TOVAK_TEST_SERVER="https://localhost:$(cat port)" TOVAK_TEST_AUTHORITY="$prefix$scratch/ca.pem" \
  "$@" "$tests" --gtest_filter='LiveDownload.*' >run.log 2>&1 || { cat run.log; exit 1; }
cat run.log
# Each live test ran: none was skipped for want of the server.
if grep -q SKIPPED run.log; then
  echo "the live tests were skipped"
  exit 1
fi
