// TVec: a point or a direction of the pictures' scenes, in double precision, with the few
// operations that their cameras and lights need.
#pragma once

#include <cmath>

namespace coil {

struct TVec {
  double x, y, z;
};

inline TVec operator+(TVec a, TVec b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline TVec operator-(TVec a, TVec b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TVec operator*(double k, TVec a) {
  return {k * a.x, k * a.y, k * a.z};
}
inline double Dot(TVec a, TVec b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline TVec Cross(TVec a, TVec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(TVec a) {
  return std::sqrt(Dot(a, a));
}
/// `a` scaled to length 1; the zero vector stays zero.
inline TVec Normalized(TVec a) {
  const double length = Length(a);
  return length > 0 ? (1 / length) * a : TVec{0, 0, 0};
}

}  // namespace coil
