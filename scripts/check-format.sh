#!/usr/bin/env bash
# Checks that every C++ source of the repository is as clang-format 14 lays it out (.clang-format),
# changing nothing; names the files that differ and fails if any does. To mend them:
# `git ls-files '*.cpp' '*.h' | xargs clang-format-14 -i`.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if ! clang-format-14 --dry-run -Werror "${sources[@]}" 2>/dev/null; then
  for source in "${sources[@]}"; do
    if ! clang-format-14 --dry-run -Werror "$source" 2>/dev/null; then
      echo "check-format: $source differs" >&2
    fi
  done
  exit 1
fi
echo "check-format: ${#sources[@]} files as clang-format lays them out"
