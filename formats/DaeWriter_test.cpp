/*
 * Formats small meshes and searches the COLLADA text for the fragments that they must produce. The
 * first test works out its counts and indices from a shared sample mesh, the second compares
 * literal text.
 */
#include "formats/DaeWriter.h"

#include <gtest/gtest.h>

#include "testing/SmallCoilMesh.h"

namespace coil {
namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // Moving on by one character also counts overlapping matches.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(FormatDae, CountsEachListAndIndexesItsCornersInOrder) {
  const TCoilMesh mesh = SmallCoilMesh();
  const std::string dae = FormatDae(mesh, 1.0, "coilgen test");
  const auto count = [](std::size_t n) { return "count=\"" + std::to_string(n) + "\""; };
  // A single match requires the three products to differ from each other and from the accessor and
  // triangle counts. The closing quote keeps 9 from matching 90.
  EXPECT_EQ(Occurrences(dae, count(mesh.positions.size() * 3)), 1u);
  EXPECT_EQ(Occurrences(dae, count(mesh.normals.size() * 3)), 1u);
  EXPECT_EQ(Occurrences(dae, count(mesh.texCoords.size() * 2)), 1u);
  EXPECT_NE(dae.find("<triangles material=\"coil-material\" " + count(mesh.triangles.size())),
            std::string::npos);
  const TMeshTriangle& t = mesh.triangles[0];
  std::string first = "<p>\n";
  for (int k = 0; k < 3; ++k) {
    if (k) first += ' ';
    for (const std::uint32_t index : {t[k].position, t[k].normal, t[k].texCoord}) {
      first += std::to_string(index);
      first += ' ';
    }
    // Drops the space after the corner's last index, since the next corner adds its own.
    first.pop_back();
  }
  EXPECT_NE(dae.find(first + "\n"), std::string::npos);
  EXPECT_NE(dae.find("<up_axis>Z_UP</up_axis>"), std::string::npos);
  EXPECT_NE(dae.find("<authoring_tool>coilgen test</authoring_tool>"), std::string::npos);
}

TEST(FormatDae, WritesTheScaledPositionsInTheirShortestExactForm) {
  TCoilMesh mesh;
  // 0.1f times 10 rounds to the float 1, hence "1"; three points make count 9.
  mesh.positions = {{0.1f, -2, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::string dae = FormatDae(mesh, 10.0, "t");
  EXPECT_NE(dae.find("-array\" count=\"9\">\n1 -20 0\n0 10 0\n0 0 10</float_array>"),
            std::string::npos)
      << dae;
}

}  // namespace
}  // namespace coil
