// The outputs on a POSIX file system: permissions, links and files that cannot grow.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "outputs/Outputs.h"
#include "testing/OutputsTesting.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

mode_t Permissions(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(WriteOutputs, ReplacesAnOldFileCompletelyKeepingItsPermissions) {
  TScratchDir dir;
  ASSERT_EQ(Write({{dir.File("out"), std::string(1000, 'x')}}), "");
  ASSERT_EQ(chmod(dir.File("out").c_str(), 0751), 0);
  ASSERT_EQ(Write({{dir.File("out"), "short"}}), "");
  EXPECT_EQ(ReadFile(dir.File("out")), "short");
  EXPECT_EQ(Permissions(dir.File("out")), 0751u);
  EXPECT_EQ(dir.Entries(), (Entries{"out"}));
}

TEST(WriteOutputs, GivesNewFilesTheUsualPermissions) {
  TScratchDir dir;
  const mode_t old = umask(027);
  EXPECT_EQ(Write({{dir.File("out"), "x"}}), "");
  umask(old);
  EXPECT_EQ(Permissions(dir.File("out")), 0640u);
}

TEST(WriteOutputs, FollowsALinkAndReplacesItsTargetInTheTargetsFolder) {
  TScratchDir dir;
  ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
  ASSERT_EQ(Write({{dir.File("sub/real"), "old"}}), "");
  ASSERT_EQ(symlink("sub/real", dir.File("link").c_str()), 0);
  ASSERT_EQ(symlink("sub/new", dir.File("dangling").c_str()), 0);
  EXPECT_EQ(Write({{dir.File("link"), "replaced"}, {dir.File("dangling"), "created"}}), "");
  EXPECT_EQ(ReadFile(dir.File("sub/real")), "replaced");
  EXPECT_EQ(ReadFile(dir.File("sub/new")), "created");
  EXPECT_EQ(dir.Tree(),
            (Entries{"dangling -> sub/new", "link -> sub/real", "sub/", "sub/new", "sub/real"}));
}

TEST(WriteOutputs, LeavesNoTemporaryFileWhenAWriteFails) {
  TScratchDir dir;
  // Files of this process may not grow past 100 bytes for the length of the call.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string failure =
      Write({{dir.File("a"), "small"}, {dir.File("b"), std::string(5000, 'x')}});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, "cannot write '" + dir.File("b") + "': File too large");
  EXPECT_EQ(dir.Entries(), Entries{});
}

// This process's standard output goes to a file for as long as it lives.
class TStandardOutputToFile {
 public:
  explicit TStandardOutputToFile(const std::string& path) : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, STDOUT_FILENO);
    close(file);
  }
  ~TStandardOutputToFile() {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  TStandardOutputToFile(const TStandardOutputToFile&) = delete;
  TStandardOutputToFile& operator=(const TStandardOutputToFile&) = delete;

 private:
  int saved_;
};

// Standard output, which cannot be taken back, has had nothing when a file cannot take its
// place at the last step (its name has become a folder since it was looked at); and the old file
// put back is the old file itself, with its permissions.
TEST(WriteOutputs, WritesNoStandardOutputWhenAFileCannotTakeItsPlace) {
  TScratchDir dir, out;
  ASSERT_EQ(Write({{dir.File("old"), "old"}}), "");
  ASSERT_EQ(chmod(dir.File("old").c_str(), 0604), 0);
  std::string failure;
  {
    const TStandardOutputToFile redirected(out.File("standard output"));
    failure = FailureOf([&] {
      const std::vector<TOutputPlace> places =
          PlaceOutputs({{"--o1", dir.File("old")}, {"--o2", "-"}, {"--o3", dir.File("taken")}});
      mkdir(dir.File("taken").c_str(), 0755);
      WriteOutputs(places, {"1", "2", "3"});
    });
  }
  EXPECT_EQ(failure, "cannot write '" + dir.File("taken") + "': Is a directory");
  EXPECT_EQ(ReadFile(out.File("standard output")), "");
  EXPECT_EQ(ReadFile(dir.File("old")), "old");
  EXPECT_EQ(Permissions(dir.File("old")), 0604u);
  EXPECT_EQ(dir.Entries(), (Entries{"old", "taken"}));
}

// Two names of one file, existing or not, are refused before anything is written: through a
// link, a hard link or a link to nothing.
TEST(PlaceOutputs, RefusesTwoNamesOfOneFileThroughLinks) {
  TScratchDir dir;
  ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
  ASSERT_EQ(Write({{dir.File("old"), "old"}}), "");
  ASSERT_EQ(link(dir.File("old").c_str(), dir.File("hard").c_str()), 0);
  ASSERT_EQ(symlink("old", dir.File("link").c_str()), 0);
  ASSERT_EQ(symlink("sub/new", dir.File("dangling").c_str()), 0);
  const std::pair<std::string, std::string> sameFile[] = {
      {"old", "link"}, {"old", "hard"}, {"dangling", "sub/new"}};
  for (const auto& [a, b] : sameFile) {
    EXPECT_EQ(Write({{dir.File(a), "1"}, {dir.File(b), "2"}}),
              "--o1 '" + dir.File(a) + "' and --o2 '" + dir.File(b) + "' name the same file")
        << a << " " << b;
  }
  EXPECT_EQ(dir.Tree(), (Entries{"dangling -> sub/new", "hard", "link -> old", "old", "sub/"}));
}

}  // namespace
}  // namespace coil
