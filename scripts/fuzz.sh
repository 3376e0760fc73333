#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 600),
# two at a time, seeded from its corpus (fuzz/corpus/<target>/) and the test fixtures. Findings land
# in fuzz-out/<target>/crashes/; each is then minimised and added to the corpus, as is every input
# that reaches code the corpus did not, so that CTest replays them in every build from then on.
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
  local t=$1 work=fuzz-out/$1/corpus corpus=fuzz/corpus/$1 fuzzer=build-fuzz/fuzz/$1
  mkdir -p "$work" "fuzz-out/$t/crashes" "$corpus"
  # Seeds: the corpus and every fixture the tests use (pages, replies, bets files).
  # (not the test certificate and key: no mutated key material belongs in the corpus)
  find "$corpus" tests/data examples -path tests/data/tls -prune -o -type f -size -200k -exec cp -n {} "$work"/ \; \
    2>/dev/null || true
  "$fuzzer" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="fuzz-out/$t/crashes/" -print_final_stats=1 >"fuzz-out/$t/log.txt" 2>&1 || true
  local execs
  execs=$(grep -E '^stat::number_of_executed_units' "fuzz-out/$t/log.txt" | awk '{print $2}')
  local found=0 finding min
  for finding in "fuzz-out/$t/crashes"/*; do
    [ -f "$finding" ] || continue
    found=$((found + 1))
    # The smallest input that still fails; a hang, or a failure the minimiser cannot repeat, is kept
    # as it was found.
    min="fuzz-out/$t/minimised-$(basename "$finding")"
    "$fuzzer" "$finding" -minimize_crash=1 -runs=20000 -timeout=10 -exact_artifact_path="$min" \
      >>"fuzz-out/$t/minimise.txt" 2>&1 || true
    [ -s "$min" ] || cp "$finding" "$min"
    cp "$min" "$corpus/$(basename "$finding")"
  done
  # New coverage only: the merge adds an input of the run when it reaches code the corpus does not.
  "$fuzzer" -merge=1 -timeout=10 "$corpus" "$work" >"fuzz-out/$t/merge.txt" 2>&1 || true
  echo "$t: ${execs:-?} executions in ${seconds} s, findings: $found, corpus: $(find "$corpus" -type f | wc -l) inputs"
}
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$(nproc)" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
wait
