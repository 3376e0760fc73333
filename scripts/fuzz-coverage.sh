#!/usr/bin/env bash
# How much of each reader of outside input the fuzz corpus reaches: builds the corpus replay programs
# with gcc --coverage in a build folder of their own (build-fuzzcov/), replays every target's corpus
# (fuzz/corpus/<target>/) and prints, per reader file, the share of its lines that ran, as a Markdown
# table. With --lines it lists the lines that never ran, file by file, after the table.
# Usage: scripts/fuzz-coverage.sh [--lines]
set -euo pipefail
cd "$(dirname "$0")/.."
lines=false
[ "${1:-}" = "--lines" ] && lines=true
build=build-fuzzcov
# The readers: every file that takes text from outside (a bets file, a reply, a page).
readers=(bets/CheckRun draws/DrawLists draws/SiteDraws prizes/Jackpots prizes/PrizeReplies
  prizes/SiteMultiPrizes prizes/SitePrizePages)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DSW_FUZZ=OFF \
  -DCMAKE_CXX_FLAGS="--coverage -O0" -DCMAKE_EXE_LINKER_FLAGS="--coverage" >/dev/null
targets=()
for f in fuzz/fuzz_*.cpp; do targets+=("replay_$(basename "$f" .cpp)"); done
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null

# Only this replay's counts.
find "$build" -name '*.gcda' -delete
for t in "${targets[@]}"; do
  "$build/fuzz/$t" "fuzz/corpus/${t#replay_}" >/dev/null 2>&1 || { echo "$t: the replay failed" >&2; exit 1; }
done

objects=$build/src/core/CMakeFiles/core.dir
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
echo "| reader | lines | reached |"
echo "|---|---:|---:|"
for r in "${readers[@]}"; do
  source=src/core/$r.cpp
  # gcov names the source as the compiler saw it; its own report is the first "File" block for it.
  report=$(cd "$out" && gcov -n -o "$OLDPWD/$objects/$(dirname "$r")" "$OLDPWD/$objects/$r.cpp.gcda" 2>/dev/null |
    awk -v f="$source" '$0 ~ "^File .*" f "'"'"'$" {found=1; next} found && /^Lines executed:/ {print; exit}')
  percent=$(sed -E 's/Lines executed:([0-9.]+)% of ([0-9]+)/\1/' <<<"$report")
  count=$(sed -E 's/Lines executed:([0-9.]+)% of ([0-9]+)/\2/' <<<"$report")
  echo "| \`$source\` | $count | $percent % |"
done
if $lines; then
  # The annotated sources: gcov finds them from the folder the compiler ran in, and writes there.
  for r in "${readers[@]}"; do
    (cd "$build/src/core" && gcov -o "CMakeFiles/core.dir/$(dirname "$r")" "CMakeFiles/core.dir/$r.cpp.gcda" >/dev/null 2>&1)
    echo
    echo "$r.cpp, lines never run:"
    grep -E '^ +(#####|=====):' "$build/src/core/$(basename "$r").cpp.gcov" | sed -E 's/^ +(#####|=====): +([0-9]+):/  \2:/' || true
  done
fi
