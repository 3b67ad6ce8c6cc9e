// The meshes that the writers' tests write: a small coil, generated.
#pragma once

#include <memory>

#include "coil/CoilGenerator.h"
#include "mesh/CoilMesh.h"

namespace coil {

inline TCoilMesh SmallCoilMesh(std::int32_t sizeCode = 1) {
  auto record = std::make_unique<TSPCtrlState>();
  TCoilSettings settings;
  GenerateCoil(*record, settings, sizeCode);
  return BuildCoilMesh(record->CP, GridSizeForCode(sizeCode), TProfileSides{});
}

}  // namespace coil
