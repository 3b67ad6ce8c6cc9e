#!/usr/bin/env bash
# Runs coilgen.exe (under Wine) and the native coilgen with the same command lines and checks that
# their mesh, OBJ and grid files are the same bytes. The PNGs are not compared: WIC and libpng
# encode the same pixels differently, which their own tests check.
# Usage: same-outputs.sh WINE-RUN COILGEN.EXE NATIVE-COILGEN
set -euo pipefail
wine_run=$(realpath "$1") exe=$(realpath "$2") native=$(realpath -m "$3")
if [ ! -x "$native" ]; then
  echo "same-outputs: no native coilgen at $native: build build/native first (scripts/build.sh)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/windows" "$work/linux"

cases=(
  ""
  "--size 8x128 --shape hexagon --rotated --crystallized --anticlockwise --half-turns 60"
  "--size 64x16 --shape triangle --width-top 0 --scale 21.617"
  "--size 256x4 --shape square --scale 0.001"
  "--size 4x256 --shape octagon --half-turns 100 --scale 1000000"
)
failed=0
for i in "${!cases[@]}"; do
  outputs="--stl $i.stl --gltf $i.glb --dae $i.dae --obj $i.obj --grid $i.bin"
  # shellcheck disable=SC2086 # the cases are lists of words
  (cd "$work/windows" && "$wine_run" "$exe" ${cases[$i]} $outputs 2>/dev/null) || true
  # shellcheck disable=SC2086
  (cd "$work/linux" && "$native" ${cases[$i]} $outputs 2>/dev/null) || true
  for file in "$i.stl" "$i.glb" "$i.dae" "$i.obj" "$i.bin"; do
    if [ ! -s "$work/linux/$file" ] || ! cmp "$work/linux/$file" "$work/windows/$file"; then
      echo "same-outputs: $file of 'coilgen ${cases[$i]}' differs between Linux and Windows" >&2
      failed=1
    fi
  done
done
[ "$failed" = 0 ] && echo "same-outputs: ${#cases[@]} command lines, the same bytes on both systems"
exit "$failed"
