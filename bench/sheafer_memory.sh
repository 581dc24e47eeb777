#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sheafer's and tl's peak memory with one very long line: a file of MIB mebibytes without a
# line end is split into one page and joined back, and counted by tl (the tl beside
# SHEAFER); each run's peak resident size (VmHWM, as GNU time's %M reports it) is printed,
# with the peers' beside it: `split -l 1`, `cat` and `wc`. The answers come through
# standard input, so any build of sheafer can be measured. Needs room for three times the
# file in WORKDIR.
#
# Usage: sheafer_memory.sh SHEAFER [MIB=2048] [WORKDIR=${TMPDIR:-/tmp}]
set -euo pipefail
sheafer=$(realpath "$1")
tl=$(dirname "$sheafer")/tl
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
measure() { # measure COMMAND...: its peak resident size in KiB
  /usr/bin/time -f %M -o peak.txt "$@" > /dev/null
  cat peak.txt
}
tl_kib=$(measure "$tl" --no-wait LONG.TXT)
peer_split_kib=$(cd "$work" && mkdir -p peer && cd peer && measure split -l 1 ../LONG.TXT)
rm -rf peer
cat_kib=$(measure cat LONG.TXT)
wc_kib=$(measure wc LONG.TXT)
echo "peak resident size (KiB): sheafer split $split_kib, join $join_kib, tl $tl_kib;" \
     "split -l $peer_split_kib, cat $cat_kib, wc $wc_kib (goal: 4 MB for sheafer and tl)"
