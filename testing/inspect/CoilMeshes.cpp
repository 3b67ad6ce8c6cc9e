#include "testing/inspect/CoilMeshes.h"

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"

namespace coil::testing_inspect {

std::unique_ptr<TConsumerMeshes> ConsumerMeshesOf(TCoilSettings settings, std::int32_t code) {
  auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, code);
  const TGridSize grid = GridSizeForCode(code);
  auto meshes = std::make_unique<TConsumerMeshes>();
  BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, *meshes, false);
  return meshes;
}

}  // namespace coil::testing_inspect
