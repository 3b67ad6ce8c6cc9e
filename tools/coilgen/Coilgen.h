// RunCoilgen: one run of the command, from its arguments to its exit status.
#pragma once

#include <ostream>
#include <string_view>
#include <vector>

#include "tools/coilgen/CoilgenError.h"

namespace coil {

/// Reads the arguments (without the program's name), generates the coil, reports on `err`,
/// writes the outputs that were asked for, and returns the exit status (CoilgenError.h): a
/// TCoilgenError raised anywhere in the run is reported here, once. `out` takes the help and
/// the version; an output named - goes to the process's standard output itself.
int RunCoilgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err);

}  // namespace coil
