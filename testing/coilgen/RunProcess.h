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

struct TProcessOptions {
  long fileSizeBytes = 0;  // if > 0: the child's files cannot grow past this (writes then fail);
                           // POSIX only
  std::string directory;   // where the child runs; empty: the current directory
  std::string standardOutput;  // a file to open as the child's standard output in place of the
                               // captured one, e.g. /dev/full; empty: captured
};

/// Runs `program` with `args` and waits for it to end.
TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options = {});

}  // namespace coil
