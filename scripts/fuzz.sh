#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) in their own build directory and runs one of them.
#
# Usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
#   TARGET   profile_file, document_load, text_encoding, line_reader, mask_and_entry,
#            help_file, text_counts, parameter_split, find_in_text, page_marks, rewrap_text,
#            rtf_tokens or markup_classes (tests/fuzz/)
#   SECONDS  how long to run, 60 by default
#
# The run starts from tests/fuzz/corpus/TARGET and regressions/TARGET and keeps the new
# inputs it finds in a fresh work folder, build-fuzz/runs/TARGET-<time>/; a crash or a
# failed check leaves its input there as crash-<hash>: copy that file into
# tests/fuzz/regressions/TARGET/ and the test suite replays it from then on.
# FUZZ_BUILD_DIR chooses another build directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage="usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]"
target=${1:?$usage}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
if [ ! -f "$root/tests/fuzz/${target}_fuzz.cpp" ]; then
  echo "fuzz: no target $target; there are:" \
    $(cd "$root/tests/fuzz" && ls *_fuzz.cpp | sed 's/_fuzz\.cpp$//') >&2
  exit 2
fi

"$root/scripts/install-deps.sh" --fuzz
cxx=$(command -v clang++-14 || command -v clang++)
dir=${FUZZ_BUILD_DIR:-$root/build-fuzz}
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$dir" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" -DQUILLBOX_FUZZ=ON \
    -DQUILLBOX_TESTS=OFF -DQUILLBOX_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Only the target and the libraries it links: the rest of the suite is not needed here.
cmake --build "$dir" -j "$(nproc)" --target "fuzz_$target"

work=$dir/runs/$target-$(date +%Y%m%d-%H%M%S)
mkdir -p "$work/found"
echo "fuzz: running $target for $seconds s; new inputs in $work/found"
status=0
# A target nothing has broken yet has no regressions folder.
inputs=("$work/found" "$root/tests/fuzz/corpus/$target")
if [ -d "$root/tests/fuzz/regressions/$target" ]; then
  inputs+=("$root/tests/fuzz/regressions/$target")
fi
(cd "$work" && "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 \
  -print_final_stats=1 -artifact_prefix="$work/" "$@" "${inputs[@]}") \
  2>&1 | tee "$work/fuzz.log" || status=$?
if compgen -G "$work/crash-*" >/dev/null || compgen -G "$work/leak-*" >/dev/null ||
  compgen -G "$work/timeout-*" >/dev/null; then
  echo "fuzz: failing inputs in $work:" "$(cd "$work" && ls crash-* leak-* timeout-* 2>/dev/null)"
  echo "fuzz: copy each into tests/fuzz/regressions/$target/ under a name that says what it shows"
fi
exit "$status"
