// The built coilgen command, run as a user runs it: COILGEN_COMMAND is its path, which the build
// gives the test program.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "testing/coilgen/RunProcess.h"

namespace coil {

inline TProcessResult Coilgen(const std::vector<std::string>& args,
                              const TProcessOptions& options = {}) {
  return RunProcess(COILGEN_COMMAND, args, options);
}

/// What coilgen says on its error stream without --check's lines on the consumers' levels and
/// its advice ("coilgen: level ...", "coilgen: advice: ..."), which tests of their own look at.
inline std::string WithoutLevels(const std::string& err) {
  std::string kept;
  for (std::size_t at = 0; at < err.size();) {
    const std::size_t end = std::min(err.find('\n', at), err.size() - 1) + 1;
    const std::string line = err.substr(at, end - at);
    if (line.rfind("coilgen: level ", 0) != 0 && line.rfind("coilgen: advice: ", 0) != 0) {
      kept += line;
    }
    at = end;
  }
  return kept;
}

}  // namespace coil
