#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sheafer interrupted: a real split and a real join, each killed with SIGINT, SIGTERM,
# SIGHUP, SIGQUIT, SIGUSR1 and SIGALRM part-way through, from a shell with job control (so
# the background run keeps SIGINT as a terminal's Ctrl+C would deliver it), and each cut
# off by SIGPIPE when the reader of its output goes. Each run must die by its signal (the
# shell's status 128 + N) and leave no half-written page and no temporary file; the pages
# before the interrupted one stay whole and the main file of a join is unchanged. The
# main file is named like an option, so every run also shows that "--" ends the options.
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
  > ./-book.txt
page_bytes=$((99999 * 64))
cksum < ./-book.txt > book.sum
ulimit -c 0 # SIGQUIT dumps no core here

wait_until() { # wait_until TEST...: until it holds (the run is a few seconds long)
  for _ in $(seq 1 2000); do "$@" && return 0; sleep 0.005; done
  return 1
}
page_started() { [ -e ./-book.PT3 ]; }
temporary_there() { compgen -G '.-book.txt.~*' > /dev/null; }
pages_whole() { # pages_whole WHAT: every page there is whole
  for page in ./-book.PT?; do
    [ -e "$page" ] || continue
    [ "$(stat -c %s "$page")" -eq "$page_bytes" ] || fail "half-written $page after $1"
  done
}

for signal in INT TERM HUP QUIT USR1 ALRM; do
  number=$(kill -l "$signal")

  rm -f ./-book.PT?
  "$sheafer" --split 99999 -- -book.txt > /dev/null &
  pid=$!
  wait_until page_started || fail "no third page began ($signal)"
  kill -s "$signal" "$pid"
  status=0; wait "$pid" || status=$?
  [ "$status" -eq $((128 + number)) ] || fail "split after SIG$signal: status $status"
  pages_whole "SIG$signal"
  [ ! -e ./-book.PTW ] || fail "the split ran to its end before SIG$signal"

  "$sheafer" --split 99999 -- -book.txt > /dev/null # every page, for the join
  "$sheafer" --join -- -book.txt > /dev/null &
  pid=$!
  wait_until temporary_there || fail "the join made no temporary file ($signal)"
  kill -s "$signal" "$pid"
  status=0; wait "$pid" || status=$?
  [ "$status" -eq $((128 + number)) ] || fail "join after SIG$signal: status $status"
  ! temporary_there || fail "the join's temporary file left after SIG$signal"
  cksum < ./-book.txt | cmp -s - book.sum || fail "main file changed by the interrupted join"
done

# SIGPIPE: the reader of the output goes part-way through the pages (each block measured
# writes four lines, each page two), then part-way through the join.
blocks=$(( ($(stat -c %s ./-book.txt) + 64511) / 64512 ))
rm -f ./-book.PT?
set +e
"$sheafer" --split 99999 -- -book.txt | head -n $((blocks * 4 + 4 + 2 * 4 + 1)) > /dev/null
pipe_status=${PIPESTATUS[0]}
set -e
[ "$pipe_status" -eq $((128 + $(kill -l PIPE))) ] || fail "split after SIGPIPE: status $pipe_status"
[ -e ./-book.PT3 ] || fail "the split was cut off before its pages"
pages_whole SIGPIPE
grep -q 'state: incomplete' ./.-book.sheafer || fail "the record of the cut split says complete"

"$sheafer" --split 99999 -- -book.txt > /dev/null
set +e
"$sheafer" --join -- -book.txt | head -n 3 > /dev/null
pipe_status=${PIPESTATUS[0]}
set -e
[ "$pipe_status" -eq $((128 + $(kill -l PIPE))) ] || fail "join after SIGPIPE: status $pipe_status"
! temporary_there || fail "the join's temporary file left after SIGPIPE"
cksum < ./-book.txt | cmp -s - book.sum || fail "main file changed by the join cut off"
echo "sheafer signals: ok"
