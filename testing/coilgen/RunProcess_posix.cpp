// RunProcess with fork and exec. The child writes its two streams into temporary files rather
// than pipes, so that a large output on one cannot block it while the other is read.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {
namespace {

int TemporaryFile(std::string& path) {
  const char* dir = std::getenv("TMPDIR");
  path = std::string(dir && *dir ? dir : "/tmp") + "/coilgen-test-XXXXXX";
  return mkstemp(path.data());
}

}  // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options) {
  std::string outPath, errPath;
  const int outFd = TemporaryFile(outPath);
  const int errFd = TemporaryFile(errPath);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int standardOutput = options.standardOutput.empty()
                                   ? outFd
                                   : open(options.standardOutput.c_str(), O_WRONLY | O_CREAT, 0644);
    if (standardOutput < 0 || (!options.directory.empty() && chdir(options.directory.c_str()))) {
      _exit(127);
    }
    dup2(standardOutput, STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    if (options.fileSizeBytes > 0) {
      // Ignored, the signal lets the write fail with EFBIG instead of ending the child.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(options.fileSizeBytes),
                         static_cast<rlim_t>(options.fileSizeBytes)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  TProcessResult result;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  }
  close(outFd);
  close(errFd);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return result;
}

}  // namespace coil
