// The outputs on every system: whole files in place of old ones, none when one fails, no
// temporary file left behind; Outputs_posix_test.cpp and Outputs_win32_test.cpp hold what the
// file systems differ in.
#include "outputs/Outputs.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "text/Utf8Text_win32.h"
#else
#include <sys/stat.h>
#endif

#include "testing/OutputsTesting.h"
#include "testing/coilgen/TestFiles.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

bool MakeFolder(const std::string& path) {
#ifdef _WIN32
  return CreateDirectoryW(Utf16(path).c_str(), nullptr);
#else
  return mkdir(path.c_str(), 0755) == 0;
#endif
}

// The system's reason for a path through a folder that does not exist, and for a rename onto a
// folder (empty where the system words it in more than one way).
#ifdef _WIN32
const std::string kNoSuchFolder = SystemMessage(ERROR_PATH_NOT_FOUND);
const std::string kIsAFolder;
#else
const std::string kNoSuchFolder = "No such file or directory";
const std::string kIsAFolder = "Is a directory";
#endif

TEST(WriteOutputs, WritesEachFileWholeInPlaceOfTheOldAndLeavesNothingElse) {
  TScratchDir dir;
  const std::string binary("\x00\x01\xFF\n\r\x1a", 6);
  ASSERT_EQ(Write({{dir.File("a.png"), std::string(1000, 'x')}}), "");
  EXPECT_EQ(Write({{dir.File("a.png"), binary}, {dir.File("b.obj"), "v 0 0 0\n"}}), "");
  EXPECT_EQ(ReadFile(dir.File("a.png")), binary);
  EXPECT_EQ(ReadFile(dir.File("b.obj")), "v 0 0 0\n");
  EXPECT_EQ(dir.Entries(), (Entries{"a.png", "b.obj"}));
}

TEST(WriteOutputs, WritesNoneWhenOneCannotBeCreated) {
  TScratchDir dir;
  const std::string missing = dir.File("no-such-dir/b.obj");
  EXPECT_EQ(Write({{dir.File("a.png"), "a"}, {missing, "b"}}),
            "cannot write '" + missing + "': " + kNoSuchFolder);
  EXPECT_EQ(dir.Entries(), Entries{});
}

TEST(WriteOutputs, LeavesNoTemporaryFileWhenTheReplaceFails) {
  TScratchDir dir;
  const std::vector<TOutputPlace> places = PlaceOutputs({{"--png", dir.File("taken")}});
  // The name becomes a folder between the look and the write.
  ASSERT_TRUE(MakeFolder(dir.File("taken")));
  const std::string failure = FailureOf([&] { WriteOutputs(places, {"x"}); });
  const std::string expected = "cannot write '" + dir.File("taken") + "': " + kIsAFolder;
  EXPECT_EQ(kIsAFolder.empty() ? failure.substr(0, expected.size()) : failure, expected);
  EXPECT_EQ(dir.Entries(), Entries{"taken"});
}

// When a file cannot take its place at the last step, those put in place before it are put
// back: a new one is gone, an old one is there as it was.
TEST(WriteOutputs, PutsBackTheFilesBeforeOneThatCannotTakeItsPlace) {
  TScratchDir dir;
  ASSERT_EQ(Write({{dir.File("old"), "old"}}), "");
  const std::vector<TOutputPlace> places = PlaceOutputs(
      {{"--o1", dir.File("new")}, {"--o2", dir.File("old")}, {"--o3", dir.File("taken")}});
  ASSERT_TRUE(MakeFolder(dir.File("taken")));
  const std::string failure = FailureOf([&] { WriteOutputs(places, {"1", "2", "3"}); });
  const std::string expected = "cannot write '" + dir.File("taken") + "': " + kIsAFolder;
  EXPECT_EQ(kIsAFolder.empty() ? failure.substr(0, expected.size()) : failure, expected);
  EXPECT_EQ(ReadFile(dir.File("old")), "old");
  EXPECT_EQ(dir.Entries(), (Entries{"old", "taken"}));
}

// Two names of one file, existing or not, are refused before anything is written, however the
// path spells them; and two files of one name in two folders are two files.
TEST(PlaceOutputs, RefusesTwoNamesOfOneFileThroughDotsAndDotDots) {
  TScratchDir dir;
  ASSERT_TRUE(MakeFolder(dir.File("sub")));
  ASSERT_EQ(Write({{dir.File("old"), "old"}}), "");
  const std::pair<std::string, std::string> sameFile[] = {
      {"new", "./new"}, {"new", "sub/../new"}, {"old", "sub/../old"}, {"sub/new", "./sub/new"}};
  for (const auto& [a, b] : sameFile) {
    EXPECT_EQ(Write({{dir.File(a), "1"}, {dir.File(b), "2"}}),
              "--o1 '" + dir.File(a) + "' and --o2 '" + dir.File(b) + "' name the same file")
        << a << " " << b;
  }
  EXPECT_EQ(Write({{dir.File("new"), "1"}, {dir.File("sub/new"), "2"}}), "");
  EXPECT_EQ(dir.Tree(), (Entries{"new", "old", "sub/", "sub/new"}));
}

}  // namespace
}  // namespace coil
