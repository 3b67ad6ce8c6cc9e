#include "text/SignificantText.h"

#include <charconv>
#include <cmath>

namespace coil {
namespace {

std::string Fixed(double value, int decimals) {
  char text[400];  // the largest double is 309 digits before the point
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
  return std::string(text, end);
}

// The decimals that give `digits` significant figures to a number of this magnitude.
int Decimals(double magnitude, int digits) {
  if (magnitude == 0) return digits - 1;
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  return exponent >= digits - 1 ? 0 : digits - 1 - exponent;
}

}  // namespace

std::string SignificantText(double value, int digits) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  int decimals = Decimals(std::abs(value), digits);
  // Rounding may carry into a new digit (9.996 to 10.00): then one decimal fewer.
  const std::string digitsText = Fixed(std::abs(value), decimals);
  double rounded = 0;
  std::from_chars(digitsText.data(), digitsText.data() + digitsText.size(), rounded);
  if (decimals > 0 && Decimals(rounded, digits) < decimals) --decimals;
  std::string text = Fixed(value, decimals);
  if (text.find_first_not_of("-0.") == std::string::npos) text = Fixed(0.0, decimals);  // no -0
  return text;
}

}  // namespace coil
