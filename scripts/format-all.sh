#!/usr/bin/env bash
# Formats every C++ file of the repository as .clang-format says. A commit that only formats
# goes into .git-blame-ignore-revs, so that `git blame` looks through it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/cpp-files.sh" | xargs -0 clang-format -i
git status --short -- '*.cpp' '*.h'
