// The outputs' tests on either system: files placed and written as coilgen's outputs are.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "tools/coilgen/Outputs.h"

namespace coil {

struct TFile {
  std::string path;
  std::string bytes;
};

/// Places and writes the files as outputs --o1, --o2, ...: "" or the message.
inline std::string Write(const std::vector<TFile>& files) {
  std::vector<TOutputRequest> requests;
  std::vector<std::string> bytes;
  static const char* const kOptions[] = {"--o1", "--o2", "--o3"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    requests.push_back({kOptions[i], files[i].path});
    bytes.push_back(files[i].bytes);
  }
  const auto placed = PlaceOutputs(requests);
  if (const auto* refusal = std::get_if<TOutputRefusal>(&placed)) return refusal->message;
  return WriteOutputs(std::get<std::vector<TOutputPlace>>(placed), bytes);
}

}  // namespace coil
