// RunCoilgen: one run of the command, from its arguments to its exit status.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace coil {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;
// --check found an overlap, or a sculpt map that flattens points or that the viewer will not
// show; the outputs are written all the same.
inline constexpr int kExitOverlap = 3;

/// Reads the arguments (without the program's name), generates the coil, reports on `err`,
/// writes the outputs that were asked for, and returns the exit status. `out` takes the help and
/// the version; an output named - goes to the process's standard output itself.
int RunCoilgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace coil
