#include "text/DecimalText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace coil {
namespace {

TEST(DecimalText, IsPlainDecimal) {
  const struct {
    std::int64_t value;
    const char16_t* text;
  } cases[] = {{0, u"0"},
               {7, u"7"},
               {-1, u"-1"},
               {100, u"100"},
               {255, u"255"},
               {1000, u"1000"},
               {std::numeric_limits<std::int32_t>::max(), u"2147483647"},
               {std::numeric_limits<std::int32_t>::min(), u"-2147483648"},
               {std::numeric_limits<std::int64_t>::min(), u"-9223372036854775808"}};
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace coil
