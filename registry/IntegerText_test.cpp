#include "registry/IntegerText.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "text/DecimalText.h"

namespace coil {
namespace {

struct TextCase {
  std::u16string text;
  std::optional<std::int32_t> expected;
};

// Shown in failures and in the test names: the text, with anything but plain ASCII escaped.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << '"';
  for (char16_t unit : c.text) {
    if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
      *os << static_cast<char>(unit);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      *os << "\\u" << kHex[unit >> 12] << kHex[unit >> 8 & 15] << kHex[unit >> 4 & 15]
          << kHex[unit & 15];
    }
  }
  *os << "\" gives " << (c.expected ? std::to_string(*c.expected) : "nothing");
}

class IntegerTextParse : public testing::TestWithParam<TextCase> {};

TEST_P(IntegerTextParse, GivesTheIntegerOrNothing) {
  EXPECT_EQ(ParseIntegerText(GetParam().text), GetParam().expected);
}

const std::optional<std::int32_t> kInvalid;

INSTANTIATE_TEST_SUITE_P(
    Decimal, IntegerTextParse,
    testing::Values(TextCase{u"12", 12}, TextCase{u"0", 0}, TextCase{u"0012", 12},
                    TextCase{u"-12", -12}, TextCase{u"+12", 12}, TextCase{u"   12", 12},
                    TextCase{u"\t 7", 7}, TextCase{u"  -3", -3}, TextCase{u"2147483647", INT_MAX},
                    TextCase{u"-2147483648", INT_MIN}, TextCase{u"2147483648", kInvalid},
                    TextCase{u"-2147483649", kInvalid}, TextCase{u"+2147483648", kInvalid},
                    TextCase{u"99999999999999999999", kInvalid}));

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerTextParse,
    testing::Values(TextCase{u"$1F", 31}, TextCase{u"x1f", 31}, TextCase{u"X1F", 31},
                    TextCase{u"0x1F", 31}, TextCase{u"0XaB", 171}, TextCase{u" -$10", -16},
                    TextCase{u"+0x10", 16}, TextCase{u"$7FFFFFFF", INT_MAX},
                    TextCase{u"$80000000", INT_MIN}, TextCase{u"$FFFFFFFF", -1},
                    TextCase{u"-$FFFFFFFF", 1}, TextCase{u"-$80000000", INT_MIN},
                    TextCase{u"$0000000000FF", 255}, TextCase{u"$100000000", kInvalid},
                    TextCase{u"0x123456789", kInvalid}));

INSTANTIATE_TEST_SUITE_P(
    Invalid, IntegerTextParse,
    testing::Values(TextCase{u"", kInvalid}, TextCase{u"   ", kInvalid}, TextCase{u"-", kInvalid},
                    TextCase{u"+-1", kInvalid}, TextCase{u"- 1", kInvalid},
                    TextCase{u"abc", kInvalid}, TextCase{u"yes", kInvalid},
                    TextCase{u"12 ", kInvalid}, TextCase{u"1 2", kInvalid},
                    TextCase{u"12abc", kInvalid}, TextCase{u"1e3", kInvalid},
                    TextCase{u"1.0", kInvalid}, TextCase{u"$", kInvalid}, TextCase{u"0x", kInvalid},
                    TextCase{u"-x", kInvalid}, TextCase{u"$G", kInvalid},
                    TextCase{u"$-1", kInvalid}, TextCase{u"0$1", kInvalid},
                    TextCase{u"\n12", kInvalid}, TextCase{u"\u00A012", kInvalid},
                    TextCase{u"\u0661", kInvalid}, TextCase{u"\uFF11", kInvalid}));

// The letters that a hexadecimal reading takes are no decimal digits: alone, and right after
// digits, where a digit check that took them (a as ten) would read on.
INSTANTIATE_TEST_SUITE_P(HexadecimalLettersWithoutAPrefix, IntegerTextParse,
                         testing::Values(TextCase{u"a", kInvalid}, TextCase{u"A", kInvalid},
                                         TextCase{u"f", kInvalid}, TextCase{u"F", kInvalid},
                                         TextCase{u"1a", kInvalid}, TextCase{u"12A", kInvalid},
                                         TextCase{u"9f", kInvalid}, TextCase{u"-7F", kInvalid},
                                         TextCase{u" 0a", kInvalid}));

TEST(IntegerText, ParsesTextOfAnyLength) {
  EXPECT_EQ(ParseIntegerText(std::u16string(100000, u' ') + u"42"), 42);
  EXPECT_EQ(ParseIntegerText(std::u16string(100000, u'0') + u"42"), 42);
  EXPECT_EQ(ParseIntegerText(u"$" + std::u16string(100000, u'0') + u"2A"), 42);
  EXPECT_EQ(ParseIntegerText(std::u16string(100000, u'9')), kInvalid);
}

TEST(IntegerText, RegSzTextEndsAtTheFirstZeroOrTheLastWholeUnit) {
  const std::vector<std::uint8_t> terminated{'1', 0, '2', 0, 0, 0};
  EXPECT_EQ(TextOfRegSz(terminated.data(), terminated.size()), u"12");
  const std::vector<std::uint8_t> unterminated{'1', 0, '2', 0};
  EXPECT_EQ(TextOfRegSz(unterminated.data(), unterminated.size()), u"12");
  const std::vector<std::uint8_t> zeroInside{'1', 0, 0, 0, '2', 0};
  EXPECT_EQ(TextOfRegSz(zeroInside.data(), zeroInside.size()), u"1");
  const std::vector<std::uint8_t> oddCount{'1', 0, '2'};
  EXPECT_EQ(TextOfRegSz(oddCount.data(), oddCount.size()), u"1");
  const std::vector<std::uint8_t> oneByte{'7'};
  EXPECT_EQ(TextOfRegSz(oneByte.data(), oneByte.size()), u"");
  EXPECT_EQ(TextOfRegSz(nullptr, 0), u"");
  const std::vector<std::uint8_t> highByte{0x61, 0x06, 0x34, 0x12};
  EXPECT_EQ(TextOfRegSz(highByte.data(), highByte.size()), u"\u0661\u1234");
}

TEST(IntegerText, ReadsBackTheDecimalTextOfEveryInteger) {
  for (std::int32_t value : {0, 7, -7, 255, -255, INT_MAX, INT_MIN}) {
    EXPECT_EQ(ParseIntegerText(DecimalText(value)), value) << value;
  }
}

}  // namespace
}  // namespace coil
