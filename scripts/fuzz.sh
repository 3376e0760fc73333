#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 600),
# two at a time, seeded from the test fixtures. Findings land in fuzz-out/<target>/.
# Usage: scripts/fuzz.sh [seconds] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
command -v clang++ >/dev/null || { apt-get update -q && apt-get install -y -q clang libclang-rt-14-dev; }
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSW_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_all
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
run() {
  local t=$1 corpus=fuzz-out/$1/corpus
  mkdir -p "$corpus" "fuzz-out/$t/crashes"
  # Seeds: every fixture the tests use (pages, replies, bets files).
  find tests/data examples -type f -size -200k -exec cp -n {} "$corpus"/ \; 2>/dev/null || true
  "build-fuzz/fuzz/$t" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="fuzz-out/$t/crashes/" -print_final_stats=1 >"fuzz-out/$t/log.txt" 2>&1 || true
  local execs
  execs=$(grep -E '^stat::number_of_executed_units' "fuzz-out/$t/log.txt" | awk '{print $2}')
  local found
  found=$(find "fuzz-out/$t/crashes" -type f | wc -l)
  echo "$t: ${execs:-?} executions in ${seconds} s, findings: $found"
}
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$(nproc)" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
wait
