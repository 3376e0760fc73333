#!/usr/bin/env bash
# Builds and runs the benchmark: check runs on generated bets files of 10 000 lines and up,
# the highlighted-bets sort and the page readers, each as a ratio to a floor measured in the same run.
# Multi Multi goes on to 10 000 000 lines (about 0.3 GB in a temporary folder, removed after);
# --quick stops at 1 000 000.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --build build -j"$(nproc)" --target sprawdz-wyniki-bench
exec build/bench/sprawdz-wyniki-bench "$@"
