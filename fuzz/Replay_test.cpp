// The replay of a fuzz target's inputs as a test of the native suite, without libFuzzer: every
// file of its seed corpus and of its regressions (the inputs that once failed) is one test case.
// This file is compiled once for every target; kFuzzCorpus and kFuzzRegressions, which name the two
// folders, are each target's own (fuzz/CMakeLists.txt generates them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace coil {

extern const char kFuzzCorpus[];
extern const char kFuzzRegressions[];

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = kFuzzCorpus;
const fs::path kRegressions = kFuzzRegressions;

// Every input file, in a fixed order; a folder that does not exist holds none.
std::vector<fs::path> Inputs() {
  std::vector<fs::path> inputs;
  for (const fs::path& folder : {kCorpus, kRegressions}) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
      for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") {
          files.push_back(entry.path());
        }
      }
    }
    std::sort(files.begin(), files.end());
    inputs.insert(inputs.end(), files.begin(), files.end());
  }
  return inputs;
}

// "corpus_default_coil", "regressions_crash_1a2b...": the folder and the file, as a test name.
std::string CaseName(const testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.parent_path().parent_path().filename().string() + "_" +
                     info.param.filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class FuzzInput : public testing::TestWithParam<fs::path> {};

TEST_P(FuzzInput, RunsCleanly) {
  std::ifstream file(GetParam(), std::ios::binary);
  ASSERT_TRUE(file) << GetParam();
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

INSTANTIATE_TEST_SUITE_P(Replay, FuzzInput, testing::ValuesIn(Inputs()), CaseName);

// A corpus that went missing would leave nothing to replay, and no test to say so.
TEST(FuzzCorpus, IsThere) {
  ASSERT_TRUE(fs::is_directory(kCorpus)) << kCorpus;
  EXPECT_FALSE(fs::is_empty(kCorpus)) << kCorpus;
}

}  // namespace
}  // namespace coil
