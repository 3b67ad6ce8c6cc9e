#include "formats/OutputTable.h"

#include <gtest/gtest.h>

#include <memory>

#include "coil/CoilGenerator.h"

namespace coil {
namespace {

// On a prim, a mesh point at the coordinate that channel p stands for goes where the viewer puts
// that channel, (p / 255 - 0.5) times the prim's side, in metres, or in millimetres.
TEST(MeshPlacement, PutsTheMapsPointsWhereTheViewerPutsThemOnThePrim) {
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  const TCoilMesh mesh;
  TOutputCoil coil{settings, 0, *record, GridSizeForCode(0)};
  coil.mesh = &mesh;
  coil.meshSize.prim = {2.0, 0.5, 10.0};
  const TMeshPlacement metres = MeshPlacement(coil, false);
  const TMeshPlacement millimetres = MeshPlacement(coil, true);
  for (const int p : {0, 1, 127, 128, 254, 255}) {
    const double c = (p - 127) / 127.0;
    for (int k = 0; k < 3; ++k) {
      const double side = (*coil.meshSize.prim)[k];
      EXPECT_NEAR(c * metres.scale[k] + metres.offset[k], (p / 255.0 - 0.5) * side, 1e-12);
      EXPECT_NEAR(c * millimetres.scale[k] + millimetres.offset[k], 1000 * (p / 255.0 - 0.5) * side,
                  1e-9);
    }
  }
  coil.meshSize = {2.5, std::nullopt, std::nullopt};
  EXPECT_EQ(MeshPlacement(coil, true).scale, (std::array<double, 3>{2.5, 2.5, 2.5}));
}

TEST(OutputOptions, NameTheOutputsOfASource) {
  EXPECT_EQ(OutputOptions(TOutputSource::Mesh), "--stl, --gltf and --dae");
  EXPECT_EQ(OutputOptions(TOutputSource::Map), "--png");
}

}  // namespace
}  // namespace coil
