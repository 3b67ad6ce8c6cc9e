// Fuzz target: the registry's integer text rule on any text. Besides never failing, it must agree
// with the C library's conversion of the same digits, ignore leading blanks, refuse anything after
// the digits, and read back what DecimalText writes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTarget.h"
#include "registry/IntegerText.h"
#include "text/DecimalText.h"

namespace coil {
namespace {

// The bytes as text: one unit per byte, which keeps ASCII easy to reach, or pairs of bytes as
// UTF-16 units.
std::u16string DecodeText(FuzzedDataProvider& in) {
  const bool wide = in.ConsumeBool();
  std::u16string text;
  while (in.remaining_bytes() != 0) {
    text.push_back(wide ? static_cast<char16_t>(in.ConsumeIntegral<std::uint16_t>())
                        : in.ConsumeIntegral<std::uint8_t>());
  }
  return text;
}

bool IsDigit(char16_t c, int base) {
  if (c >= u'0' && c <= u'9') return true;
  return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

// What the text means by strtoull: blanks, a sign, a prefix, digits and nothing more, the
// magnitude at most 2^31 - 1 or 2^31 (negative) in decimal and 2^32 - 1 in hexadecimal.
std::optional<std::int32_t> Reference(const std::u16string& text) {
  std::size_t i = text.find_first_not_of(u" \t");
  if (i == text.npos) return std::nullopt;
  bool negative = false;
  if (text[i] == u'+' || text[i] == u'-') negative = text[i++] == u'-';
  int base = 10;
  if (text.compare(i, 2, u"0x") == 0 || text.compare(i, 2, u"0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    base = 16;
    i += 1;
  }
  std::string digits;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i], base)) return std::nullopt;
    digits.push_back(static_cast<char>(text[i]));
  }
  if (digits.empty()) return std::nullopt;
  errno = 0;
  const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, base);
  const unsigned long long limit =
      base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  if (errno == ERANGE || magnitude > limit) return std::nullopt;
  const auto pattern = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
}

}  // namespace
}  // namespace coil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coil;
  FuzzedDataProvider in(data, size);
  const std::int32_t number = in.ConsumeIntegral<std::int32_t>();
  const std::u16string text = DecodeText(in);

  const std::optional<std::int32_t> parsed = ParseIntegerText(text);
  FUZZ_CHECK(parsed == Reference(text));
  FUZZ_CHECK(ParseIntegerText(u" \t" + text) == parsed);
  FUZZ_CHECK(!ParseIntegerText(text + u"g"));
  if (parsed) FUZZ_CHECK(ParseIntegerText(DecimalText(*parsed)) == parsed);
  FUZZ_CHECK(ParseIntegerText(DecimalText(number)) == number);
  return 0;
}
