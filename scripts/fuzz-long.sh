#!/usr/bin/env bash
# The long fuzz run: every libFuzzer target for MINUTES minutes each (default 10), in the clang
# configuration build-fuzz, with a corpus per target that is kept between runs in
# CORPUS_DIR (default ~/.cache/quorvel-fuzz) and grows with what each run finds. The seeds
# under tests/fuzz/corpus are read, never written. Prints a line of figures per target and
# stops at the first target that crashes, leaks or hits undefined behaviour (its reproducer is
# left in CORPUS_DIR/TARGET-crashes/, the run's output in CORPUS_DIR/TARGET.log).
#   scripts/fuzz-long.sh [MINUTES] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-10}
shift $(( $# > 0 ? 1 : 0 ))
corpora=${CORPUS_DIR:-$HOME/.cache/quorvel-fuzz}
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON >/dev/null
cmake --build "$build" -j2 >/dev/null

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cd "$root/tests/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
printf '%-20s %8s %12s %10s %8s %8s %10s\n' target seconds executions exec/s cover features corpus
for target in "${targets[@]}"; do
  corpus="$corpora/$target"
  crashes="$corpora/$target-crashes"
  mkdir -p "$corpus" "$crashes"
  seeds=()
  [ -d "$root/tests/fuzz/corpus/$target" ] && seeds=("$root/tests/fuzz/corpus/$target")
  log="$corpora/$target.log"
  if ! "$build/tests/fuzz/$target" "$corpus" "${seeds[@]}" -max_total_time=$((minutes * 60)) \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
      >"$log" 2>&1; then
    echo "$target FAILED; see $log and $crashes" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  stat() { grep -m1 "^stat::$1:" "$log" | awk '{print $2}'; }
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cover=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  printf '%-20s %8s %12s %10s %8s %8s %10s\n' "$target" "$(( minutes * 60 ))" \
    "$(stat number_of_executed_units)" "$(stat average_exec_per_sec)" "${cover:-?}" \
    "${features:-?}" "$(find "$corpus" -maxdepth 1 -type f | wc -l)"
done
