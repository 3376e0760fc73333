#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given number of seconds (default 600),
# two at a time, seeded from its corpus (fuzz/corpus/<target>/) and the test fixtures, with its
# dictionary (fuzz/<target>.dict: the markers its reader looks for) when it has one. Findings land
# in fuzz-out/<target>/crashes/; each is then minimised and kept in the corpus, and the corpus is
# merged anew from itself and the run's inputs (-merge=1: the fewest, smallest inputs that reach all
# the code they reached), so that CTest replays them in every build from then on.
# Run it under `nice -n 19` on a machine others build on; an input is a hang only after
# FUZZ_TIMEOUT seconds (default 60: a starved fuzzer has taken over 10 s for an input that runs in 10 ms).
# Usage: scripts/fuzz.sh [seconds] [target ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
timeout=${FUZZ_TIMEOUT:-60}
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
  local dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  "$fuzzer" "$work" "${dict[@]}" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=4096 \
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
    "$fuzzer" "$finding" -minimize_crash=1 -runs=20000 -timeout="$timeout" -exact_artifact_path="$min" \
      >>"fuzz-out/$t/minimise.txt" 2>&1 || true
    [ -s "$min" ] || cp "$finding" "$min"
    cp "$min" "$corpus/$(basename "$finding")"
  done
  # The corpus merged anew into an empty folder; every finding stays, whatever it adds to coverage.
  local merged=fuzz-out/$t/merged
  rm -rf "$merged" && mkdir -p "$merged"
  if "$fuzzer" -merge=1 -timeout="$timeout" "$merged" "$corpus" "$work" >"fuzz-out/$t/merge.txt" 2>&1 &&
    [ -n "$(ls -A "$merged")" ]; then
    find "$corpus" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) \
      -exec cp {} "$merged"/ \;
    rm -rf "$corpus" && mv "$merged" "$corpus"
  fi
  echo "$t: ${execs:-?} executions in ${seconds} s, findings: $found, corpus: $(find "$corpus" -type f | wc -l) inputs"
}
pids=()
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge 2 ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
wait
