#!/usr/bin/env bash
# Runs every test of the targets that scripts/build.sh built, each build by its test preset: the
# Windows suite under Wine, with the tests of the package, and beside it the native suite, once
# plain and once under the sanitizers (in the fuzz targets' build), the portable core on Arm under
# qemu-user, and each fuzz target for a fixed time (COIL_FUZZ_SECONDS). The Windows tests
# start their own displays and Wine servers (the CTest fixture coil_wine), so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
# Each fuzz target for 10 s, as many at once as there are processors: a minute of processor time,
# which on fewer than eight processors would hold up the Windows tests beside it, so there 5 s.
fuzz_seconds=10
[ "$jobs" -ge 8 ] || fuzz_seconds=5

# The Windows tests spend much of their time waiting on Wine and on windows: the rest runs beside
# them, the fuzz budget beside the other suites, its report (build/tests-beside.log) shown when
# both are done.
beside() {
  COIL_FUZZ_SECONDS="${COIL_FUZZ_SECONDS:-$fuzz_seconds}" scripts/fuzz.sh >build/fuzz.log 2>&1 &
  local fuzz=$! failed=0
  ctest --preset native -j "$jobs" &&
    (source scripts/lib/sanitizer-env.sh && ctest --preset fuzz -j "$jobs") &&
    ctest --preset aarch64 -j "$jobs" || failed=1
  wait "$fuzz" || failed=1
  cat build/fuzz.log
  return "$failed"
}
beside >build/tests-beside.log 2>&1 &
others=$!
failed=0
ctest --preset win32 -j "$jobs" || failed=1
wait "$others" || failed=1
cat build/tests-beside.log
[ "$failed" = 0 ] || echo "test: some tests FAILED; their reports are above" >&2
exit "$failed"
