#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the suite and starts Quillbox.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DQUILLBOX_TESTS=OFF -DQUILLBOX_BENCH=OFF
exec "$root/build/bin/quillbox" "$@"
