// SinCos: sine and cosine computed the same way, to the bit, on every target.
//
// The platform libraries differ: glibc is accurate to within an ulp, while mingw's sin and cos are
// the x87 fsin/fcos instructions, whose 66-bit value of pi loses most of the digits near multiples
// of pi (sin(2 pi) comes out as -2.44921e-16 instead of -2.44929e-16). The geometry needs both
// targets to produce the same floats, so it uses this implementation in plain IEEE double
// arithmetic instead.
#pragma once

#include <numbers>

namespace coil {

inline constexpr double kPi = std::numbers::pi;

struct TSinCos {
  double sin;
  double cos;
};

/// Sine and cosine of `x`, each within one ulp, for |x| up to 2^19 (about 500,000 radians);
/// beyond that (no grid comes near it) the standard library's values.
TSinCos SinCos(double x);

}  // namespace coil
