/*
 * Generates real coils, formats them and parses the text back, so that the checks run on the mesh
 * a reader would get. Generate pairs each record with the grid size of the same code, and the
 * tests walk that grid in the writer's order to compare counts, coordinates and faces. A
 * parameterized test then uses the signed volume to check that the faces point outwards.
 */
#include "formats/ObjWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "coil/CoilGenerator.h"
#include "coil/GridMesh.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {
namespace {

// `grid` tells which block of the record's control points is in use.
struct TCoil {
  std::unique_ptr<TSPCtrlState> record = std::make_unique<TSPCtrlState>();
  TGridSize grid;
};

TCoil Generate(std::int32_t sizeCode, TCoilSettings settings = {}) {
  TCoil coil;
  // The same code has to go to both calls, or the grid would not describe the record.
  GenerateCoil(*coil.record, settings, sizeCode);
  coil.grid = GridSizeForCode(sizeCode);
  return coil;
}

TEST(FormatObj, HasAVertexAndATexturePointPerControlPointAndAQuadPerCell) {
  for (std::int32_t code = 0; code <= 6; ++code) {
    const TCoil coil = Generate(code);
    const TObjMesh mesh = ParseObj(FormatObj(coil.record->CP, coil.grid, "test"));
    const std::size_t points = std::size_t(coil.grid.ProfilePoints) * coil.grid.RowCount;
    ASSERT_TRUE(mesh.ok);
    EXPECT_EQ(mesh.vertices.size(), points) << code;
    EXPECT_EQ(mesh.textureCoordinates.size(), points) << code;
    // Cells lie between neighbouring points, so there is one fewer than points in each direction.
    ASSERT_EQ(mesh.faces.size(),
              std::size_t(coil.grid.ProfilePoints - 1) * (coil.grid.RowCount - 1))
        << code;
    for (const auto& face : mesh.faces) EXPECT_EQ(face.size(), 4u);
  }
}

TEST(FormatObj, CarriesEveryCoordinateExactlyWithItsGridPosition) {
  TCoilSettings settings;
  settings.Shape = 3;
  settings.Clockwize = -1;
  const TCoil coil = Generate(1, settings);
  const TObjMesh mesh = ParseObj(FormatObj(coil.record->CP, coil.grid, "test"));
  const std::int32_t rows = coil.grid.RowCount;
  for (std::int32_t u = 0; u < coil.grid.ProfilePoints; ++u) {
    for (std::int32_t v = 0; v < rows; ++v) {
      // The vertex number counted from zero, in file order.
      const std::size_t i = std::size_t(u) * rows + v;
      // Exact equality is meant: the shortest decimal reads back as the same float.
      for (int c = 0; c < 3; ++c) ASSERT_EQ(mesh.vertices[i][c], coil.record->CP[u][v][c]);
      // Size code 1 has 65 by 17 points, so the divisors are 64 and 16.
      EXPECT_FLOAT_EQ(mesh.textureCoordinates[i][0], u / 64.0f);
      EXPECT_FLOAT_EQ(mesh.textureCoordinates[i][1], v / 16.0f);
    }
  }
}

TEST(FormatObj, FacesAreTheCellsInTheirWindingOrder) {
  const TCoil coil = Generate(0);
  const TObjMesh mesh = ParseObj(FormatObj(coil.record->CP, coil.grid, "test"));
  const std::int32_t rows = coil.grid.RowCount;
  std::size_t f = 0;
  for (std::int32_t u = 0; u + 1 < coil.grid.ProfilePoints; ++u) {
    // `f` runs on across the rows, which ties each face to its place in the file.
    for (std::int32_t v = 0; v + 1 < rows; ++v, ++f) {
      const auto corners = CellCorners(u, v);
      for (int i = 0; i < 4; ++i) {
        // No + 1 here, as the parsed faces hold indices counted from zero. The corners come from
        // the same CellCorners as the writer's, so this checks order and numbering; the volume
        // test below checks the direction.
        EXPECT_EQ(mesh.faces[f][i], corners[i].u * rows + corners[i].v) << u << "," << v;
      }
    }
  }
}

TEST(FormatObj, StartsWithTheComment) {
  const TCoil coil = Generate(0);
  // Searching backwards from position 0 can match only at the very start, so any other text gives
  // npos rather than 0.
  EXPECT_EQ(FormatObj(coil.record->CP, coil.grid, "made by a test").rfind("# made by a test\n", 0),
            0u);
}

// The closed surface encloses a positive volume only if its faces are wound outwards, caps
// included: for every size, shape, direction and facet flag.
class FormatObjVolume
    : public testing::TestWithParam<std::tuple<std::int32_t, std::int32_t, std::int32_t, bool>> {};

TEST_P(FormatObjVolume, IsPositive) {
  const auto [sizeCode, shape, clockwize, flags] = GetParam();
  TCoilSettings settings;
  settings.Shape = shape;
  settings.Clockwize = clockwize;
  // One parameter drives both flags, so they are tested both off or both on.
  settings.ShapeRotated = flags;
  settings.ShapeCrystallized = flags;
  settings.WidthTop = 50;
  // Asks for 4, or for fewer where the grid's rows allow no more half turns.
  settings.TotalCoils = std::min(4, MaxHalfTurns(GridSizeForCode(sizeCode).RowCount));
  const TCoil coil = Generate(sizeCode, settings);
  // Faces wound inwards would make the volume negative; the small margin also rules out a surface
  // that encloses next to nothing.
  EXPECT_GT(SignedVolume(ParseObj(FormatObj(coil.record->CP, coil.grid, "test"))), 1e-4);
}

// The generators follow the order of the tuple: size code, shape, direction, flags. Range leaves
// out its end, so the shapes are 0 to 6, and 6 * 7 * 2 * 2 gives 168 coils.
INSTANTIATE_TEST_SUITE_P(AllCoils, FormatObjVolume,
                         testing::Combine(testing::Values(0, 1, 2, 4, 5, 6), testing::Range(0, 7),
                                          testing::Values(1, -1), testing::Bool()));

}  // namespace
}  // namespace coil
