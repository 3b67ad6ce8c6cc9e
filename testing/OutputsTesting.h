// The outputs' tests on either system: files placed and written as the outputs are.
#pragma once

#include <string>
#include <vector>

#include "outputs/Outputs.h"

namespace coil {

struct TFile {
  std::string path;
  std::string bytes;
};

/// What `run` fails with: the message of the TOutputError it throws, or "".
template <typename F>
std::string FailureOf(F run) {
  try {
    run();
  } catch (const TOutputError& error) {
    return error.what();
  }
  return "";
}

/// Places and writes the files as outputs --o1, --o2, ...: "" or the message of the error.
inline std::string Write(const std::vector<TFile>& files) {
  std::vector<TOutputRequest> requests;
  std::vector<std::string> bytes;
  static const char* const kOptions[] = {"--o1", "--o2", "--o3"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    requests.push_back({kOptions[i], files[i].path});
    bytes.push_back(files[i].bytes);
  }
  return FailureOf([&] { WriteOutputs(PlaceOutputs(requests), bytes); });
}

}  // namespace coil
