#!/usr/bin/env bash
# Installs what the tests need, builds the program and the fuzz targets, and runs the whole
# suite headless (private D-Bus session with an unlocked keyring, then Xvfb), after checking the
# Debian package. Ends with CTest's summary; the exit code is CTest's, or the package check's
# when only that failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"

# The parsers of outside input, built once more with clang and the sanitizers for libFuzzer.
CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-fuzz" RelWithDebInfo -DQUORVEL_FUZZ=ON
"$root/scripts/build.sh" "$root/build-test" Debug -DQUORVEL_FUZZ_BUILD_DIR="$root/build-fuzz"

# The Debian package from the same tree: validated, installed, started from its desktop entry
# and removed again (some 40 s; see the script). Its verdict joins CTest's at the end.
package=0
"$root/scripts/package-check.sh" "$root/build-test" || package=$?

rm -rf "$root/build-test/screenshots"
tests=0
"$root/scripts/headless.sh" ctest --test-dir "$root/build-test" --output-on-failure \
  -j"$(nproc)" --timeout 900 || tests=$?
[ "$package" -eq 0 ] || echo "The package check failed (see its output above the tests)." >&2
exit $((tests != 0 ? tests : package))
