// WriteFilesAtomically: writes a set of files so that a failure leaves none of them behind, half
// written or otherwise.
#pragma once

#include <string>
#include <vector>

namespace coil {

struct TFileOutput {
  std::string path;
  std::string bytes;
};

/// Writes each output to a new temporary file in the directory of its path, flushes it to disk,
/// and once all are complete renames each into place. Returns "" on success, else one line that
/// names the file and the system's reason; every temporary file is then removed, and no path
/// has been touched unless a rename failed after earlier ones had succeeded.
std::string WriteFilesAtomically(const std::vector<TFileOutput>& outputs);

}  // namespace coil
