// RunCoilgen: one run of the command, from its arguments to its exit status.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace coil {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;

/// Reads the arguments (without the program's name), generates the coil, reports on `err`,
/// writes the outputs that were asked for, and returns the exit status.
int RunCoilgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace coil
