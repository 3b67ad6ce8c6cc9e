#!/usr/bin/env bash
# Runs every test of the targets that scripts/build.sh built, each build by its test preset: the
# native suite, once plain and once under the sanitizers, the portable core on Arm under qemu-user,
# then the Windows suite under Wine, with the tests of the package, and beside it each fuzz target
# for a fixed time. The Windows tests start their own displays and Wine servers (the CTest fixture
# coil_wine), so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

ctest --preset native -j "$jobs"
(source scripts/sanitizer-env.sh && ctest --preset sanitize -j "$jobs")
ctest --preset aarch64 -j "$jobs"

# The fuzz targets run beside the Windows tests, which spend much of their time waiting on Wine
# and on windows; the fuzzers' report is shown when both are done.
scripts/fuzz.sh >build/fuzz/report.log 2>&1 &
fuzz=$!
failed=0
ctest --preset win32 -j "$jobs" || failed=1
wait "$fuzz" || failed=1
cat build/fuzz/report.log
exit "$failed"
