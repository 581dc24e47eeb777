#!/usr/bin/env bash
# Sheafer against the standard tools, as paired ratios in one run:
#   split: `sheafer FILE` answered "s50000" through standard input   vs  `split -l 50000 FILE`
#   join:  `sheafer FILE` answered "j" (every page into FILE)        vs  `cat PAGES > FILE`
# The commands take turns in every round (writes here vary a lot from run to run, so only
# ratios of neighbouring runs mean anything); the median ratio is reported.
#
# Usage: sheafer_bench.sh SHEAFER [MIB=8] [ROUNDS=3] [WORKDIR=${TMPDIR:-/tmp}]
# The closing figures use 100 MiB: sheafer_bench.sh build/bin/sheafer 100 5
set -euo pipefail
sheafer=$(realpath "$1")
mib=${2:-8}
rounds=${3:-3}
work=$(mktemp -d "${4:-${TMPDIR:-/tmp}}/sheafer-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# 80-column lines ended by CR LF (82 bytes each): 100 MiB is about 1.28 million lines.
lines=$(( mib * 1024 * 1024 / 82 ))
awk -v n="$lines" 'BEGIN {
  pad = "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs."
  for (i = 1; i <= n; i++) printf "%08d %s\r\n", i, substr(pad, 1, 71)
}' > BOOK.TXT
echo "file: $(stat -c %s BOOK.TXT) bytes, $lines lines, page size 50000"

now() { date +%s%N; }
elapsed() { echo $(( ($(now) - $1) / 1000000 )); } # milliseconds since $1

split_ratios=() join_ratios=()
for round in $(seq 1 "$rounds"); do
  rm -f BOOK.PT? x??; sync
  t=$(now); printf 's50000\n\n' | "$sheafer" BOOK.TXT > /dev/null; sheafer_split=$(elapsed "$t")
  pages=$(ls BOOK.PT? | wc -l)
  sync
  t=$(now); split -l 50000 BOOK.TXT; tool_split=$(elapsed "$t")
  sync

  cp BOOK.TXT ORIGINAL.TXT
  rm -f BOOK.TXT; sync
  t=$(now); printf 'j\n' | "$sheafer" BOOK.TXT > /dev/null; sheafer_join=$(elapsed "$t")
  cmp -s BOOK.TXT ORIGINAL.TXT || { echo "join did not give the file back"; exit 1; }
  rm -f JOINED.TXT; sync
  t=$(now); cat BOOK.PT? > JOINED.TXT; tool_join=$(elapsed "$t")
  rm -f JOINED.TXT ORIGINAL.TXT

  split_ratios+=("$(awk -v a="$sheafer_split" -v b="$tool_split" 'BEGIN { printf "%.2f", a / (b ? b : 1) }')")
  join_ratios+=("$(awk -v a="$sheafer_join" -v b="$tool_join" 'BEGIN { printf "%.2f", a / (b ? b : 1) }')")
  echo "round $round: $pages pages; split ${sheafer_split} ms vs split -l ${tool_split} ms" \
       "(${split_ratios[-1]}x); join ${sheafer_join} ms vs cat ${tool_join} ms (${join_ratios[-1]}x)"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "median ratio: split $(median "${split_ratios[@]}")x of split -l (target 1.3x)," \
     "join $(median "${join_ratios[@]}")x of cat (target 1.3x)"
