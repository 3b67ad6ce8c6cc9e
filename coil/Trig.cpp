// SinCos: Cody-Waite reduction by pi/2 in double-double arithmetic, then Taylor polynomials on
// [-pi/4, pi/4] taken far enough that truncation stays below a hundredth of an ulp. Every step is
// a plain double operation, so SSE2 on i686 and x86-64 give the same bits (no contraction into
// fused multiply-adds; the build forbids it).
#include "coil/Trig.h"

#include <cmath>

namespace coil {
namespace {

// pi/2 split into three 33-bit parts and a 53-bit tail: n * part is exact for |n| < 2^20.
constexpr double kPio2_1 = 0x1.921fb544p+0;
constexpr double kPio2_2 = 0x1.0b4611a6p-34;
constexpr double kPio2_3 = 0x1.3198a2ep-69;
constexpr double kPio2_4 = 0x1.b839a252049c1p-104;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kRoundToInt = 0x1.8p52;  // adding and subtracting it rounds to an integer
constexpr double kLimit = 0x1p19;

// sin x = x + x^3 (S1 + x^2 S2 + ... + x^14 S8): the terms to x^17 / 17!.
constexpr double S1 = -1.0 / 6, S2 = 1.0 / 120, S3 = -1.0 / 5040, S4 = 1.0 / 362880,
                 S5 = -1.0 / 39916800, S6 = 1.0 / 6227020800, S7 = -1.0 / 1307674368000,
                 S8 = 1.0 / 355687428096000;
// cos x = 1 - x^2/2 + x^4 (C1 + x^2 C2 + ... + x^12 C7): the terms to x^16 / 16!.
constexpr double C1 = 1.0 / 24, C2 = -1.0 / 720, C3 = 1.0 / 40320, C4 = -1.0 / 3628800,
                 C5 = 1.0 / 479001600, C6 = -1.0 / 87178291200, C7 = 1.0 / 20922789888000;

struct TDoubleDouble {
  double hi, lo;
};

// a + b exactly, as the rounded sum and its error.
TDoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// sin(x + y) for |x| <= pi/4 and |y| far below an ulp of x.
double KernelSin(double x, double y) {
  const double z = x * x;
  const double v = z * x;
  const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * (S6 + z * (S7 + z * S8)))));
  return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

// cos(x + y) for |x| <= pi/4 and |y| far below an ulp of x.
double KernelCos(double x, double y) {
  const double z = x * x;
  const double r = z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * (C6 + z * C7))))));
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  return w + (((1.0 - w) - hz) + (r - x * y));
}

}  // namespace

TSinCos SinCos(double x) {
  if (!(std::fabs(x) <= kLimit)) return {std::sin(x), std::cos(x)};

  const double n = x * kTwoOverPi + kRoundToInt - kRoundToInt;
  // x - n * pi/2: the first difference is exact (the two lie within a factor of 2 of each other).
  const double t = x - n * kPio2_1;
  const TDoubleDouble a = TwoSum(t, -(n * kPio2_2));
  const TDoubleDouble b = TwoSum(a.hi, -(n * kPio2_3));
  const double tail = (a.lo + b.lo) - n * kPio2_4;
  const double hi = b.hi + tail;
  const double lo = tail - (hi - b.hi);

  const double s = KernelSin(hi, lo);
  const double c = KernelCos(hi, lo);
  switch (static_cast<long long>(n) & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

}  // namespace coil
