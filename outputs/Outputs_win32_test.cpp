// The outputs on a Windows file system: folders and devices refused, and the spellings of one
// file that Windows accepts.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>

#include "outputs/Outputs.h"
#include "testing/OutputsTesting.h"
#include "testing/coilgen/TestFiles.h"
#include "text/Utf8Text_win32.h"

namespace coil {
namespace {

using Entries = std::vector<std::string>;

TEST(PlaceOutputs, RefusesAFolderAndADevice) {
  TScratchDir dir;
  ASSERT_TRUE(CreateDirectoryW(Utf16(dir.File("sub")).c_str(), nullptr));
  EXPECT_EQ(Write({{dir.File("sub"), "1"}}),
            "cannot write '" + dir.File("sub") + "': it is a directory");
  EXPECT_EQ(Write({{"NUL", "1"}}),
            "cannot write 'NUL': it is a device, not a file (give - for standard output)");
  EXPECT_EQ(dir.Tree(), Entries{"sub/"});
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Two names of one file, existing or not, are refused before anything is written: Windows
// compares names without case, takes either slash and knows hard links.
TEST(PlaceOutputs, RefusesTwoNamesOfOneFileHoweverSpelt) {
  TScratchDir dir;
  ASSERT_TRUE(CreateDirectoryW(Utf16(dir.File("sub")).c_str(), nullptr));
  ASSERT_EQ(Write({{dir.File("old"), "old"}}), "");
  ASSERT_TRUE(
      CreateHardLinkW(Utf16(dir.File("hard")).c_str(), Utf16(dir.File("old")).c_str(), nullptr));
  const std::pair<std::string, std::string> sameFile[] = {{"new", "NEW"},
                                                          {"new", "sub\\..\\new"},
                                                          {"old", "OLD"},
                                                          {"old", "hard"},
                                                          {"sub/new", ".\\SUB\\new"}};
  for (const auto& [a, b] : sameFile) {
    EXPECT_EQ(Write({{dir.File(a), "1"}, {dir.File(b), "2"}}),
              "--o1 '" + dir.File(a) + "' and --o2 '" + dir.File(b) + "' name the same file")
        << a << " " << b;
  }
  const std::string folderInLowerCase = Lower(dir.File("Old"));
  EXPECT_EQ(
      Write({{dir.File("old"), "1"}, {folderInLowerCase, "2"}}),
      "--o1 '" + dir.File("old") + "' and --o2 '" + folderInLowerCase + "' name the same file");
  EXPECT_EQ(Write({{dir.File("new"), "1"}, {dir.File("sub/new"), "2"}}), "");
  EXPECT_EQ(dir.Tree(), (Entries{"hard", "new", "old", "sub/", "sub/new"}));
}

}  // namespace
}  // namespace coil
