#include "mesh/MeshPicture.h"

#include <gtest/gtest.h>

#include "testing/SmallCoilMesh.h"

namespace coil {
namespace {

// The pixels of the picture that are not the background of the empty picture.
std::size_t DrawnPixels(const TImage& picture, const TImage& empty) {
  std::size_t drawn = 0;
  for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
    drawn += !std::equal(&picture.rgb[i], &picture.rgb[i] + 3, &empty.rgb[i]);
  }
  return drawn;
}

TEST(RenderMeshPicture, DrawsTheFacesThatTheEyeSeesWithinTheMargin) {
  const TImage empty = RenderMeshPicture({}, 160, 120);
  const TImage picture = RenderMeshPicture(SmallCoilMesh(0), 160, 120);
  ASSERT_EQ(picture.rgb.size(), empty.rgb.size());
  EXPECT_GT(DrawnPixels(picture, empty), 160u * 120 / 10);
  // The margin stays clear.
  for (std::int32_t x = 0; x < 160; ++x) {
    EXPECT_TRUE(std::equal(picture.Pixel(x, 0), picture.Pixel(x, 0) + 3, empty.Pixel(x, 0)));
  }
  // The faces facing away are culled: with every triangle turned round, the eye sees the
  // inside of the far walls, a different picture.
  TCoilMesh inside = SmallCoilMesh(0);
  for (TMeshTriangle& t : inside.triangles) std::swap(t[1], t[2]);
  EXPECT_NE(RenderMeshPicture(inside, 160, 120).rgb, picture.rgb);
}

}  // namespace
}  // namespace coil
