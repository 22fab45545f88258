#!/usr/bin/env bash
# Fails (and names the places) when a C++ file is not formatted as .clang-format says.
# scripts/format-all.sh formats the whole tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/cpp-files.sh" | xargs -0 clang-format --dry-run --Werror
