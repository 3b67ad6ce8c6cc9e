#include "coil/Trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

namespace coil {
namespace {

using std::numbers::pi;

std::uint64_t Bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// Values that the generator meets, pinned to the bit: the same on every target.
TEST(SinCos, PinnedValues) {
  struct Case {
    double x;
    std::uint64_t sin, cos;
  };
  const Case cases[] = {
      {0.0, Bits(0.0), Bits(1.0)},
      {pi / 2, Bits(1.0), Bits(6.123233995736766e-17)},
      {pi, Bits(1.2246467991473532e-16), Bits(-1.0)},
      {2 * pi, Bits(-2.4492935982947064e-16), Bits(1.0)},
      {4 * pi, Bits(-4.898587196589413e-16), Bits(1.0)},
      {168 * pi, Bits(7.847643204728474e-15), Bits(1.0)},
      {-pi / 4, Bits(-0.7071067811865475), Bits(0.7071067811865476)},
  };
  for (const Case& c : cases) {
    const TSinCos r = SinCos(c.x);
    EXPECT_EQ(Bits(r.sin), c.sin) << c.x << ": " << r.sin;
    EXPECT_EQ(Bits(r.cos), c.cos) << c.x << ": " << r.cos;
  }
}

// Against long double (which on x86-64 Linux is the 64-bit-mantissa software sinl/cosl), the
// result is within one ulp over the whole range the helix uses.
TEST(SinCos, WithinOneUlpOfLongDouble) {
  if (sizeof(long double) <= sizeof(double) || !std::numeric_limits<long double>::is_iec559) {
    GTEST_SKIP() << "no wider type to compare against";
  }
#ifdef _WIN32
  GTEST_SKIP() << "mingw's sinl and cosl are the x87 instructions, less accurate than this";
#endif
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> wide(-600.0, 600.0);
  std::uniform_real_distribution<double> narrow(-1e-3, 1e-3);
  for (int i = 0; i < 200000; ++i) {
    double x = wide(rng);
    if (i % 4 == 1) x = std::round(x / (pi / 2)) * (pi / 2) + narrow(rng) * 1e-9;  // near k pi/2
    if (i % 4 == 2) x = (i % 1000) * pi / 8;
    const TSinCos r = SinCos(x);
    const long double s = std::sin(static_cast<long double>(x));
    const long double c = std::cos(static_cast<long double>(x));
    const double sulp = std::nextafter(std::fabs(static_cast<double>(s)), INFINITY) -
                        std::fabs(static_cast<double>(s));
    const double culp = std::nextafter(std::fabs(static_cast<double>(c)), INFINITY) -
                        std::fabs(static_cast<double>(c));
    ASSERT_LE(std::fabs(r.sin - s), sulp) << x;
    ASSERT_LE(std::fabs(r.cos - c), culp) << x;
  }
}

TEST(SinCos, OddAndEven) {
  for (double x : {0.1, 1.0, 2.5, 100.0, 527.0}) {
    EXPECT_EQ(SinCos(-x).sin, -SinCos(x).sin) << x;
    EXPECT_EQ(SinCos(-x).cos, SinCos(x).cos) << x;
  }
}

}  // namespace
}  // namespace coil
