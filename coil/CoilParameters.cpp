#include "coil/CoilParameters.h"

#include <stdexcept>

namespace coil {
namespace {

constexpr std::string_view kSteps = "steps of 1/127";
constexpr std::string_view kHeightSteps = "steps of 1/127 from z = -1 (0) to z = 128/127 (255)";

using enum TParameterInput;

}  // namespace

// name, member, input, min, max, maxBySize, unit, meaning, stored name, option, dialog row and
// label.
const std::array<TCoilParameter, 11> kCoilParameters{{
    {"TotalCoils", &TCoilSettings::TotalCoils, Number, 1, 0, true, "half turns",
     "half turns of the helix", u"TotalCoils", "--half-turns", 1, u"total coils: "},
    {"WidthTop", &TCoilSettings::WidthTop, Number, 0, 127, false, kSteps,
     "full width of the tube at the top end (row 0)", u"Width Top", "--width-top", 2, u"top: "},
    {"WidthBottom", &TCoilSettings::WidthBottom, Number, 0, 127, false, kSteps,
     "full width of the tube at the bottom end (last row)", u"Width Bottom", "--width-bottom", 3,
     u"bottom: "},
    {"ZPosTop", &TCoilSettings::ZPosTop, Number, 0, 255, false, kHeightSteps,
     "height of the centre line at the top end, z = (N - 127) / 127; kept within width..255 - "
     "width",
     u"Z-Pos Top", "--z-top", 4, u"top: "},
    {"ZPosBottom", &TCoilSettings::ZPosBottom, Number, 0, 255, false, kHeightSteps,
     "height of the centre line at the bottom end, the same way", u"Z-Pos Bottom", "--z-bottom", 5,
     u"bottom: "},
    {"DiameterTop", &TCoilSettings::DiameterTop, Number, 1, 255, false, kSteps,
     "full diameter of the helix at the top end", u"Diameter Top", "--diameter-top", 6, u"top: "},
    {"DiameterBottom", &TCoilSettings::DiameterBottom, Number, 1, 255, false, kSteps,
     "full diameter of the helix at the bottom end", u"Diameter Bottom", "--diameter-bottom", 7,
     u"bottom: "},
    {"Clockwize", &TCoilSettings::Clockwize, Direction, -1, 1, false, "",
     "wind the coil anticlockwise", u"Clockwize", "--anticlockwise", 0, u""},
    {"Shape", &TCoilSettings::Shape, Shape, 0, 6, false, "", "cross-section of the tube", u"Shape",
     "--shape", 0, u""},
    {"ShapeRotated", &TCoilSettings::ShapeRotated, PolygonOption, 0, 1, false, "",
     "turn the polygon back by half a side (no effect on a circle)", u"Shape Rotated", "--rotated",
     0, u""},
    {"ShapeCrystallized", &TCoilSettings::ShapeCrystallized, PolygonOption, 0, 1, false, "",
     "facet the polygon: its side points gather on the corners (no effect on a circle)",
     u"Shape Crystallized", "--crystallized", 0, u""},
}};

std::int32_t TCoilParameter::Default() const {
  return std::visit([](auto m) { return static_cast<std::int32_t>(TCoilSettings{}.*m); }, member);
}

std::int32_t TCoilParameter::Max(std::int32_t sizeCode) const {
  return maxBySize ? MaxHalfTurns(GridSizeForCode(sizeCode).RowCount) : max;
}

std::span<const TCoilParameter> NumberParameters() {
  return std::span(kCoilParameters).first(7);
}

const TCoilParameter& CoilParameter(const TSettingsMember& member) {
  for (const TCoilParameter& parameter : kCoilParameters) {
    if (parameter.member == member) return parameter;
  }
  throw std::invalid_argument("not a coil parameter");
}

const TCoilParameter& ParameterOfDialogRow(int row) {
  for (const TCoilParameter& parameter : NumberParameters()) {
    if (parameter.dialogRow == row) return parameter;
  }
  throw std::invalid_argument("no track bar of that row");
}

std::string SizeLabel(std::int32_t sizeCode) {
  const TGridSize grid = GridSizeForCode(sizeCode);
  return std::to_string(grid.ProfilePoints - 1) + "x" + std::to_string(grid.RowCount - 1);
}

}  // namespace coil
