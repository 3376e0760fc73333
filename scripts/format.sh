#!/usr/bin/env bash
# Formats the project's C++ files with clang-format 14, Debian 12's, the version .clang-format is
# written for (another version formats some lines differently). With --check nothing is changed:
# the files that differ are listed and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format-14 >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends clang-format-14 >/dev/null
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format-14 --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files as .clang-format wants them"
else
  clang-format-14 -i "${files[@]}"
fi
