// The record that the core's generator makes, for the tests that compare a result with it.
#pragma once

#include <cstdint>
#include <memory>

#include "coil/CoilGenerator.h"

namespace coil {

/// What GenerateCoil makes of `settings` and `sizeCode` out of `start` (a record of zeros when
/// none is given).
inline std::unique_ptr<TSPCtrlState> GeneratedRecord(TCoilSettings settings, std::int32_t sizeCode,
                                                     const TSPCtrlState* start = nullptr) {
  auto record = start ? std::make_unique<TSPCtrlState>(*start) : std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, settings, sizeCode);
  return record;
}

}  // namespace coil
