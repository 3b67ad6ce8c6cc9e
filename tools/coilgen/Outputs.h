// The outputs of a run: where each one goes, the rules about what may be written, and writing
// them all or none.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/coilgen/OutputFile.h"

namespace coil {

/// The name that stands for standard output.
inline constexpr std::string_view kStandardOutputName = "-";

/// An output as the command line asks for it: the option and the name the user gave.
struct TOutputRequest {
  std::string_view option;  // e.g. "--png"
  std::string path;
};

/// Where an output goes: a regular file, created or replaced, or standard output.
struct TOutputPlace {
  std::string path;  // as the user gave it: the name that messages use
  bool toStandardOutput = false;
  TFileFacts facts;
};

/// Why the outputs cannot be placed: a message and the exit status that goes with it.
struct TOutputRefusal {
  bool commandLine = false;  // two outputs clash, rather than a file that cannot be written
  std::string message;       // one line, without the program's name
};

/// The place of every request, in order. Refused: a name that cannot be looked at, a folder, a
/// device other than the one standard output is open on, anything else that is not a regular
/// file; and, as a fault of the command line, two outputs that name the same file however it is
/// spelt, or two that go to standard output.
std::variant<std::vector<TOutputPlace>, TOutputRefusal> PlaceOutputs(
    const std::vector<TOutputRequest>& requests);

/// Writes bytes[i] to places[i]: first every file beside its target, then each file into its
/// place, then standard output. Returns "" or one line that names the user's file and the
/// reason; the files put in place are then put back, and standard output has had nothing,
/// unless it was what failed. Only an old file on a file system without hard links cannot be put
/// back.
std::string WriteOutputs(const std::vector<TOutputPlace>& places,
                         const std::vector<std::string>& bytes);

}  // namespace coil
