#include "coil/CoilParameters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace coil {
namespace {

// The ranges that the dialog allows, and the defaults, as the parameter table of the coil gives
// them.
TEST(CoilParameters, RangesAndDefaults) {
  const struct {
    std::int32_t TCoilSettings::*member;
    std::int32_t min, max, defaultValue;
  } expected[] = {
      {&TCoilSettings::TotalCoils, 1, 18, 4},       {&TCoilSettings::WidthTop, 0, 127, 20},
      {&TCoilSettings::WidthBottom, 0, 127, 20},    {&TCoilSettings::ZPosTop, 0, 255, 0},
      {&TCoilSettings::ZPosBottom, 0, 255, 255},    {&TCoilSettings::DiameterTop, 1, 255, 214},
      {&TCoilSettings::DiameterBottom, 1, 255, 214}};
  ASSERT_EQ(NumberParameters().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TCoilParameter& p = NumberParameters()[i];
    SCOPED_TRACE(std::string(p.name));
    EXPECT_EQ(p.kind, TParameterKind::Number);
    EXPECT_EQ(p.Integer(), expected[i].member);
    EXPECT_EQ(&CoilParameter(p.member), &p);
    EXPECT_EQ(p.min, expected[i].min);
    EXPECT_EQ(p.Max(0), expected[i].max);
    EXPECT_EQ(p.Default(), expected[i].defaultValue);
    EXPECT_FALSE(p.unit.empty());
    EXPECT_FALSE(p.meaning.empty());
  }
}

// Every parameter once, the registry's names in the registry's order, each with an option of
// its own and its default.
TEST(CoilParameters, NameEachParameterOnceForTheRegistryAndTheCommandLine) {
  const struct {
    TSettingsMember member;
    std::u16string_view storedName;
    std::string_view option;
    std::int32_t defaultValue;
  } expected[] = {{&TCoilSettings::TotalCoils, u"TotalCoils", "--half-turns", 4},
                  {&TCoilSettings::WidthTop, u"Width Top", "--width-top", 20},
                  {&TCoilSettings::WidthBottom, u"Width Bottom", "--width-bottom", 20},
                  {&TCoilSettings::ZPosTop, u"Z-Pos Top", "--z-top", 0},
                  {&TCoilSettings::ZPosBottom, u"Z-Pos Bottom", "--z-bottom", 255},
                  {&TCoilSettings::DiameterTop, u"Diameter Top", "--diameter-top", 214},
                  {&TCoilSettings::DiameterBottom, u"Diameter Bottom", "--diameter-bottom", 214},
                  {&TCoilSettings::Clockwize, u"Clockwize", "--anticlockwise", 1},
                  {&TCoilSettings::Shape, u"Shape", "--shape", 0},
                  {&TCoilSettings::ShapeRotated, u"Shape Rotated", "--rotated", 0},
                  {&TCoilSettings::ShapeCrystallized, u"Shape Crystallized", "--crystallized", 0}};
  ASSERT_EQ(kCoilParameters.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TCoilParameter& p = kCoilParameters[i];
    SCOPED_TRACE(std::string(p.name));
    EXPECT_EQ(p.member, expected[i].member);
    EXPECT_EQ(&CoilParameter(p.member), &p);
    EXPECT_EQ(p.storedName, expected[i].storedName);
    // A choice without an option of its own is given by its other choice's flag.
    EXPECT_EQ(p.option.empty() ? p.choices.back().flag : p.option, expected[i].option);
    EXPECT_EQ(p.Default(), expected[i].defaultValue);
    EXPECT_EQ(p.kind == TParameterKind::Number, i < NumberParameters().size());  // first
  }
}

TEST(CoilParameters, OnlyTheHalfTurnsDependOnTheGrid) {
  // The largest half-turn count of each size code; an unknown code has the limit of code 0.
  const struct {
    std::int32_t code, maxHalfTurns;
  } sizes[] = {{-1, 18}, {0, 18}, {1, 8}, {2, 2}, {3, 1}, {4, 40}, {5, 82}, {6, 168}, {7, 18}};
  for (const auto& size : sizes) {
    EXPECT_EQ(CoilParameter(&TCoilSettings::TotalCoils).Max(size.code), size.maxHalfTurns)
        << size.code;
    EXPECT_EQ(CoilParameter(&TCoilSettings::WidthTop).Max(size.code), 127) << size.code;
  }
}

// A choice is found by its value, and a value that no choice has is the default's.
TEST(CoilParameters, ChoicesByValue) {
  const TCoilParameter& shape = CoilParameter(&TCoilSettings::Shape);
  const TCoilParameter& direction = CoilParameter(&TCoilSettings::Clockwize);
  EXPECT_EQ(shape.ChoiceOf(4).name, "hexagon");
  EXPECT_EQ(shape.ChoiceOf(-1).name, "circle");  // the list had no selection
  EXPECT_EQ(shape.ChoiceOf(9).name, "circle");
  EXPECT_EQ(direction.ChoiceOf(-1).name, "anticlockwise");
  EXPECT_EQ(direction.ChoiceOf(0).name, "clockwise");
  EXPECT_THROW(CoilParameter(&TCoilSettings::WidthTop).ChoiceOf(0), std::invalid_argument);
}

// The summary words every parameter in its item: the half turns as turns, each end's numbers as
// one span, the polygon's options only for a polygon.
TEST(CoilParameters, SummaryItemsWordTheCoil) {
  EXPECT_EQ(SummaryItems(TCoilSettings{}),
            (std::vector<std::string>{"2 turns clockwise", "circle", "width 20", "z 0 to 255",
                                      "diameter 214"}));
  TCoilSettings polygon;
  polygon.TotalCoils = 7;
  polygon.Clockwize = -1;
  polygon.Shape = 5;
  polygon.ShapeCrystallized = true;
  polygon.WidthBottom = 40;
  polygon.DiameterTop = 100;
  EXPECT_EQ(SummaryItems(polygon),
            (std::vector<std::string>{"3.5 turns anticlockwise", "heptagon crystallized",
                                      "width 20 to 40", "z 0 to 255", "diameter 100 to 214"}));
  TCoilSettings circle;
  circle.ShapeRotated = circle.ShapeCrystallized = true;
  EXPECT_EQ(SummaryItems(circle)[1], "circle");
}

TEST(CoilParameters, SizeLabelsAreCellsAroundByCellsAlong) {
  const char* labels[] = {"32x32", "64x16", "128x8", "256x4", "16x64", "8x128", "4x256"};
  for (std::int32_t code = 0; code < kSizeCodeCount; ++code)
    EXPECT_EQ(SizeLabel(code), labels[code]);
  EXPECT_EQ(SizeLabel(-1), "32x32");  // an unknown code has the grid of code 0
}

}  // namespace
}  // namespace coil
