// SignificantText: a measured figure as people read it, to a few significant figures in plain
// decimal ("4.50", "17.0", "0.00452", "1234"), never in exponent form.
#pragma once

#include <string>

namespace coil {

/// `value` rounded to `digits` significant figures (1 or more), its trailing zeros kept ("4.50"),
/// with a point; a whole number of more digits than that is written whole ("1234"). Not a number or
/// infinite: "nan", "inf", "-inf".
std::string SignificantText(double value, int digits = 3);

}  // namespace coil
