#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the suite and runs every test headless: once in a
# normal build (with the end-to-end runs of the real programs), once more with
# AddressSanitizer and UndefinedBehaviorSanitizer in a separate build directory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build" -DQUILLBOX_TESTS=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 600)

"$root/scripts/build.sh" "$root/build-asan" -DQUILLBOX_TESTS=ON -DQUILLBOX_SANITIZE=ON \
  -DQUILLBOX_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$root/build-asan" && ctest --output-on-failure -j "$jobs" --timeout 900 -LE e2e)
