#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sheafer interrupted: a real split and a real join, each killed with SIGINT, SIGTERM and
# SIGHUP part-way through, from a shell with job control (so the background run keeps
# SIGINT as a terminal's Ctrl+C would deliver it). Each run must die by its signal (the
# shell's status 128 + N) and leave no half-written page and no temporary file; the pages
# before the interrupted one stay whole and the main file of a join is unchanged.
# Usage: sheafer_signals.sh SHEAFER
set -euo pipefail
set -m
sheafer=$(realpath "$1")
work=$(mktemp -d /tmp/qbXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; ls -la "$work"; exit 1; }

# 3.2 million lines of 62 characters, CR LF ended: 32 pages of 99999 lines, about 200 MB.
awk 'BEGIN { line = sprintf("%062d", 0); for (i = 0; i < 3200000; i++) printf "%s\r\n", line }' \
  > book.txt
page_bytes=$((99999 * 64))
cksum book.txt > book.sum

wait_until() { # wait_until TEST...: until it holds (the run is a few seconds long)
  for _ in $(seq 1 2000); do "$@" && return 0; sleep 0.005; done
  return 1
}
page_started() { [ -e book.PT3 ]; }
temporary_there() { compgen -G '.book.txt.~*' > /dev/null; }

for signal in INT TERM HUP; do
  number=$(kill -l "$signal")

  rm -f book.PT?
  "$sheafer" --split 99999 book.txt > /dev/null &
  pid=$!
  wait_until page_started || fail "no third page began ($signal)"
  kill -s "$signal" "$pid"
  status=0; wait "$pid" || status=$?
  [ "$status" -eq $((128 + number)) ] || fail "split after SIG$signal: status $status"
  for page in book.PT?; do
    [ "$(stat -c %s "$page")" -eq "$page_bytes" ] || fail "half-written $page after SIG$signal"
  done
  [ ! -e book.PTW ] || fail "the split ran to its end before SIG$signal"

  "$sheafer" --split 99999 book.txt > /dev/null # every page, for the join
  "$sheafer" --join book.txt > /dev/null &
  pid=$!
  wait_until temporary_there || fail "the join made no temporary file ($signal)"
  kill -s "$signal" "$pid"
  status=0; wait "$pid" || status=$?
  [ "$status" -eq $((128 + number)) ] || fail "join after SIG$signal: status $status"
  ! temporary_there || fail "the join's temporary file left after SIG$signal"
  cksum book.txt | cmp -s - book.sum || fail "main file changed by the interrupted join"
done
echo "sheafer signals: ok"
