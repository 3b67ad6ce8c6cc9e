#include "coil/CoilParameters.h"

#include <stdexcept>

namespace coil {
namespace {

constexpr std::string_view kSteps = "steps of 1/127";
constexpr std::string_view kHeightSteps = "steps of 1/127 from z = -1 (0) to z = 128/127 (255)";

}  // namespace

const std::array<TCoilParameter, 7> kCoilParameters{{
    {"TotalCoils", &TCoilSettings::TotalCoils, 1, 0, true, "half turns", "half turns of the helix"},
    {"WidthTop", &TCoilSettings::WidthTop, 0, 127, false, kSteps,
     "full width of the tube at the top end (row 0)"},
    {"WidthBottom", &TCoilSettings::WidthBottom, 0, 127, false, kSteps,
     "full width of the tube at the bottom end (last row)"},
    {"ZPosTop", &TCoilSettings::ZPosTop, 0, 255, false, kHeightSteps,
     "height of the centre line at the top end, z = (N - 127) / 127; kept within width..255 - "
     "width"},
    {"ZPosBottom", &TCoilSettings::ZPosBottom, 0, 255, false, kHeightSteps,
     "height of the centre line at the bottom end, the same way"},
    {"DiameterTop", &TCoilSettings::DiameterTop, 1, 255, false, kSteps,
     "full diameter of the helix at the top end"},
    {"DiameterBottom", &TCoilSettings::DiameterBottom, 1, 255, false, kSteps,
     "full diameter of the helix at the bottom end"},
}};

std::int32_t TCoilParameter::Max(std::int32_t sizeCode) const {
  return maxBySize ? MaxHalfTurns(GridSizeForCode(sizeCode).RowCount) : max;
}

const TCoilParameter& CoilParameter(std::int32_t TCoilSettings::*member) {
  for (const TCoilParameter& parameter : kCoilParameters) {
    if (parameter.member == member) return parameter;
  }
  throw std::invalid_argument("not a numeric coil parameter");
}

std::string SizeLabel(std::int32_t sizeCode) {
  const TGridSize grid = GridSizeForCode(sizeCode);
  return std::to_string(grid.ProfilePoints - 1) + "x" + std::to_string(grid.RowCount - 1);
}

}  // namespace coil
