// The table of mesh coils and what their files must hold.
#include "testing/coilgen/MeshCoils.h"

#include <memory>
#include <variant>

#include "coil/CoilGenerator.h"
#include "sculptmap/MapConsumers.h"
#include "sculptmap/SculptMap.h"
#include "tools/coilgen/Options.h"

namespace coil {
namespace {

double Tet(const float* a, const float* b, const float* c) {
  const double ax = a[0], ay = a[1], az = a[2], bx = b[0], by = b[1], bz = b[2];
  const double cx = c[0], cy = c[1], cz = c[2];
  return (ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx)) / 6;
}

// The volume of the cells of points CP, each cell's two halvings averaged.
double HalvingsVolume(const TControlPoints& CP, const TGridSize& grid) {
  double volume = 0;
  for (std::int32_t u = 0; u + 1 < grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v + 1 < grid.RowCount; ++v) {
      const float* p0 = CP[u][v];
      const float* p1 = CP[u + 1][v];
      const float* p2 = CP[u + 1][v + 1];
      const float* p3 = CP[u][v + 1];
      volume += (Tet(p0, p1, p2) + Tet(p0, p2, p3) + Tet(p0, p1, p3) + Tet(p1, p2, p3)) / 2;
    }
  }
  return volume;
}

}  // namespace

const std::vector<TMeshCoil>& MeshCoils() {
  static const std::vector<TMeshCoil> coils{
      {"defaults", {}},
      {"triangle_64x16_anticlockwise",
       {"--size", "64x16", "--shape", "triangle", "--anticlockwise"}},
      {"square_128x8_rotated",
       {"--size", "128x8", "--shape", "square", "--rotated", "--half-turns", "2"}},
      {"triangle_128x8_crystallized",
       {"--size", "128x8", "--shape", "triangle", "--crystallized", "--anticlockwise",
        "--half-turns", "2"}},
      {"one_ring_256x4", {"--size", "256x4"}},
      {"pentagon_16x64_crystallized",
       {"--size", "16x64", "--shape", "pentagon", "--crystallized", "--half-turns", "20"}},
      {"hexagon_8x128_rotated_crystallized_anticlockwise",
       {"--size", "8x128", "--shape", "hexagon", "--rotated", "--crystallized", "--anticlockwise",
        "--half-turns", "60"}},
      {"octagon_4x256", {"--size", "4x256", "--shape", "octagon", "--half-turns", "100"}},
      {"heptagon_crystallized_tapering",
       {"--shape", "heptagon", "--crystallized", "--width-top", "60", "--width-bottom", "10"}},
      {"octagon_64x16_rotated_crystallized",
       {"--size", "64x16", "--shape", "octagon", "--rotated", "--crystallized"}},
      {"square_pointed_top", {"--shape", "square", "--width-top", "0", "--half-turns", "6"}},
      {"hexagon", {"--shape", "hexagon"}},
      {"no_width", {"--width-top", "0", "--width-bottom", "0"}},
      {"scaled", {"--scale", "21.617"}},
      {"printed_40_mm_tall", {"--shape", "octagon", "--height", "40"}},
      // What the consumers build of the map: smooth as the viewer shades it, or the physics shape.
      {"viewers_medium_level", {"--as", "medium", "--width-top", "40"}},
      {"physics_shape_64x16", {"--size", "64x16", "--as", "physics"}},
  };
  return coils;
}

std::string MeshFile(const TScratchDir& dir, const TMeshCoil& coil, const std::string& format) {
  return dir.File(coil.name + "." + (format == "gltf" ? "glb" : format));
}

TMeshExpectation ExpectedMesh(const TMeshCoil& coil) {
  std::vector<std::string_view> args(coil.args.begin(), coil.args.end());
  args.push_back("--check");
  TCoilgenOptions options = ParseOptions(args);
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, options.settings, options.sizeCode);
  const TGridSize grid = GridSizeForCode(options.sizeCode);
  double volume = HalvingsVolume(record->CP, grid);
  TCoilMesh mesh = BuildCoilMesh(*record, options.settings);
  if (options.as != TLevel::Grid) {
    // The consumer's points as the grid, smooth all round, or by the viewer's normals.
    TConsumerMeshes levels;
    BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, levels, false);
    const TLevelMesh& level = levels.At(options.as);
    mesh = InfoOf(options.as).physics ? BuildCoilMesh(level.CP(), level.grid, TProfileSides{})
                                      : BuildCoilMesh(level.CP(), level.grid, level.normals);
    volume = HalvingsVolume(level.CP(), level.grid);
  }
  const double height = MeshHeight(mesh);
  const double s = options.height && height > 0 ? *options.height / height : options.scale;
  return {std::move(mesh), s, volume * s * s * s};
}

}  // namespace coil
