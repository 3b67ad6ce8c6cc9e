// TShownCoil: a coil as the dialog's controls show it, for what draws or describes it (the
// preview) without knowing the dialog.
#pragma once

#include <cstdint>

#include "coil/CoilSettings.h"

namespace coil {

/// The settings that OK would generate from, and the size code.
struct TShownCoil {
  TCoilSettings settings;
  std::int32_t sizeCode;
  bool operator==(const TShownCoil&) const = default;
};

}  // namespace coil
