#include "inspect/CoilInspection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "coil/CoilGenerator.h"

namespace coil {
namespace {

// A coil generated into a record of its own and inspected.
TCoilReport Inspect(const TCoilSettings& settings, std::int32_t sizeCode,
                    const TInspectionRequest& request) {
  const auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings used = settings;
  GenerateCoil(*record, used, sizeCode);
  return InspectCoil({settings, sizeCode}, *record, request);
}

constexpr TInspectionRequest kEverything{true, true, true, true, TLevel::Grid, true};

TEST(InspectCoil, TheDefaultCoilHasItsHeightsMovedAndNoFault) {
  const TCoilReport report = Inspect(TCoilSettings{}, 0, kEverything);
  EXPECT_EQ(report.grid, (TGridSize{33, 33}));
  ASSERT_TRUE(report.topMoved && report.bottomMoved);
  EXPECT_EQ(report.topMoved->from, 0);
  EXPECT_EQ(report.topMoved->to, 20);
  EXPECT_EQ(report.bottomMoved->from, 255);
  EXPECT_EQ(report.bottomMoved->to, 235);
  EXPECT_EQ(report.used.ZPosTop, 20);
  EXPECT_TRUE(report.overlaps.empty());
  ASSERT_TRUE(report.fit && report.levels && report.mesh);
  EXPECT_FALSE(report.fit->Flattens());
  EXPECT_FALSE(report.ShownAsSphere());
  EXPECT_FALSE(report.HasFaults());
  EXPECT_EQ(report.AsLevel(), nullptr);
  // The default tube, 20 wide around a helix of 4 half turns, in the map's units (127 steps are
  // 127 / 255): about 0.25 around and 5.3 along.
  EXPECT_GT(report.levels->At(TLevel::High).area, 1.2);
  EXPECT_LT(report.levels->At(TLevel::High).area, 1.4);
}

TEST(InspectCoil, LooksOnlyAtWhatIsAsked) {
  TCoilSettings overlapping;
  overlapping.WidthTop = overlapping.WidthBottom = 127;
  const TCoilReport report = Inspect(overlapping, 0, TInspectionRequest{});
  EXPECT_TRUE(report.overlaps.empty());
  EXPECT_FALSE(report.fit || report.map || report.levels || report.mesh);
  EXPECT_TRUE(report.topMoved);  // the heights are always known
  EXPECT_FALSE(report.HasFaults());
  EXPECT_FALSE(Inspect(overlapping, 0, kEverything).overlaps.empty());
}

// Each fault that --check counts makes the report faulty on its own.
TEST(InspectCoil, CountsOverlapsFlatteningAndAMapThatTheViewerDoesNotShowAsFaults) {
  TCoilSettings overlapping;
  overlapping.TotalCoils = 18;
  overlapping.WidthTop = overlapping.WidthBottom = 100;
  TCoilSettings flattened;
  flattened.DiameterTop = 255;
  TCoilSettings flat;
  flat.WidthTop = flat.WidthBottom = 0;
  for (const TCoilSettings& settings : {overlapping, flattened, flat}) {
    const TCoilReport report = Inspect(settings, 0, kEverything);
    EXPECT_TRUE(report.HasFaults());
  }
  EXPECT_FALSE(Inspect(overlapping, 0, kEverything).overlaps.empty());
  EXPECT_TRUE(Inspect(flattened, 0, kEverything).fit->Flattens());
  // A tube of no width has no surface: the viewer shows its sphere. One end with a width has.
  const TCoilReport none = Inspect(flat, 0, kEverything);
  EXPECT_EQ(none.levels->At(TLevel::High).area, 0);
  EXPECT_TRUE(none.ShownAsSphere());
  TCoilSettings oneEnd = flat;
  oneEnd.WidthBottom = 20;
  EXPECT_FALSE(Inspect(oneEnd, 0, kEverything).ShownAsSphere());
}

// A warning is said of the outputs that the report was asked about: the overlaps of a mesh only,
// the map's of a map only, the level's of a level only.
TEST(InspectCoil, WarnsOfWhatTheOutputsAskedAboutHold) {
  TCoilSettings overlapping;
  overlapping.TotalCoils = 18;
  overlapping.WidthTop = overlapping.WidthBottom = 100;
  TInspectionRequest mesh;
  mesh.overlaps = mesh.mesh = true;
  TInspectionRequest map;
  map.overlaps = map.map = true;
  EXPECT_EQ(Inspect(overlapping, 0, mesh).Warnings(),
            (std::vector<TReportWarning>{TReportWarning::MeshMeetsItself}));
  EXPECT_EQ(Inspect(overlapping, 0, map).Warnings(),
            (std::vector<TReportWarning>{TReportWarning::MapFlattens}));

  TCoilSettings flat;
  flat.WidthTop = flat.WidthBottom = 0;
  TInspectionRequest level = mesh;
  level.as = TLevel::Medium;
  level.crossings = true;
  // The medium level of no width is the viewer's sphere, which the outputs hold: it encloses.
  EXPECT_EQ(Inspect(flat, 0, level).Warnings(),
            (std::vector<TReportWarning>{TReportWarning::LevelIsSphere}));
  EXPECT_EQ(Inspect(flat, 0, mesh).Warnings(),
            (std::vector<TReportWarning>{TReportWarning::MeshEmpty}));
  EXPECT_EQ(Inspect(flat, 0, map).Warnings(),
            (std::vector<TReportWarning>{TReportWarning::MapIsSphere}));
  TCoilSettings turns;
  turns.TotalCoils = 8;
  level.as = TLevel::Low;
  EXPECT_EQ(Inspect(turns, 0, level).Warnings(),
            (std::vector<TReportWarning>{TReportWarning::LevelMeetsItself}));
  EXPECT_TRUE(Inspect(TCoilSettings{}, 0, kEverything).Warnings().empty());
}

// The outputs' closed mesh is the mesh of the level that they are written from.
TEST(InspectCoil, BuildsTheMeshOfTheLevelAsked) {
  TInspectionRequest request;
  request.as = TLevel::Medium;
  request.mesh = true;
  const TCoilReport report = Inspect(TCoilSettings{}, 0, request);
  ASSERT_NE(report.AsLevel(), nullptr);
  EXPECT_EQ(report.AsLevel()->level, TLevel::Medium);
  EXPECT_EQ(report.AsLevel()->grid, (TGridSize{17, 17}));
  ASSERT_TRUE(report.mesh);
  // 16 x 16 cells of two triangles, the caps' fans of 16 each, rather than the grid's 32 x 32.
  EXPECT_EQ(report.mesh->triangles.size(), 2u * 16 * 14 + 2 * 16);
  request.as = TLevel::Grid;
  EXPECT_EQ(Inspect(TCoilSettings{}, 0, request).mesh->triangles.size(), 2u * 32 * 30 + 2 * 32);
}

// Made of the map's points, the grid's mesh has every coordinate where a channel stands for it.
TEST(InspectCoil, BuildsTheGridsMeshOfItsMapsPointsWhenAsked) {
  TInspectionRequest request;
  request.mesh = request.meshOfMap = true;
  const TCoilReport ofMap = Inspect(TCoilSettings{}, 0, request);
  request.meshOfMap = false;
  const TCoilReport ofGrid = Inspect(TCoilSettings{}, 0, request);
  ASSERT_TRUE(ofMap.mesh && ofGrid.mesh);
  EXPECT_EQ(ofMap.mesh->triangles.size(), ofGrid.mesh->triangles.size());
  bool moved = false;
  for (std::size_t i = 0; i < ofMap.mesh->positions.size(); ++i) {
    for (int c = 0; c < 3; ++c) {
      const float p = 127 * ofMap.mesh->positions[i][c] + 127;
      EXPECT_NEAR(p, std::round(p), 1e-4);
      EXPECT_NEAR(ofMap.mesh->positions[i][c], ofGrid.mesh->positions[i][c], 0.5 / 127 + 1e-6);
      moved = moved || ofMap.mesh->positions[i][c] != ofGrid.mesh->positions[i][c];
    }
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace coil
