// The outputs on a Windows file system: whole files in place of old ones, none when one fails,
// and the many spellings of one file that Windows accepts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>

#include "tools/coilgen/Outputs.h"
#include "tools/coilgen/OutputsTesting.h"
#include "tools/coilgen/TestFiles.h"
#include "tools/coilgen/Utf8Text_win32.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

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
  const std::string missing = dir.File("no-such-dir\\b.obj");
  EXPECT_EQ(Write({{dir.File("a.png"), "a"}, {missing, "b"}}),
            "cannot write '" + missing + "': " + SystemMessage(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(dir.Entries(), Entries{});
}

TEST(WriteOutputs, LeavesNoTemporaryFileWhenTheReplaceFails) {
  TScratchDir dir;
  const auto placed = PlaceOutputs({{"--png", dir.File("taken")}});
  ASSERT_TRUE(std::holds_alternative<std::vector<TOutputPlace>>(placed));
  // The name becomes a folder between the look and the write.
  ASSERT_TRUE(CreateDirectoryW(Utf16(dir.File("taken")).c_str(), nullptr));
  const std::string failure = WriteOutputs(std::get<std::vector<TOutputPlace>>(placed), {"x"});
  EXPECT_EQ(failure.rfind("cannot write '" + dir.File("taken") + "': ", 0), 0u) << failure;
  EXPECT_EQ(dir.Entries(), Entries{"taken"});
}

TEST(PlaceOutputs, RefusesAFolderAndADevice) {
  TScratchDir dir;
  ASSERT_TRUE(CreateDirectoryW(Utf16(dir.File("sub")).c_str(), nullptr));
  EXPECT_EQ(Write({{dir.File("sub"), "1"}}), "cannot write '" + dir.File("sub") +
                                                 "': it is a directory");
  EXPECT_EQ(Write({{"NUL", "1"}}),
            "cannot write 'NUL': it is a device, not a file (give - for standard output)");
  EXPECT_EQ(dir.Tree(), Entries{"sub/"});
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Two names of one file, existing or not, are refused before anything is written: Windows
// compares names without case, takes either slash and resolves "." and "..".
TEST(PlaceOutputs, RefusesTwoNamesOfOneFileHoweverSpelt) {
  TScratchDir dir;
  ASSERT_TRUE(CreateDirectoryW(Utf16(dir.File("sub")).c_str(), nullptr));
  ASSERT_EQ(Write({{dir.File("old"), "old"}}), "");
  ASSERT_TRUE(CreateHardLinkW(Utf16(dir.File("hard")).c_str(), Utf16(dir.File("old")).c_str(),
                              nullptr));
  const std::pair<std::string, std::string> sameFile[] = {
      {"new", "./new"}, {"new", "NEW"},       {"new", "sub\\..\\new"}, {"old", "OLD"},
      {"old", "hard"},  {"old", "sub/../old"}, {"sub/new", ".\\SUB\\new"}};
  for (const auto& [a, b] : sameFile) {
    EXPECT_EQ(Write({{dir.File(a), "1"}, {dir.File(b), "2"}}),
              "--o1 '" + dir.File(a) + "' and --o2 '" + dir.File(b) + "' name the same file")
        << a << " " << b;
  }
  const std::string folderInLowerCase = Lower(dir.File("Old"));
  EXPECT_EQ(Write({{dir.File("old"), "1"}, {folderInLowerCase, "2"}}),
            "--o1 '" + dir.File("old") + "' and --o2 '" + folderInLowerCase +
                "' name the same file");
  EXPECT_EQ(Write({{dir.File("new"), "1"}, {dir.File("sub/new"), "2"}}), "");
  EXPECT_EQ(dir.Tree(), (Entries{"hard", "new", "old", "sub/", "sub/new"}));
}

}  // namespace
}  // namespace coil
