#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sheafer against the standard tools, as paired ratios in one run:
#   split:      `sheafer FILE` answered "s50000"          vs  `split -l 50000 FILE`
#   join (new): `sheafer FILE` answered "j", FILE absent   vs  `cat PAGES > FILE`
#   join (over) the same over an existing FILE             vs  the same safe replace in the
#               shell: `cat PAGES > TMP && sync TMP && mv TMP FILE && sync .`
# The answers come through standard input, so any build of sheafer can be measured. The
# commands take turns in every round (writes here vary a lot from run to run, so only
# ratios of neighbouring runs mean anything); the median ratio is reported.
#
# Usage: sheafer_bench.sh SHEAFER [MIB=8] [ROUNDS=3] [WORKDIR=${TMPDIR:-/tmp}]
# The closing figures use 100 MiB: sheafer_bench.sh build/bin/sheafer 100 5, once with a
# WORKDIR on ext4 and once on tmpfs (/dev/shm).
set -euo pipefail
sheafer=$(realpath "$1")
mib=${2:-8}
rounds=${3:-3}
work=$(mktemp -d "${4:-${TMPDIR:-/tmp}}/sheafer-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "folder: $work on $(stat -f -c %T .)"

# 80-column lines ended by CR LF (82 bytes each): 100 MiB is about 1.28 million lines.
lines=$(( mib * 1024 * 1024 / 82 ))
awk -v n="$lines" 'BEGIN {
  pad = "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs."
  for (i = 1; i <= n; i++) printf "%08d %s\r\n", i, substr(pad, 1, 71)
}' > BOOK.TXT
cp BOOK.TXT ORIGINAL.TXT
echo "file: $(stat -c %s BOOK.TXT) bytes, $lines lines, page size 50000"

now() { date +%s%N; }
elapsed() { echo $(( ($(now) - $1) / 1000000 )); } # milliseconds since $1
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b ? b : 1) }'; }

split_ratios=() join_ratios=() over_ratios=()
for round in $(seq 1 "$rounds"); do
  rm -f BOOK.PT? x??; sync
  t=$(now); printf 's50000\n\n' | "$sheafer" BOOK.TXT > /dev/null; sheafer_split=$(elapsed "$t")
  pages=$(ls BOOK.PT? | wc -l)
  sync
  t=$(now); split -l 50000 BOOK.TXT; tool_split=$(elapsed "$t")
  rm -f x??; sync

  rm -f BOOK.TXT; sync
  t=$(now); printf 'j\n' | "$sheafer" BOOK.TXT > /dev/null; sheafer_join=$(elapsed "$t")
  cmp -s BOOK.TXT ORIGINAL.TXT || { echo "join did not give the file back"; exit 1; }
  rm -f JOINED.TXT; sync
  t=$(now); cat BOOK.PT? > JOINED.TXT; tool_join=$(elapsed "$t")
  rm -f JOINED.TXT; sync

  # BOOK.TXT exists now: the join replaces it, flushed, as the shell line does.
  t=$(now); printf 'j\n' | "$sheafer" BOOK.TXT > /dev/null; sheafer_over=$(elapsed "$t")
  cmp -s BOOK.TXT ORIGINAL.TXT || { echo "join over the file did not give it back"; exit 1; }
  cp ORIGINAL.TXT SHELL.TXT; sync
  t=$(now)
  cat BOOK.PT? > .SHELL.TXT.tmp && sync .SHELL.TXT.tmp && mv .SHELL.TXT.tmp SHELL.TXT && sync .
  tool_over=$(elapsed "$t")
  rm -f SHELL.TXT; sync

  split_ratios+=("$(ratio "$sheafer_split" "$tool_split")")
  join_ratios+=("$(ratio "$sheafer_join" "$tool_join")")
  over_ratios+=("$(ratio "$sheafer_over" "$tool_over")")
  echo "round $round: $pages pages; split ${sheafer_split} ms vs split -l ${tool_split} ms" \
       "(${split_ratios[-1]}x); join ${sheafer_join} ms vs cat ${tool_join} ms" \
       "(${join_ratios[-1]}x); join over ${sheafer_over} ms vs shell ${tool_over} ms" \
       "(${over_ratios[-1]}x)"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median ratio: split $(median "${split_ratios[@]}")x of split -l (goal 1.1x)," \
     "join $(median "${join_ratios[@]}")x of cat (goal 1.3x)," \
     "join over a file $(median "${over_ratios[@]}")x of the shell's safe replace (goal 1.1x)"
