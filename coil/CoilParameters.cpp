/*
 * Answers questions about the constant table kCoilParameters by linear scan, handing out
 * references into it and throwing when no row matches, and derives defaults, limits and labels
 * from TCoilSettings and the grid.
 */
#include "coil/CoilParameters.h"

#include <stdexcept>

namespace coil {

std::int32_t TCoilParameter::Default() const {
  return std::visit([](auto m) { return static_cast<std::int32_t>(TCoilSettings{}.*m); }, member);
}

std::int32_t TCoilParameter::Max(std::int32_t sizeCode) const {
  return maxBySize ? MaxHalfTurns(GridSizeForCode(sizeCode).RowCount) : max;
}

std::span<const TCoilParameter> NumberParameters() {
  // The numbers come first (a test holds the table to it).
  std::size_t numbers = 0;
  // Stops at the first row of another kind, so a number placed after it would be left out.
  while (numbers < kCoilParameters.size() &&
         kCoilParameters[numbers].input == TParameterInput::Number) {
    ++numbers;
  }
  return std::span(kCoilParameters).first(numbers);
}

const TCoilParameter& CoilParameter(const TSettingsMember& member) {
  for (const TCoilParameter& parameter : kCoilParameters) {
    if (parameter.member == member) return parameter;
  }
  throw std::invalid_argument("not a coil parameter");
}

const TCoilParameter& ParameterOfDialogRow(int row) {
  // Rows that aren't numbers all carry dialogRow 0; searching numbers alone makes row 0 throw.
  for (const TCoilParameter& parameter : NumberParameters()) {
    if (parameter.dialogRow == row) return parameter;
  }
  throw std::invalid_argument("no track bar of that row");
}

std::string SizeLabel(std::int32_t sizeCode) {
  const TGridSize grid = GridSizeForCode(sizeCode);
  // Cells are one fewer than points: 257 x 5 gives "256x4".
  return std::to_string(grid.ProfilePoints - 1) + "x" + std::to_string(grid.RowCount - 1);
}

}  // namespace coil
