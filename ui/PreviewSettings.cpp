#include "ui/PreviewSettings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "inspect/ViewDistance.h"
#include "toolkit/Locale.h"

namespace coil {
namespace {

// The sizes of the arrows' series in each power of ten.
constexpr std::array<double, 10> kSeries = {1, 1.25, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
// Closer than this share of a value, another one counts as the same.
constexpr double kSame = 1e-9;
// A number longer than this is no size anyone types.
constexpr std::size_t kLongestNumber = 24;
// Steps of the arrows at once: the arrows' acceleration gives a few; more only go past the ends.
constexpr int kMostSteps = 100;

// `value` in the fewest digits that read back as it, with the locale's decimal separator.
std::u16string NumberText(double value) {
  char digits[400];
  const char* end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed).ptr;
  std::u16string text(static_cast<const char*>(digits), end);
  std::replace(text.begin(), text.end(), u'.', DecimalSeparator());
  return text;
}

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == u' ') text.remove_suffix(1);
  return text;
}

// The number that `text` is: digits with at most one decimal separator, the locale's or a point.
std::optional<double> NumberOf(std::u16string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.size() > kLongestNumber) return std::nullopt;
  std::string ascii;
  bool separator = false, digit = false;
  for (const char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      ascii.push_back(static_cast<char>(c));
      digit = true;
    } else if ((c == u'.' || c == DecimalSeparator()) && !separator) {
      ascii.push_back('.');
      separator = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

bool IsSideSeparator(char16_t c) {
  return c == u'x' || c == u'X' || c == u'\u00D7';
}

// `value` to three significant figures.
double ThreeFigures(double value) {
  char digits[32];
  const char* end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific, 2).ptr;
  double rounded = value;
  std::from_chars(digits, end, rounded);
  return rounded;
}

// The size of the series next above `value` (up) or below it.
double NextInSeries(double value, bool up) {
  const double decade = std::pow(10.0, std::floor(std::log10(value)));
  double next = up ? std::numeric_limits<double>::infinity() : 0;
  for (const double power : {decade / 10, decade, decade * 10}) {
    for (const double factor : kSeries) {
      const double size = ThreeFigures(factor * power);
      if (up ? size > value * (1 + kSame) && size < next
             : size < value * (1 - kSame) && size > next) {
        next = size;
      }
    }
  }
  return next;
}

bool IsSide(double side) {
  return side >= kLeastPrimSide && side <= kMostPrimSide;
}

}  // namespace

std::u16string PrimSizeText(const TPrimScale& prim) {
  if (prim.x == prim.y && prim.y == prim.z) return NumberText(prim.x);
  return NumberText(prim.x) + u" x " + NumberText(prim.y) + u" x " + NumberText(prim.z);
}

std::optional<TPrimScale> PrimSizeOfText(std::u16string_view text) {
  std::vector<double> sides;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = at;
    while (end < text.size() && !IsSideSeparator(text[end])) ++end;
    const std::optional<double> side = NumberOf(text.substr(at, end - at));
    if (!side || !IsSide(*side) || sides.size() == 3) return std::nullopt;
    sides.push_back(*side);
    at = end + 1;
  }
  if (sides.size() == 1) return TPrimScale{sides[0], sides[0], sides[0]};
  if (sides.size() == 3) return TPrimScale{sides[0], sides[1], sides[2]};
  return std::nullopt;
}

TPrimScale SteppedPrim(const TPrimScale& prim, int steps) {
  const double largest = std::max({prim.x, prim.y, prim.z});
  if (!(std::min({prim.x, prim.y, prim.z}) > 0) || !std::isfinite(largest)) return TPrimScale{};
  double stepped = std::clamp(largest, kLeastPrimSide, kMostPrimSide);
  for (int i = 0; i < std::min(std::abs(steps), kMostSteps); ++i) {
    stepped = std::clamp(NextInSeries(stepped, steps > 0), kLeastPrimSide, kMostPrimSide);
  }
  if (stepped == largest) return prim;
  const auto side = [&](double was) {
    return was == largest
               ? stepped
               : std::clamp(ThreeFigures(was * stepped / largest), kLeastPrimSide, kMostPrimSide);
  };
  return {side(prim.x), side(prim.y), side(prim.z)};
}

std::u16string DetailText(double detail) {
  return NumberText(detail);
}

std::optional<double> DetailOfText(std::u16string_view text) {
  const std::optional<double> detail = NumberOf(text);
  if (!detail || *detail < kLeastVolumeDetail || *detail > kMostVolumeDetail) return std::nullopt;
  return detail;
}

double SteppedDetail(double detail, int steps) {
  if (!std::isfinite(detail)) return kDefaultVolumeDetail;
  for (int i = 0; i < std::min(std::abs(steps), kMostSteps); ++i) {
    const double halves = detail * 2;
    detail = steps > 0 ? (std::floor(halves + kSame) + 1) / 2 : (std::ceil(halves - kSame) - 1) / 2;
  }
  return std::clamp(detail, kLeastVolumeDetail, kMostVolumeDetail);
}

}  // namespace coil
