#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sheafer's peak memory with one very long line: a file of MIB mebibytes without a line
# end is split into one page and joined back, each run's peak resident size (VmHWM, as
# GNU time's %M reports it) printed. The answers come through standard input, so any build
# of sheafer can be measured. Needs room for three times the file in WORKDIR.
#
# Usage: sheafer_memory.sh SHEAFER [MIB=2048] [WORKDIR=${TMPDIR:-/tmp}]
set -euo pipefail
sheafer=$(realpath "$1")
mib=${2:-2048}
work=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/sheafer-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

head -c "$((mib << 20))" /dev/zero | tr '\0' 'a' > LONG.TXT
echo "file: $(stat -c %s LONG.TXT) bytes, one line, on $(stat -f -c %T .)"

peak() { # peak ANSWERS: the run's peak resident size in KiB
  local answers=$1
  printf '%s' "$answers" | /usr/bin/time -f %M -o peak.txt "$sheafer" LONG.TXT > /dev/null
  cat peak.txt
}
split_kib=$(peak $'s1\n\n')
[ "$(stat -c %s LONG.PT1)" -eq $(( (mib << 20) + 2 )) ] || { echo "page not whole"; exit 1; }
rm -f LONG.TXT
join_kib=$(peak $'j\n\n')
[ "$(stat -c %s LONG.TXT)" -eq $(( (mib << 20) + 2 )) ] || { echo "join not whole"; exit 1; }
echo "peak resident size: split $((split_kib / 1024)) MiB, join $((join_kib / 1024)) MiB (goal: under 64 MB)"
