// The built coilgen command, run as a user runs it: COILGEN_COMMAND is its path, which the build
// gives the test program.
#pragma once

#include <string>
#include <vector>

#include "testing/coilgen/RunProcess.h"

namespace coil {

inline TProcessResult Coilgen(const std::vector<std::string>& args,
                              const TProcessOptions& options = {}) {
  return RunProcess(COILGEN_COMMAND, args, options);
}

}  // namespace coil
