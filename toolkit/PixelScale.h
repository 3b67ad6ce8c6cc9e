// ScalePixels: a length in pixels at one resolution as pixels at another, as the forms, their
// controls and the dialog's preview lay themselves out on a screen of any resolution.
#pragma once

#include <cstdint>

namespace coil {

/// The resolution that the forms and the preview are designed at.
inline constexpr int kDesignPixelsPerInch = 96;

/// `pixels` measured at `fromPixelsPerInch` (more than 0) in pixels at `toPixelsPerInch`, rounded
/// half away from zero, as Windows' MulDiv rounds.
constexpr int ScalePixels(int pixels, int toPixelsPerInch,
                          int fromPixelsPerInch = kDesignPixelsPerInch) {
  const std::int64_t product = std::int64_t{pixels} * toPixelsPerInch;
  const std::int64_t half = fromPixelsPerInch / 2;
  return static_cast<int>(product >= 0 ? (product + half) / fromPixelsPerInch
                                       : (product - half) / fromPixelsPerInch);
}

}  // namespace coil
