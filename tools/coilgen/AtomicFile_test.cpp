#include "tools/coilgen/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "tools/coilgen/TestFiles.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

TEST(WriteFilesAtomically, WritesEachFileWholeAndLeavesNothingElse) {
  TScratchDir dir;
  const std::string binary("\x00\x01\xFF\n\r", 5);
  EXPECT_EQ(WriteFilesAtomically({{dir.File("a.png"), binary}, {dir.File("b.obj"), "v 0 0 0\n"}}),
            "");
  EXPECT_EQ(ReadFile(dir.File("a.png")), binary);
  EXPECT_EQ(ReadFile(dir.File("b.obj")), "v 0 0 0\n");
  EXPECT_EQ(dir.Entries(), (Entries{"a.png", "b.obj"}));
}

TEST(WriteFilesAtomically, ReplacesAnOldFileCompletely) {
  TScratchDir dir;
  ASSERT_EQ(WriteFilesAtomically({{dir.File("out"), std::string(1000, 'x')}}), "");
  ASSERT_EQ(WriteFilesAtomically({{dir.File("out"), "short"}}), "");
  EXPECT_EQ(ReadFile(dir.File("out")), "short");
  EXPECT_EQ(dir.Entries(), (Entries{"out"}));
}

TEST(WriteFilesAtomically, GivesNewFilesTheUsualPermissions) {
  TScratchDir dir;
  const mode_t old = umask(027);
  EXPECT_EQ(WriteFilesAtomically({{dir.File("out"), "x"}}), "");
  umask(old);
  struct stat info;
  ASSERT_EQ(stat(dir.File("out").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(WriteFilesAtomically, WritesNoneWhenOneCannotBeCreated) {
  TScratchDir dir;
  const std::string missing = dir.File("no-such-dir/b.obj");
  EXPECT_EQ(WriteFilesAtomically({{dir.File("a.png"), "a"}, {missing, "b"}}),
            "cannot write '" + missing + "': No such file or directory");
  EXPECT_EQ(dir.Entries(), Entries{});
}

TEST(WriteFilesAtomically, LeavesNoTemporaryFileWhenTheRenameFails) {
  TScratchDir dir;
  ASSERT_EQ(mkdir(dir.File("taken").c_str(), 0755), 0);
  EXPECT_EQ(WriteFilesAtomically({{dir.File("taken"), "x"}}),
            "cannot write '" + dir.File("taken") + "': Is a directory");
  EXPECT_EQ(dir.Entries(), Entries{"taken"});
}

TEST(WriteFilesAtomically, LeavesNoTemporaryFileWhenAWriteFails) {
  TScratchDir dir;
  // Files of this process may not grow past 100 bytes for the length of the call.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string failure =
      WriteFilesAtomically({{dir.File("a"), "small"}, {dir.File("b"), std::string(5000, 'x')}});
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(failure, "cannot write '" + dir.File("b") + "': File too large");
  EXPECT_EQ(dir.Entries(), Entries{});
}

}  // namespace
}  // namespace coil
