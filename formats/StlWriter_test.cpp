#include "formats/StlWriter.h"

#include <gtest/gtest.h>

#include "testing/LittleEndian.h"
#include "testing/SmallCoilMesh.h"

namespace coil {
namespace {

TEST(FormatStl, WritesTheHeaderTheCountAndEachTriangleWithItsNormal) {
  const TCoilMesh mesh = SmallCoilMesh();
  const std::string stl = FormatStl(mesh, 2.0, "coilgen test");
  ASSERT_EQ(stl.size(), 84 + 50 * mesh.triangles.size());
  EXPECT_EQ(stl.substr(0, 80), "coilgen test" + std::string(68, ' '));
  EXPECT_EQ(LittleEndianUint32(stl, 80), mesh.triangles.size());
  const auto scaled = PlacedPositions(mesh, 2.0);
  for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
    const std::size_t at = 84 + 50 * i;
    const TMeshVector normal = FacetNormal(scaled, mesh.triangles[i]);
    for (int c = 0; c < 3; ++c) ASSERT_EQ(LittleEndianFloat(stl, at + 4 * c), normal[c]);
    for (int k = 0; k < 3; ++k) {
      const TMeshVector& p = scaled[mesh.triangles[i][k].position];
      for (int c = 0; c < 3; ++c) ASSERT_EQ(LittleEndianFloat(stl, at + 12 + 12 * k + 4 * c), p[c]);
    }
    ASSERT_EQ(stl.substr(at + 48, 2), std::string(2, '\0'));
  }
}

TEST(FormatStl, CutsALongHeaderAndWritesAnEmptyMesh) {
  const std::string stl = FormatStl({}, 1.0, std::string(100, 'x'));
  EXPECT_EQ(stl, std::string(80, 'x') + std::string(4, '\0'));
}

}  // namespace
}  // namespace coil
