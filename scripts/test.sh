#!/usr/bin/env bash
# Runs every test of every target that scripts/build.sh built.
set -euo pipefail
cd "$(dirname "$0")/.."

ctest --test-dir build/native --output-on-failure -j "$(nproc)"
