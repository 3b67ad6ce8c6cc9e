// RunProcess: runs a program as a child and captures what it says, for the tests that drive the
// built command.
#pragma once

#include <string>
#include <vector>

namespace coil {

struct TProcessResult {
  int status = -1;  // the exit status; -1 if the child did not exit normally
  std::string out;
  std::string err;
};

struct TProcessLimits {
  long fileSizeBytes = 0;  // if > 0: the child's files cannot grow past this (writes then fail)
};

/// Runs `program` with `args` in the current directory and waits for it to end.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const TProcessLimits& limits = {});

}  // namespace coil
