#!/usr/bin/env bash
# Prints, NUL-separated, every C++ file of the repository that the formatting rules cover: the
# tracked .cpp and .h files (build folders and generated code are never tracked).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h'
