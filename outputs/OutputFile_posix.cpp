// The output files over POSIX: stat and lstat to see what a name is, readlink to follow a link
// whose target is still to be created, mkstemp beside the target, write, fsync, close, link for
// the old file's second name, rename. The temporary names and the second names start with a dot
// and hold random letters, so that they neither collide nor clutter a listing should the process
// be killed half way.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "outputs/OutputFile.h"

namespace coil {
namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == path.npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Base(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == path.npos ? path : path.substr(slash + 1);
}

TFileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return TFileKind::Regular;
  if (S_ISDIR(mode)) return TFileKind::Directory;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return TFileKind::Device;
  return TFileKind::Other;
}

std::string Identity(const struct stat& info) {
  return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
}

bool IsStandardOutput(const struct stat& info) {
  struct stat out;
  return fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == info.st_dev && out.st_ino == info.st_ino;
}

// The permissions that a newly created file gets, which mkstemp's 0600 would otherwise narrow.
mode_t CreationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The name at the end of the links from `path`: the first that is not a link. The kernel has
// already refused chains too long to follow, so the loop's bound is only a guard.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 64; ++hop) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
    std::vector<char> link(static_cast<std::size_t>(info.st_size) + 1);
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0 || static_cast<std::size_t>(length) >= link.size()) break;
    const std::string next(link.data(), static_cast<std::size_t>(length));
    path = next.starts_with('/') ? next : Folder(path) + "/" + next;
  }
  return path;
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

}  // namespace

TFileFacts LookAt(const std::string& path) {
  TFileFacts facts;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    facts.kind = KindOf(info.st_mode);
    facts.identity = Identity(info);
    facts.isStandardOutput = IsStandardOutput(info);
    facts.permissions = info.st_mode & 07777;
    facts.target = path;
    struct stat own;
    if (facts.kind == TFileKind::Regular && lstat(path.c_str(), &own) == 0 &&
        S_ISLNK(own.st_mode)) {
      char* resolved = realpath(path.c_str(), nullptr);
      if (!resolved) throw CannotWrite(path, Reason(errno));
      facts.target = resolved;
      free(resolved);
    }
    return facts;
  }
  if (errno != ENOENT) throw CannotWrite(path, Reason(errno));
  // Missing, or a link to a name that is: the file is created where the links lead.
  facts.target = FollowLinks(path);
  facts.permissions = CreationMode();
  struct stat folder;
  facts.identity = stat(Folder(facts.target).c_str(), &folder) == 0
                       ? Identity(folder) + "/" + Base(facts.target)
                       : "?" + facts.target;
  return facts;
}

TFileFacts LookAtStandardOutput() {
  TFileFacts facts;
  struct stat info;
  if (fstat(STDOUT_FILENO, &info) != 0) throw CannotWrite(kStandardOutputName, Reason(errno));
  facts.kind = KindOf(info.st_mode);
  facts.identity = Identity(info);
  facts.isStandardOutput = true;
  return facts;
}

void WriteStandardOutput(const std::string& bytes, const std::string& name) {
  if (!WriteAll(STDOUT_FILENO, bytes)) throw CannotWrite(name, Reason(errno));
}

TReplacementFile::~TReplacementFile() {
  if (!temporary_.empty()) unlink(temporary_.c_str());
  if (!kept_.empty()) unlink(kept_.c_str());
}

void TReplacementFile::Write(const TFileFacts& facts, const std::string& name,
                             const std::string& bytes) {
  name_ = name;
  // A name well within the system's limit on a name's length whatever the target's.
  std::string temporary =
      Folder(facts.target) + "/." + Base(facts.target).substr(0, 200) + ".tmp-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) throw CannotWrite(name_, Reason(errno));
  temporary_ = temporary;
  target_ = facts.target;
  int error = 0;
  if (fchmod(fd, static_cast<mode_t>(facts.permissions)) != 0 || !WriteAll(fd, bytes) ||
      fsync(fd) != 0) {
    error = errno;
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0) return;
  unlink(temporary_.c_str());
  temporary_.clear();
  throw CannotWrite(name_, Reason(error));
}

void TReplacementFile::Commit() {
  const std::string kept = temporary_ + ".old";
  if (link(target_.c_str(), kept.c_str()) == 0) {
    kept_ = kept;
  } else {
    created_ = errno == ENOENT;  // else it is replaced for good
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (!kept_.empty()) unlink(kept_.c_str());
    kept_.clear();
    created_ = false;
    throw CannotWrite(name_, Reason(error));
  }
  temporary_.clear();
}

bool TReplacementFile::Undo() {
  if (!kept_.empty()) {
    if (rename(kept_.c_str(), target_.c_str()) != 0) return false;
    kept_.clear();
    return true;
  }
  if (!created_) return false;
  created_ = false;
  return unlink(target_.c_str()) == 0;
}

}  // namespace coil
