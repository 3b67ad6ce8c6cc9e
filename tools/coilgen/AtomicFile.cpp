// WriteFilesAtomically over POSIX files: mkstemp beside the target, write, fsync, close, rename.
// The temporary names start with a dot and end in random letters, so that they neither collide
// nor clutter a listing should the process be killed half way.
#include "tools/coilgen/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace coil {
namespace {

std::string Failure(const std::string& path, int error) {
  return "cannot write '" + path + "': " + std::strerror(error);
}

std::string TemporaryPattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == path.npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == path.npos ? path : path.substr(slash + 1);
  return dir + "." + base + ".tmp-XXXXXX";
}

// The permissions a newly created file gets, which mkstemp's 0600 would otherwise narrow.
mode_t CreationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A complete temporary file waiting to be renamed; removed on destruction unless it was.
class TPendingFile {
 public:
  TPendingFile(std::string temporary, std::string target)
      : temporary_(std::move(temporary)), target_(std::move(target)) {}
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;
  ~TPendingFile() {
    if (!committed_) unlink(temporary_.c_str());
  }

  /// Renames the file into place; returns the errno on failure, else 0.
  int Commit() {
    if (rename(temporary_.c_str(), target_.c_str()) != 0) return errno;
    committed_ = true;
    return 0;
  }

 private:
  std::string temporary_;
  std::string target_;
  bool committed_ = false;
};

// Creates, fills and closes the temporary file of `output`; returns "" or the failure.
std::string WriteTemporary(const TFileOutput& output, mode_t mode,
                           std::unique_ptr<TPendingFile>& pending) {
  std::string name = TemporaryPattern(output.path);
  const int fd = mkstemp(name.data());
  if (fd < 0) return Failure(output.path, errno);
  pending = std::make_unique<TPendingFile>(name, output.path);
  int error = 0;
  if (fchmod(fd, mode) != 0 || !WriteAll(fd, output.bytes) || fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error ? Failure(output.path, error) : "";
}

}  // namespace

std::string WriteFilesAtomically(const std::vector<TFileOutput>& outputs) {
  const mode_t mode = CreationMode();
  std::vector<std::unique_ptr<TPendingFile>> pending(outputs.size());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const std::string failure = WriteTemporary(outputs[i], mode, pending[i]);
    if (!failure.empty()) return failure;
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (const int error = pending[i]->Commit()) return Failure(outputs[i].path, error);
  }
  return "";
}

}  // namespace coil
