// The outputs of a run: where each one goes, the rules about what may be written, and writing
// them all or none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "outputs/OutputFile.h"

namespace coil {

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

/// The place of every request, in order. Refused, as the system's fault: a name that cannot be
/// looked at, a folder, a device other than the one standard output is open on, anything else
/// that is not a regular file; and, as the request's fault, two outputs that name the same file
/// however it is spelt, or two that go to standard output. A refusal throws TOutputError.
std::vector<TOutputPlace> PlaceOutputs(const std::vector<TOutputRequest>& requests);

/// Writes bytes[i] to places[i]: first every file beside its target, then each file into its
/// place, then standard output, which cannot be taken back. A failure throws TOutputError, which
/// names the user's file and the reason, after putting back the files already in place (where
/// the system lets them be).
void WriteOutputs(const std::vector<TOutputPlace>& places, const std::vector<std::string>& bytes);

}  // namespace coil
