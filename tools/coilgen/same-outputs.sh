#!/usr/bin/env bash
# Runs coilgen.exe (under Wine) and the native coilgen with the same command lines and checks that
# every file they write is the same bytes: the meshes, the OBJ, the grid, and the sculpt map and
# the preview, whose PNGs one encoder writes on both.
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
  "--shape pentagon --crystallized --height 40"
  "--size 256x4 --shape square --scale 0.001"
  "--size 4x256 --shape octagon --half-turns 100 --scale 1000000"
)
failed=0
for i in "${!cases[@]}"; do
  files=("$i.stl" "$i.glb" "$i.dae" "$i.obj" "$i.bin" "$i.png" "$i-preview.png")
  outputs="--stl $i.stl --gltf $i.glb --dae $i.dae --obj $i.obj --grid $i.bin --png $i.png"
  outputs+=" --preview $i-preview.png --preview-size 160x120"
  # shellcheck disable=SC2086 # the cases are lists of words
  (cd "$work/windows" && "$wine_run" "$exe" ${cases[$i]} $outputs 2>/dev/null) || true
  # shellcheck disable=SC2086
  (cd "$work/linux" && "$native" ${cases[$i]} $outputs 2>/dev/null) || true
  for file in "${files[@]}"; do
    if [ ! -s "$work/linux/$file" ] || ! cmp "$work/linux/$file" "$work/windows/$file"; then
      echo "same-outputs: $file of 'coilgen ${cases[$i]}' differs between Linux and Windows" >&2
      failed=1
    fi
  done
done
[ "$failed" = 0 ] && echo "same-outputs: ${#cases[@]} command lines, the same bytes on both systems"
exit "$failed"
