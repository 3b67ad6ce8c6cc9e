#!/usr/bin/env bash
# Builds everything, each build by its preset of CMakePresets.json: the native core, tests,
# benchmark and tools in build/native, the fuzz targets and the same suite under the sanitizers in
# build/fuzz, the portable core with its tests for 64-bit Arm in build/aarch64,
# and the 32-bit Windows target (Coil.plg, its tests and the package Coil-<version>-win32.zip) in
# build/win32. Installs what a fresh Debian machine lacks first (as root).
#
# With eight processors or more the four builds run at once, each starting a third of the
# processors' worth of jobs, and none while the load is above the processors' count: each one's last
# long compiles and links overlap the others' work. With fewer they would only crowd each other:
# they run in two chains, each with half the processors. Each build's output goes to
# build/<preset>.log, shown when it fails. Its steps of another kind are scripts of their own that
# it calls: installing what is missing (scripts/install-deps.sh), first; making the Wine prefixes
# of the Windows tests (scripts/wine-session.sh prefixes), meanwhile; and the sample and the host
# demo (scripts/demo.sh), last. With CI=true, warnings are errors (COIL_WERROR) and the host demo
# is skipped (COIL_NO_HOST).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

configure=()
if [ "${CI:-}" = true ]; then
  configure+=(-DCOIL_WERROR=ON)
  export COIL_NO_HOST="${COIL_NO_HOST:-1}"
fi
processors=$(nproc)
if [ "$processors" -ge 8 ]; then
  chains=(fuzz aarch64 native win32)
  ninja=(-j "$(( (processors + 2) / 3 + 1 ))" -- -l "$processors")
else
  chains=("fuzz aarch64" "native win32")
  ninja=(-j "$(( (processors + 3) / 2 ))")
fi

# build PRESET...: configures and builds each in turn, stopping at the first that fails.
build() {
  local preset start
  for preset in "$@"; do
    start=$SECONDS
    if ! { cmake --preset "$preset" "${configure[@]}" &&
           cmake --build --preset "$preset" "${ninja[@]}"; } >"build/$preset.log" 2>&1; then
      tail -n 60 "build/$preset.log" >&2
      echo "build: $preset FAILED (its whole output: build/$preset.log)" >&2
      return 1
    fi
    echo "build: $preset built in $((SECONDS - start)) s"
  done
}

mkdir -p build
scripts/wine-session.sh prefixes >build/wine-prefixes.log 2>&1 &
prefixes=$!
# The fuzz targets and the native suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# built by clang with libFuzzer (scripts/fuzz.sh runs the targets), the core for Arm, the native
# build and the Windows one.
builds=()
for chain in "${chains[@]}"; do
  # shellcheck disable=SC2086 # a chain is a list of presets
  build $chain &
  builds+=($!)
done
failed=0
for pid in "${builds[@]}"; do wait "$pid" || failed=1; done
wait "$prefixes" || { cat build/wine-prefixes.log >&2; failed=1; }
[ "$failed" = 0 ] || exit 1

# The sample of the command-line generator and the plug-in in a host.
scripts/demo.sh
