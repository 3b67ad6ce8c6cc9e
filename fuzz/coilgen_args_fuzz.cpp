// Fuzz target: coilgen's command line. The input, split at zero bytes, is the arguments; a run
// ends with status 0, 1, 2 or 3 and creates no file but the outputs that the arguments name. It
// runs in a private scratch folder, emptied after every run, with standard output on /dev/null.
// No argument holds a '/', so that every name the run could write to is one in that folder.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzTarget.h"
#include "testing/coilgen/TestFiles.h"
#include "tools/coilgen/Coilgen.h"

namespace coil {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxArguments = 24;

std::vector<std::string> DecodeArguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  if (size == 0) return args;
  args.emplace_back();
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (args.size() == kMaxArguments) break;
      args.emplace_back();
    } else {
      args.back().push_back(data[i] == '/' ? '_' : static_cast<char>(data[i]));
    }
  }
  return args;
}

// Standard output on /dev/null for as long as the scope lasts.
class TQuietStandardOutput {
 public:
  TQuietStandardOutput() : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int null = open("/dev/null", O_WRONLY);
    FUZZ_CHECK(saved_ >= 0 && null >= 0 && dup2(null, STDOUT_FILENO) >= 0);
    close(null);
  }
  ~TQuietStandardOutput() {
    std::cout.flush();
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  TQuietStandardOutput(const TQuietStandardOutput&) = delete;
  TQuietStandardOutput& operator=(const TQuietStandardOutput&) = delete;

 private:
  int saved_;
};

// Whether `name` is an argument, or the value of an argument of the form --option=name.
bool Named(const std::vector<std::string>& args, const std::string& name) {
  return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
    const std::size_t equals = arg.find('=');
    return arg == name || (equals != arg.npos && arg.substr(equals + 1) == name);
  });
}

}  // namespace
}  // namespace coil

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace coil;
  const std::vector<std::string> args = DecodeArguments(data, size);
  const std::vector<std::string_view> views(args.begin(), args.end());

  // A private folder, removed with everything in it when the process ends normally.
  static const TScratchDir scratch;
  FUZZ_CHECK(!scratch.Path().empty());
  const fs::path home = fs::current_path();
  fs::current_path(scratch.Path());
  std::ostringstream out, err;
  int status;
  {
    const TQuietStandardOutput quiet;
    status = RunCoilgen(views, out, err);
  }
  FUZZ_CHECK(status >= 0 && status <= 3);

  for (const auto& entry : fs::directory_iterator(scratch.Path())) {
    const std::string name = entry.path().filename().string();
    if (!Named(args, name)) std::fprintf(stderr, "coilgen created '%s'\n", name.c_str());
    FUZZ_CHECK(Named(args, name));
    FUZZ_CHECK(entry.is_regular_file());
    fs::remove(entry.path());
  }
  fs::current_path(home);
  return 0;
}
