// TOutputError: the one way that placing or writing an output fails, raised where the fault is
// found, with one line for the user that names the file as the user did.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "text/Quoted.h"

namespace coil {

class TOutputError : public std::runtime_error {
 public:
  /// Whose fault it is: the system's (the file cannot be written), or the request's (two outputs
  /// that name one file, two that go to standard output).
  enum class TFault { System, Request };

  /// `message` is one line for the user, without the program's name.
  TOutputError(TFault fault, const std::string& message)
      : std::runtime_error(message), fault_(fault) {}
  TFault Fault() const { return fault_; }

 private:
  TFault fault_;
};

/// The name that stands for standard output among the outputs.
inline constexpr std::string_view kStandardOutputName = "-";

/// The error of an output that cannot be written, `path` as the user named it, for `reason` (the
/// system's words): every such message words it so.
inline TOutputError CannotWrite(std::string_view path, std::string_view reason) {
  const std::string what = path == kStandardOutputName ? "to standard output" : Quoted(path);
  return TOutputError(TOutputError::TFault::System,
                      "cannot write " + what + ": " + std::string(reason));
}

}  // namespace coil
