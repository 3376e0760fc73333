#!/usr/bin/env bash
# Sets up the machine, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh -DSW_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
