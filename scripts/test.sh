#!/usr/bin/env bash
# Sets up the machine, builds with warnings as errors, checks the formatting and runs every test;
# then builds again with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking on) and
# runs every test there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DSW_WERROR=ON
scripts/format.sh --check
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSW_WERROR=ON -DSW_SANITIZE=ON
cmake --build build-asan -j"$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-third-party.supp:print_suppressions=0
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
