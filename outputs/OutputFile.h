// The file operations that the outputs need from the system, and nothing else: what a name
// refers to, a new file written beside the one it replaces and put in its place in one step (and
// back again), and standard output. OutputFile_posix.cpp and OutputFile_win32.cpp implement them;
// the rules that decide what is written where are in Outputs.cpp. Paths are UTF-8. A failure is a
// TOutputError that names the file as the user did and gives the system's own words.
#pragma once

#include <cstdint>
#include <string>

#include "outputs/OutputError.h"

namespace coil {

enum class TFileKind { Missing, Regular, Directory, Device, Other };

/// What a name refers to, with symbolic links followed.
struct TFileFacts {
  TFileKind kind = TFileKind::Missing;
  std::string target;    // Missing or Regular: the name of the file to create or replace, the
                         // links followed, in the folder where it is or will be
  std::string identity;  // the same for every name of one file, existing or not
  bool isStandardOutput = false;  // the file that standard output is open on
  std::uint32_t permissions = 0;  // Missing or Regular: the bits that the written file gets, the
                                  // old file's or, for a new one, the system's default (POSIX;
                                  // Windows has none)
};

/// The facts about `path`; throws if it cannot be looked at.
TFileFacts LookAt(const std::string& path);

/// The facts about the file that standard output is open on (its identity above all); throws if
/// there is none.
TFileFacts LookAtStandardOutput();

/// Writes all of `bytes` to standard output, which the user named `name` ("-", or the name of the
/// device that it is open on); throws if it cannot.
void WriteStandardOutput(const std::string& bytes, const std::string& name);

/// A new file beside the one that it will replace, complete and flushed to disk before it takes
/// that one's place. Until it is destroyed, the old file keeps a second name, so that the one
/// it replaced can be put back. On destruction it removes the new file unless it took its place,
/// and the old file's second name.
class TReplacementFile {
 public:
  TReplacementFile() = default;
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;
  ~TReplacementFile();

  /// Writes `bytes` to a new temporary file in the folder of `facts.target` with
  /// `facts.permissions`, for the file that the user named `name`; throws if it cannot (the
  /// temporary file is then gone).
  void Write(const TFileFacts& facts, const std::string& name, const std::string& bytes);
  /// Renames the written file to the target in one step, the old file, if any, keeping a second
  /// name (a hard link) beside it; throws if it cannot.
  void Commit();
  /// After Commit: puts back what the target was, the old file or no file; false where that
  /// cannot be (a file system without hard links keeps no second name).
  bool Undo();

 private:
  std::string name_;       // as the user named it, for the messages
  std::string temporary_;  // empty: nothing to remove
  std::string target_;
  std::string kept_;      // the old file's second name; empty: none
  bool created_ = false;  // Commit made the target, which was not there
};

}  // namespace coil
