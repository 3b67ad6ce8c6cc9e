#include "toolkit/Format.h"

#include "text/DecimalText.h"
#include "toolkit/Locale.h"

namespace coil {

std::u16string IntToStr(std::int32_t value) {
  return DecimalText(value);
}

std::u16string FormatHalves(std::int32_t halves) {
  // Truncating division keeps the sign on the integer part, except for -1 / 2 == 0.
  const std::int64_t whole = std::int64_t{halves} / 2;
  std::u16string text = halves < 0 && whole == 0 ? u"-0" : DecimalText(whole);
  text.push_back(DecimalSeparator());
  text.push_back(halves % 2 ? u'5' : u'0');
  return text;
}

}  // namespace coil
