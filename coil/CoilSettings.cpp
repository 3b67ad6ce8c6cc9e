#include "coil/CoilSettings.h"

namespace coil {

constinit TCoilSettings CoilSettings{};
constinit std::int32_t SizeCode = 0;

TGridSize GridSizeForCode(std::int32_t code) {
  std::int32_t profilePoints;
  switch (code) {
    case 1: profilePoints = 65; break;
    case 2: profilePoints = 129; break;
    case 3: profilePoints = 257; break;
    case 4: profilePoints = 17; break;
    case 5: profilePoints = 9; break;
    case 6: profilePoints = 5; break;
    default: profilePoints = 33; break;  // code 0 and every unknown code
  }
  // (ProfilePoints - 1) x (RowCount - 1) is 1024 cells for every code.
  return {profilePoints, 1024 / (profilePoints - 1) + 1};
}

std::int32_t MaxHalfTurns(std::int32_t rowCount) {
  const std::int32_t m = (2 * (rowCount - 5)) / 3;
  return m < 1 ? 1 : m;
}

}  // namespace coil
