// The consumers' meshes of a generated coil, for the tests that measure them.
#pragma once

#include <cstdint>
#include <memory>

#include "coil/CoilSettings.h"
#include "sculptmap/MapConsumers.h"

namespace coil::testing_inspect {

/// The meshes that the consumers build of the map of the coil of `settings` on the grid of
/// `code`, without looking for crossings.
std::unique_ptr<TConsumerMeshes> ConsumerMeshesOf(TCoilSettings settings, std::int32_t code);

}  // namespace coil::testing_inspect
