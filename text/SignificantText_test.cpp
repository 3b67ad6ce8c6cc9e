#include "text/SignificantText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace coil {
namespace {

TEST(SignificantText, RoundsToThreeFiguresInPlainDecimal) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {4.504, "4.50"},         {17.04, "17.0"}, {31.46, "31.5"},   {0.0045234, "0.00452"},
      {1234.4, "1234"},        {123.4, "123"},  {9.996, "10.0"},   {0.09996, "0.100"},
      {99.96, "100"},          {0, "0.00"},     {-2.345, "-2.35"}, {-0.0004, "-0.000400"},
      {1e-9, "0.00000000100"}, {-0.0, "0.00"},  {2.5, "2.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(SignificantText(c.value), c.text) << c.value;
  EXPECT_EQ(SignificantText(4.504, 1), "5");
  EXPECT_EQ(SignificantText(std::numeric_limits<double>::infinity()), "inf");
  EXPECT_EQ(SignificantText(std::nan("")), "nan");
}

}  // namespace
}  // namespace coil
