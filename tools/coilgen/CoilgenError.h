// TCoilgenError: the one way a run of coilgen fails. It is raised where the fault is found, with
// its message and the exit status that goes with it, and reported once, at the top of the run
// (RunCoilgen). The exit statuses of a run are here too.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace coil {

/// What each line that coilgen writes to its error stream begins with.
inline constexpr std::string_view kMessagePrefix = "coilgen: ";

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitUsage = 2;
// --check found an overlap, or a sculpt map that flattens points or that the viewer will not
// show; the outputs are written all the same.
inline constexpr int kExitOverlap = 3;

class TCoilgenError : public std::runtime_error {
 public:
  /// `message` is one line for the user, without the program's name.
  TCoilgenError(int status, const std::string& message)
      : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};

}  // namespace coil
