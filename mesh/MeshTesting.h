// The meshes that the writers' tests write: a small coil, generated.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "coil/CoilGenerator.h"
#include "mesh/CoilMesh.h"

namespace coil {

inline TCoilMesh SmallCoilMesh(std::int32_t sizeCode = 1) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  GenerateCoil(*record, settings, sizeCode);
  return BuildCoilMesh(record->CP, GridSizeForCode(sizeCode));
}

inline std::uint32_t Uint32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[offset + k]);
  return value;
}

inline float Float32At(const std::string& bytes, std::size_t offset) {
  const std::uint32_t bits = Uint32At(bytes, offset);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

}  // namespace coil
