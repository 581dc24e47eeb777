#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tl against wc on one large text file: `tl --no-wait FILE` vs `wc FILE` (lines, words and
# bytes), both in the C locale (wc's fastest; in a UTF-8 locale it decodes characters and is
# slower) and wc once more in a UTF-8 locale. The commands take turns in every round (the
# machine is shared, so only ratios of neighbouring runs mean anything); the median of each
# is reported, with tl's peak resident size (VmHWM, GNU time's %M). The file is read once
# beforehand, so every run reads it from the page cache.
#
# Usage: tl_bench.sh TL [MIB=512] [ROUNDS=7] [WORKDIR=${TMPDIR:-/tmp}]
set -euo pipefail
tl=$(realpath "$1")
mib=${2:-512}
rounds=${3:-7}
work=$(mktemp -d "${4:-${TMPDIR:-/tmp}}/tl-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

# 80-column lines of words ended by CR LF (82 bytes each), doubled until at least MIB.
printf '%08d The quick brown fox jumps over the lazy dog; pack my box with five dozen\r\n' 1 \
  > BOOK.TXT
while [ "$(stat -c %s BOOK.TXT)" -lt $((mib << 20)) ]; do cat BOOK.TXT BOOK.TXT > B2 && mv B2 BOOK.TXT; done
cat BOOK.TXT > /dev/null
echo "file: $(stat -c %s BOOK.TXT) bytes on $(stat -f -c %T .)"

# The counts agree: the file has LF only after CR and no blank but the space.
counts=$(LC_ALL=C "$tl" --no-wait BOOK.TXT | awk '/^(Lines|Words|Characters):/ { printf "%s ", $2 }')
wc_counts=$(LC_ALL=C wc BOOK.TXT | awk '{ printf "%s %s %s ", $1, $2, $3 }')
[ "$counts" = "$wc_counts" ] || { echo "tl counts $counts, wc $wc_counts"; exit 1; }
echo "counts (lines words characters): $counts"

now() { date +%s%N; }
elapsed() { echo $(( ($(now) - $1) / 1000000 )); } # milliseconds since $1
tl_ms=() wc_ms=() wc_utf8_ms=()
for round in $(seq 1 "$rounds"); do
  t=$(now); LC_ALL=C "$tl" --no-wait BOOK.TXT > /dev/null; tl_ms+=("$(elapsed "$t")")
  t=$(now); LC_ALL=C wc BOOK.TXT > /dev/null; wc_ms+=("$(elapsed "$t")")
  t=$(now); LC_ALL=C.UTF-8 wc BOOK.TXT > /dev/null; wc_utf8_ms+=("$(elapsed "$t")")
  echo "round $round: tl ${tl_ms[-1]} ms, wc ${wc_ms[-1]} ms, wc (UTF-8) ${wc_utf8_ms[-1]} ms"
done
/usr/bin/time -f %M -o peak.txt "$tl" --no-wait BOOK.TXT > /dev/null

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
tl_median=$(median "${tl_ms[@]}") wc_median=$(median "${wc_ms[@]}")
echo "median: tl $tl_median ms, wc $wc_median ms, wc (UTF-8) $(median "${wc_utf8_ms[@]}") ms;" \
     "tl $(awk -v a="$tl_median" -v b="$wc_median" 'BEGIN { printf "%.2f", a / (b ? b : 1) }')x" \
     "the time of wc; tl's peak resident size $(( $(cat peak.txt) / 1024 )) MiB"
