/*
 * Takes the binary files apart again and compares their JSON and buffer with the mesh that went
 * in. Chunks checks the framing and hands both parts to the tests, which search the JSON as text
 * and read the buffer at byte offsets worked out from the vertex count. Those offsets rely on the
 * order of the views: positions, normals, texture coordinates, indices.
 */
#include "formats/GltfWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "testing/LittleEndian.h"
#include "testing/SmallCoilMesh.h"

namespace coil {
namespace {

// Both parts keep their padding; `bin` stays empty if the file has no binary chunk.
struct TGlb {
  std::string json;
  std::string bin;
};

// The chunks of a .glb, checking its header and framing on the way.
TGlb Chunks(const std::string& glb) {
  TGlb chunks;
  EXPECT_EQ(glb.substr(0, 4), "glTF");
  EXPECT_EQ(LittleEndianUint32(glb, 4), 2u);
  EXPECT_EQ(LittleEndianUint32(glb, 8), glb.size());
  // The header takes 12 bytes, then come the chunk's length at 12, its type at 16 and its data
  // from 20.
  const std::uint32_t jsonLength = LittleEndianUint32(glb, 12);
  EXPECT_EQ(glb.substr(16, 4), "JSON");
  EXPECT_EQ(jsonLength % 4, 0u);
  chunks.json = glb.substr(20, jsonLength);
  const std::size_t binAt = 20 + jsonLength;
  if (binAt < glb.size()) {
    // The explicit length 4 keeps the final zero byte, at which a plain C string would end.
    EXPECT_EQ(glb.substr(binAt + 4, 4), std::string("BIN\0", 4));
    chunks.bin = glb.substr(binAt + 8, LittleEndianUint32(glb, binAt));
    EXPECT_EQ(binAt + 8 + chunks.bin.size(), glb.size());
  }
  return chunks;
}

TEST(FormatGlb, HoldsEachDistinctCornerOnceWithTheBoundsOfThePositions) {
  const TCoilMesh mesh = SmallCoilMesh();
  const TGlb glb = Chunks(FormatGlb(mesh, 1.0, "coilgen test"));
  // The set merges corners equal in all three indices, which gives the vertex count independently
  // of the writer's map.
  std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> corners;
  for (const TMeshTriangle& t : mesh.triangles) {
    for (const TMeshCorner& c : t) corners.insert({c.position, c.normal, c.texCoord});
  }
  const std::size_t vertices = corners.size(), indices = 3 * mesh.triangles.size();
  // A vertex takes three, three and two floats, an index four bytes. The sum is a multiple of 4,
  // so no padding is added.
  EXPECT_EQ(glb.bin.size(), vertices * (12 + 12 + 8) + indices * 4);
  EXPECT_NE(glb.json.find("\"generator\":\"coilgen test\""), std::string::npos);
  // Ending the search at "min" picks the position accessor, the one that carries bounds.
  EXPECT_NE(glb.json.find("\"count\":" + std::to_string(vertices) + ",\"type\":\"VEC3\",\"min\""),
            std::string::npos);
  EXPECT_NE(glb.json.find("\"count\":" + std::to_string(indices) + ",\"type\":\"SCALAR\""),
            std::string::npos);
  // The first vertex is the first triangle's first corner, turned +Y up, with its normal; its
  // texture coordinate counts down from the top of the image.
  const TMeshCorner& first = mesh.triangles[0][0];
  const TMeshVector& p = mesh.positions[first.position];
  const TMeshVector& n = mesh.normals[first.normal];
  // Bytes 0, 4 and 8 hold x, z and -y. The comparison treats 0 and -0 as equal, so a y of 0 passes
  // as well.
  for (const auto& [at, expected] : {std::pair{0, p[0]}, {4, p[2]}, {8, -p[1]}}) {
    EXPECT_EQ(LittleEndianFloat(glb.bin, at), expected) << at;
  }
  for (const auto& [at, expected] : {std::pair{0, n[0]}, {4, n[2]}, {8, -n[1]}}) {
    EXPECT_EQ(LittleEndianFloat(glb.bin, vertices * 12 + at), expected) << at;
  }
  // Two views of 12 bytes a vertex come first, and 4 more bytes skip S.
  EXPECT_EQ(LittleEndianFloat(glb.bin, vertices * 24 + 4),
            1.0f - mesh.texCoords[first.texCoord][1]);
}

// glTF's +Y is up: the coil's z, and its y turned into -z; no coordinate becomes -0.
TEST(FormatGlb, WritesTheBoundsAsTheFloatsExactValuesInGltfsAxes) {
  TCoilMesh mesh;
  // Turned, the points are (0.1f, 0, 0), (0, 0, -1) and (0, 2, 0), which gives the bounds below.
  // The long decimal is 0.1f in double precision.
  mesh.positions = {{0.1f, 0, 0}, {0, 1, 0}, {0, 0, 2}};
  mesh.normals = {{1, 0, 0}};
  mesh.texCoords = {{0, 0}};
  mesh.triangles = {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}};
  const TGlb glb = Chunks(FormatGlb(mesh, 1.0, "t"));
  EXPECT_NE(glb.json.find("\"min\":[0,0,-1],\"max\":[0.10000000149011612,2,0]"), std::string::npos)
      << glb.json;
}

TEST(FormatGlb, OfAnEmptyMeshIsTheNodeAlone) {
  const TGlb glb = Chunks(FormatGlb({}, 1.0, "t"));
  EXPECT_TRUE(glb.bin.empty());
  EXPECT_EQ(glb.json.find("meshes"), std::string::npos);
  EXPECT_NE(glb.json.find("\"nodes\":[{\"name\":\"coil\"}]"), std::string::npos);
}

}  // namespace
}  // namespace coil
