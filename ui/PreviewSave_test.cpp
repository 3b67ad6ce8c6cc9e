/*
 * Checks what a save from the preview offers and produces: the outputs in their order, the
 * suggested file name, the output picked from a typed name, and the warnings that come with the
 * file's bytes. Outputs are passed as rows of kOutputKinds, which RowOf looks up by command-line
 * option so that the tests do not depend on the table's order.
 */
#include "ui/PreviewSave.h"

#include <gtest/gtest.h>

#include "formats/OutputTable.h"

namespace coil {
namespace {

// An option that the table lacks gives kOutputCount, one past the last row, so the result must be
// checked before it is used as an index.
std::size_t RowOf(std::string_view option) {
  for (std::size_t row = 0; row < kOutputCount; ++row) {
    if (kOutputKinds[row].option == option) return row;
  }
  return kOutputCount;
}

TEST(PreviewSave, OffersTheMapAndTheMeshesEachByANameThatSaysWhatItHolds) {
  EXPECT_EQ(SaveOutputs(), (std::vector<std::size_t>{RowOf("--png"), RowOf("--obj"), RowOf("--stl"),
                                                     RowOf("--gltf"), RowOf("--dae")}));
  const TShownCoil coil{TCoilSettings{}, 0};
  // The grid adds no level to the name, while the other levels add theirs after the size.
  EXPECT_EQ(OfferedName(coil, TLevel::Grid, RowOf("--stl")), u"coil-32x32.stl");
  EXPECT_EQ(OfferedName(coil, TLevel::Medium, RowOf("--gltf")), u"coil-32x32-medium.glb");
  EXPECT_EQ(OfferedName(coil, TLevel::Physics, RowOf("--dae")), u"coil-32x32-physics.dae");
  // The map is the grid's whatever is shown.
  EXPECT_EQ(OfferedName(coil, TLevel::Low, RowOf("--png")), u"coil-32x32.png");
  // The size code alone decides the numbers in the name: code 6 gives 4x256 where code 0 gives
  // 32x32.
  EXPECT_EQ(OfferedName({TCoilSettings{}, 6}, TLevel::Lowest, RowOf("--obj")),
            u"coil-4x256-lowest.obj");
  // A record's size code outside 0..6 has the grid of code 0.
  EXPECT_EQ(OfferedName({TCoilSettings{}, -1}, TLevel::Grid, RowOf("--png")), u"coil-32x32.png");
}

// The name's own extension says what it is, whichever type the dialog had chosen.
TEST(PreviewSave, TakesTheOutputOfTheNamesExtensionElseTheChosenOne) {
  // The fallback row differs from the expected one here, so only the extension can give the
  // result.
  EXPECT_EQ(OutputOfName(u"coil.stl", RowOf("--png")), RowOf("--stl"));
  // The extension is matched without regard to case.
  EXPECT_EQ(OutputOfName(u"C:\\coils\\Coil.GLB", RowOf("--png")), RowOf("--gltf"));
  EXPECT_EQ(OutputOfName(u"coil.txt", RowOf("--dae")), RowOf("--dae"));
  EXPECT_EQ(OutputOfName(u"coil", RowOf("--obj")), RowOf("--obj"));
  EXPECT_EQ(OutputOfName(u"coil.bin", RowOf("--png")), RowOf("--png"));  // the grid: not offered
}

// The warnings that coilgen gives for the output, in the preview's words.
TEST(PreviewSave, WarnsOfWhatCoilgenWarnsOfForTheFile) {
  TCoilSettings overlapping;
  overlapping.TotalCoils = 18;
  overlapping.WidthTop = overlapping.WidthBottom = 100;
  EXPECT_EQ(SaveFile({overlapping, 0}, TLevel::Grid, {}, RowOf("--stl")).warnings,
            (std::vector<std::u16string>{
                u"The turns overlap, so the mesh passes through itself, which a printer cannot "
                u"make."}));
  // The same overlapping coil gives no warning as OBJ: the overlap matters to STL.
  EXPECT_EQ(SaveFile({overlapping, 0}, TLevel::Grid, {}, RowOf("--obj")).warnings.size(), 0u);
  TCoilSettings flat;
  flat.WidthTop = flat.WidthBottom = 0;
  // Zero widths leave the coil without volume. Which warning follows depends on the output and the
  // level: a level's mesh file tells of the sphere, the grid's mesh of the missing volume, and the
  // map of its small surface.
  EXPECT_EQ(SaveFile({flat, 0}, TLevel::Medium, {}, RowOf("--gltf")).warnings,
            (std::vector<std::u16string>{u"The viewer shows its sphere instead of the medium "
                                         u"level: the file holds that sphere."}));
  EXPECT_EQ(SaveFile({flat, 0}, TLevel::Grid, {}, RowOf("--dae")).warnings,
            (std::vector<std::u16string>{u"The coil encloses no volume, so its mesh is flat or "
                                         u"empty: a printer or a mesh upload cannot use it."}));
  EXPECT_EQ(SaveFile({flat, 0}, TLevel::Medium, {}, RowOf("--png")).warnings,
            (std::vector<std::u16string>{
                u"The sculpt map has too little surface: the viewer shows a sphere instead."}));
  EXPECT_TRUE(SaveFile({TCoilSettings{}, 0}, TLevel::Low, {}, RowOf("--stl")).warnings.empty());
}

}  // namespace
}  // namespace coil
