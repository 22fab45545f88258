#!/usr/bin/env bash
# Installs what the tests need, builds the program and the fuzz targets, and runs the whole
# suite headless (private D-Bus session with an unlocked keyring, then Xvfb). Ends with
# CTest's summary; the exit code is CTest's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

# The parsers of outside input, built once more with clang and the sanitizers for libFuzzer.
CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" RelWithDebInfo -DQUORVEL_FUZZ=ON
"$root/scripts/build.sh" "$root/build-test" Debug -DQUORVEL_FUZZ_BUILD_DIR="$root/build-fuzz"

rm -rf "$root/build-test/screenshots"
exec "$root/scripts/headless.sh" ctest --test-dir "$root/build-test" --output-on-failure \
  -j"$(nproc)" --timeout 900
