#include "toolkit/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "toolkit/Locale.h"
#include "toolkit/Platform.h"

namespace coil {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(Format, HalvesHaveOneIntegerDigitAtLeastAndExactlyOneDecimal) {
  TDecimalSeparatorScope point(u'.');
  const struct {
    std::int32_t halves;
    const char16_t* text;
  } cases[] = {{0, u"0.0"},
               {1, u"0.5"},
               {4, u"2.0"},
               {18, u"9.0"},
               {337, u"168.5"},
               {2000000, u"1000000.0"},
               {-1, u"-0.5"},
               {-3, u"-1.5"},
               {kMax, u"1073741823.5"},
               {kMin, u"-1073741824.0"}};
  for (const auto& c : cases) EXPECT_EQ(FormatHalves(c.halves), c.text) << c.halves;
}

TEST(Format, HalvesUseTheLocaleDecimalSeparator) {
  TDecimalSeparatorScope comma(u',');
  EXPECT_EQ(FormatHalves(4), u"2,0");
  {
    TDecimalSeparatorScope arabic(u'\u066B');
    EXPECT_EQ(FormatHalves(3), u"1\u066B5");
  }
  EXPECT_EQ(FormatHalves(1), u"0,5");
}

TEST(Locale, AScopeReplacesThePlatformsSeparator) {
  struct TCommaPlatform final : TPlatform {
    TModalDriver* ModalDriver() override { return nullptr; }
    char16_t DecimalSeparator() override { return u','; }
  } platform;
  const TPlatformScope installed(platform);
  EXPECT_EQ(DecimalSeparator(), u',');
  TDecimalSeparatorScope point(u'.');
  EXPECT_EQ(DecimalSeparator(), u'.');
  EXPECT_EQ(FormatHalves(3), u"1.5");
}

// Without a platform numbers are formatted as in the C locale.
TEST(Locale, WithoutAPlatformTheSeparatorIsThePoint) {
  EXPECT_EQ(DecimalSeparator(), u'.');
  TDecimalSeparatorScope comma(u',');
  EXPECT_EQ(DecimalSeparator(), u',');
}

}  // namespace
}  // namespace coil
