// The preview's Save writes what coilgen writes: for the coil that the dialog shows, the level
// that the preview shows (--as) and the prim's size that it is set to (--prim-size), every output
// that it offers is byte for byte coilgen's file.
#include "ui/PreviewSave.h"

#include <gtest/gtest.h>

#include <charconv>

#include "coil/CoilParameters.h"
#include "formats/OutputTable.h"
#include "testing/CoilgenCommand.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {
namespace {

std::string Number(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The words of coilgen's options for the coil, the level and the prim.
std::vector<std::string> Arguments(const TShownCoil& coil, TLevel level, const TPrimScale& prim) {
  std::vector<std::string> words = CoilArgumentWords(coil.settings, coil.sizeCode);
  words.insert(words.end(), {"--as", std::string(InfoOf(level).name), "--prim-size",
                             Number(prim.x) + "," + Number(prim.y) + "," + Number(prim.z)});
  return words;
}

TEST(PreviewSave, WritesWhatCoilgenWritesForEveryOutputItOffers) {
  TCoilSettings hexagon;
  hexagon.Shape = 4;
  hexagon.ShapeRotated = true;
  hexagon.Clockwize = -1;
  hexagon.TotalCoils = 7;
  hexagon.WidthBottom = 35;
  TCoilSettings flat;
  flat.WidthTop = flat.WidthBottom = 0;
  const struct {
    TShownCoil coil;
    TLevel level;
    TPrimScale prim;
  } cases[] = {
      {{TCoilSettings{}, 0}, TLevel::Grid, {1, 1, 1}},
      {{hexagon, 4}, TLevel::Medium, {0.5, 0.5, 2}},
      {{hexagon, 1}, TLevel::Physics, {3, 3, 3}},
      {{TCoilSettings{}, 6}, TLevel::Lowest, {10, 2, 0.25}},
      {{flat, 0}, TLevel::Low, {1, 1, 1}},
  };
  TScratchDir dir;
  for (const auto& c : cases) {
    for (const std::size_t row : SaveOutputs()) {
      const TOutputKind& kind = kOutputKinds[row];
      std::vector<std::string> args = Arguments(c.coil, c.level, c.prim);
      const std::string file = dir.File("coil" + std::string(kind.extension));
      args.insert(args.end(), {std::string(kind.option), file});
      ASSERT_EQ(Coilgen(args).status, 0) << args.back();
      EXPECT_TRUE(ReadFile(file) == SaveFile(c.coil, c.level, c.prim, row).bytes)
          << kind.option << " of " << CoilArguments(c.coil.settings, c.coil.sizeCode) << " at "
          << InfoOf(c.level).name;
    }
  }
}

}  // namespace
}  // namespace coil
