// PlaceOutputs and WriteOutputs: the rules about what an output may be written to, over the
// system's file operations.
#include "outputs/Outputs.h"

#include <memory>

#include "text/Quoted.h"

namespace coil {
namespace {

// The place of one request.
TOutputPlace Place(const TOutputRequest& request) {
  if (request.path == kStandardOutputName) {
    return TOutputPlace{request.path, true, LookAtStandardOutput()};
  }
  TFileFacts facts = LookAt(request.path);
  switch (facts.kind) {
    case TFileKind::Missing:
    case TFileKind::Regular: return TOutputPlace{request.path, false, std::move(facts)};
    case TFileKind::Directory: throw CannotWrite(request.path, "it is a directory");
    case TFileKind::Device:
    case TFileKind::Other: break;
  }
  // A device or pipe that standard output is open on, e.g. /dev/null when the output is thrown
  // away: written as standard output.
  if (facts.isStandardOutput) return TOutputPlace{request.path, true, std::move(facts)};
  throw CannotWrite(request.path, facts.kind == TFileKind::Device
                                      ? "it is a device, not a file (give - for standard output)"
                                      : "it is not a regular file");
}

}  // namespace

std::vector<TOutputPlace> PlaceOutputs(const std::vector<TOutputRequest>& requests) {
  std::vector<TOutputPlace> places;
  for (const TOutputRequest& request : requests) places.push_back(Place(request));
  const auto named = [&](std::size_t k) {
    return std::string(requests[k].option) + " " + Quoted(places[k].path);
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      if (places[i].toStandardOutput && places[j].toStandardOutput) {
        throw TOutputError(TOutputError::TFault::Request,
                           std::string(requests[i].option) + " and " +
                               std::string(requests[j].option) +
                               " both write to standard output; one output at most "
                               "can");
      }
      if (places[i].facts.identity == places[j].facts.identity) {
        throw TOutputError(TOutputError::TFault::Request,
                           named(i) + " and " + named(j) + " name the same file");
      }
    }
  }
  return places;
}

void WriteOutputs(const std::vector<TOutputPlace>& places, const std::vector<std::string>& bytes) {
  std::vector<std::unique_ptr<TReplacementFile>> files(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].toStandardOutput) continue;
    files[i] = std::make_unique<TReplacementFile>();
    files[i]->Write(places[i].facts, places[i].path, bytes[i]);
  }
  // What reaches standard output cannot be taken back, so it goes last; a failure puts back the
  // files already in place.
  std::vector<TReplacementFile*> placed;
  const auto putBack = [&] {
    for (auto file = placed.rbegin(); file != placed.rend(); ++file) (*file)->Undo();
  };
  try {
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (!files[i]) continue;
      files[i]->Commit();
      placed.push_back(files[i].get());
    }
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (places[i].toStandardOutput) WriteStandardOutput(bytes[i], places[i].path);
    }
  } catch (const TOutputError&) {
    putBack();
    throw;
  }
}

}  // namespace coil
