#!/usr/bin/env bash
# Runs each fuzz target of build/fuzz for a fixed time (COIL_FUZZ_SECONDS, 20 by default) from its
# seed corpus in fuzz/corpus/<target>, as many at once as there are processors. The inputs that it
# finds go to build/fuzz/runs/<target>/corpus, never into the repository. A failure prints the
# target's log and where its input is; copy that file into fuzz/regressions/<target>/, and the
# native suite replays it from then on. A run may take a few seconds: coilgen's --check of the
# thickest coils spends the whole of each level's work, some twenty times slower under the
# sanitizers; what runs past a minute hangs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/sanitizer-env.sh

seconds="${COIL_FUZZ_SECONDS:-20}"
runs=build/fuzz/runs

fuzz_one() {
  local fuzzer="$1" target
  target="$(basename "$fuzzer" _fuzzer)"
  local dir="$runs/$target"
  rm -rf "$dir/findings"
  mkdir -p "$dir/corpus" "$dir/findings"
  if "$fuzzer" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -max_len=1024 \
      -print_final_stats=1 -artifact_prefix="$dir/findings/" \
      "$dir/corpus" "fuzz/corpus/$target" >"$dir/log" 2>&1; then
    local count
    count="$(grep -o 'number_of_executed_units: [0-9]*' "$dir/log" | grep -o '[0-9]*$')"
    echo "fuzz: $target: $count runs in $seconds s, no finding"
  else
    tail -n 60 "$dir/log" >&2
    echo "fuzz: $target FAILED; its input: $(ls "$dir"/findings/* 2>/dev/null | tr '\n' ' ')" >&2
    echo "fuzz: copy it into fuzz/regressions/$target/ and mend the fault" >&2
    return 1
  fi
}

fuzzers=(build/fuzz/fuzz/*_fuzzer)
if [ ! -x "${fuzzers[0]}" ]; then
  echo "fuzz: no fuzz targets in build/fuzz; run scripts/build.sh" >&2
  exit 1
fi
jobs="$(nproc)"
failed=0
running=0
for fuzzer in "${fuzzers[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$fuzzer" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
