#!/usr/bin/env bash
# Draws the README's pictures of coilgen's output for the default coil: its sculpt map, enlarged
# five times pixel for pixel so that its layout shows, and its preview at the same height; what
# the viewer draws of its map at each of its four levels of detail and the physics shape, side by
# side (--as ... --preview); and the closed mesh of a coil of twice the default width, as a 3D
# tool shows it; and a hexagonal coil's glTF as Blender imports and renders it
# (scripts/blender-picture.py).
# Needs scripts/build.sh (or the native build) first.
set -euo pipefail
cd "$(dirname "$0")/.."
coilgen="${COIL_BUILD:-build/native}/tools/coilgen/coilgen"
[ -x "$coilgen" ] || { echo "coilgen-pictures: no $coilgen; run scripts/build.sh" >&2; exit 1; }

"$coilgen" --png - | convert png:- -sample 500% -strip docs/coilgen-map.png
"$coilgen" --preview docs/coilgen-preview.png --preview-size 427x320
levels=()
for level in high medium low lowest physics; do
  "$coilgen" --as "$level" --preview - --preview-size 240x300 |
    convert png:- -background '#f2f3f5' -fill '#333333' -pointsize 16 label:"$level" \
      -gravity center -append "build/coilgen-$level.png"
  levels+=("build/coilgen-$level.png")
done
convert "${levels[@]}" +append -depth 8 -strip docs/coilgen-levels.png
"$(dirname "$coilgen")/mesh_picture" docs/coilgen-mesh.png --width-top 40 --width-bottom 40
"$coilgen" --size 16x64 --half-turns 8 --shape hexagon --rotated --width-top 30 \
  --width-bottom 30 --gltf build/blender-picture.glb
# Blender takes the first python3 on PATH, which must be Debian's, with numpy.
PATH=/usr/bin:/bin blender -b --factory-startup --python scripts/blender-picture.py -- \
  build/blender-picture.glb build/blender-picture.png >build/blender-picture.log 2>&1 ||
  { cat build/blender-picture.log >&2; exit 1; }
convert build/blender-picture.png -strip -colors 256 docs/coilgen-blender.png
