#!/usr/bin/env bash
# Builds the fuzz targets (clang + libFuzzer, in a build folder of their own) and runs each for a
# bounded time, starting from its committed seeds in fuzz/corpus/<target>/.
#   scripts/fuzz.sh [seconds per target] [target ...]      default: 60 seconds, every target
#   FUZZ_PARALLEL=2   targets run at once (default 1)
#   FUZZ_BUILD_DIR    build folder (default build-fuzz)
# New inputs go to <build>/corpus/<target>/, crashes to <build>/findings/<target>/; the summary
# gives each target's executions and coverage. The exit status is 1 when any target found a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
build=${FUZZ_BUILD_DIR:-build-fuzz}
parallel=${FUZZ_PARALLEL:-1}

CC=clang-14 CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target fuzz_all --parallel "$(nproc)"

if [ $# -gt 0 ]; then targets=("$@"); else
  targets=()
  for d in fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/lsan.supp}
export QT_QPA_PLATFORM=offscreen

run_one() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$build/findings/$t"
  nice "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    "$build/corpus/$t" "fuzz/corpus/$t" >"$build/findings/$t.log" 2>&1
}

status=0
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

printf '%-12s %14s %8s %8s  %s\n' target executions cov ft findings
for t in "${targets[@]}"; do
  log="$build/findings/$t.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')
  ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')
  found=$(find "$build/findings/$t" -type f | wc -l)
  printf '%-12s %14s %8s %8s  %s\n' "$t" "$execs" "$cov" "$ft" "$found"
  [ "$found" -eq 0 ] || status=1
done
exit $status
