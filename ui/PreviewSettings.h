// The preview's two settings as its fields show them and read them: the prim's size in metres,
// one size ("1") or its x, y and z ("0.5 x 0.5 x 2"), and the viewer's volume detail ("1.5"),
// each number with the locale's decimal separator as the status writes it; and where a step of
// a field's arrows takes each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "inspect/PrimScale.h"

namespace coil {

/// The sides that the preview takes, in metres: from a centimetre, the smallest prim that the
/// viewer makes, to 256 m. (coilgen takes any positive size.)
inline constexpr double kLeastPrimSide = 0.01;
inline constexpr double kMostPrimSide = 256;

/// `prim` as its field shows it: its one size when its sides are equal, else "X x Y x Z"; each in
/// the fewest digits that read back as it.
std::u16string PrimSizeText(const TPrimScale& prim);
/// The size that `text` gives: one number for every side, or three separated by "x" (or "X",
/// "×"), each digits with at most one decimal separator (the locale's, or a point), spaces
/// around them allowed, and each within kLeastPrimSide..kMostPrimSide; none for any other text.
std::optional<TPrimScale> PrimSizeOfText(std::u16string_view text);
/// `prim` after `steps` steps of its arrows (up for positive): its largest side goes to the next
/// size of the series 1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 8 times a power of ten, up to
/// kMostPrimSide and down to kLeastPrimSide, and the other sides keep their proportion to it,
/// rounded to three significant figures.
TPrimScale SteppedPrim(const TPrimScale& prim, int steps);

/// The volume detail as its field shows it: in the fewest digits that read back as it.
std::u16string DetailText(double detail);
/// The volume detail that `text` gives: one number as PrimSizeOfText reads it, within the
/// viewer's range (kLeastVolumeDetail..kMostVolumeDetail); none for any other text.
std::optional<double> DetailOfText(std::u16string_view text);
/// `detail` after `steps` steps of its arrows: the next multiple of 0.5 up or down each, within the
/// viewer's range.
double SteppedDetail(double detail, int steps);

}  // namespace coil
