// PlaceOutputs and WriteOutputs: the rules about what coilgen writes to, over the system's file
// operations.
#include "tools/coilgen/Outputs.h"

#include <memory>

#include "tools/coilgen/Quoted.h"

namespace coil {
namespace {

std::string CannotWrite(const std::string& path, std::string_view reason) {
  return "cannot write " + Quoted(path) + ": " + std::string(reason);
}

constexpr std::string_view kCannotWriteStandardOutput = "cannot write to standard output: ";

// The place of one request, or why it has none.
std::variant<TOutputPlace, TOutputRefusal> Place(const TOutputRequest& request) {
  // Compared as text before the file system is asked, so a real file called - has to be given as
  // ./-.
  if (request.path == kStandardOutputName) {
    TFileFacts facts = LookAtStandardOutput();
    if (!facts.error.empty()) {
      return TOutputRefusal{false, std::string(kCannotWriteStandardOutput) + facts.error};
    }
    return TOutputPlace{request.path, true, std::move(facts)};
  }
  TFileFacts facts = LookAt(request.path);
  if (!facts.error.empty()) return TOutputRefusal{false, CannotWrite(request.path, facts.error)};
  // A missing file is no fault, as writing creates it. Devices and other kinds leave the switch,
  // because they are allowed when standard output is open on them.
  switch (facts.kind) {
    case TFileKind::Missing:
    case TFileKind::Regular: return TOutputPlace{request.path, false, std::move(facts)};
    case TFileKind::Directory:
      return TOutputRefusal{false, CannotWrite(request.path, "it is a directory")};
    case TFileKind::Device:
    case TFileKind::Other: break;
  }
  // A device or pipe that standard output is open on, e.g. /dev/null when the output is thrown
  // away: written as standard output.
  if (facts.isStandardOutput) return TOutputPlace{request.path, true, std::move(facts)};
  return TOutputRefusal{
      false, CannotWrite(request.path, facts.kind == TFileKind::Device
                                           ? "it is a device, not a file (give - for standard "
                                             "output)"
                                           : "it is not a regular file")};
}

}  // namespace

// Places the requests one by one, stopping at the first that has no place, then compares the
// places in pairs. places[k] belongs to requests[k], and the messages about clashes rely on that.
std::variant<std::vector<TOutputPlace>, TOutputRefusal> PlaceOutputs(
    const std::vector<TOutputRequest>& requests) {
  std::vector<TOutputPlace> places;
  for (const TOutputRequest& request : requests) {
    auto place = Place(request);
    if (auto* refusal = std::get_if<TOutputRefusal>(&place)) return *refusal;
    places.push_back(std::get<TOutputPlace>(std::move(place)));
  }
  const auto named = [&](std::size_t k) {
    return std::string(requests[k].option) + " " + Quoted(places[k].path);
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      // Tested before the identities, so two outputs to standard output get this message and not
      // the one about a shared file.
      if (places[i].toStandardOutput && places[j].toStandardOutput) {
        return TOutputRefusal{true, std::string(requests[i].option) + " and " +
                                        std::string(requests[j].option) +
                                        " both write to standard output; one output at most can"};
      }
      // Compares what the names lead to, not how they are spelt. The test also runs between a file
      // and standard output.
      if (places[i].facts.identity == places[j].facts.identity) {
        return TOutputRefusal{true, named(i) + " and " + named(j) + " name the same file"};
      }
    }
  }
  return places;
}

std::string WriteOutputs(const std::vector<TOutputPlace>& places,
                         const std::vector<std::string>& bytes) {
  // One slot per place, so that places, bytes and files share an index; a slot left null marks
  // standard output, which the commit loop skips.
  std::vector<std::unique_ptr<TReplacementFile>> files(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].toStandardOutput) continue;
    files[i] = std::make_unique<TReplacementFile>();
    // No target has been replaced yet, so a failure here returns without undoing earlier files.
    const std::string reason = files[i]->Write(places[i].facts, bytes[i]);
    if (!reason.empty()) return CannotWrite(places[i].path, reason);
  }
  // What reaches standard output cannot be taken back, so it goes last; a failure puts back the
  // files already in place.
  std::vector<TReplacementFile*> placed;
  const auto putBack = [&] {
    // Undone in the reverse order of the commits. A file whose own Commit failed is not in
    // `placed`, so Undo is not called on it.
    for (auto file = placed.rbegin(); file != placed.rend(); ++file) (*file)->Undo();
  };
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!files[i]) continue;
    const std::string reason = files[i]->Commit();
    if (!reason.empty()) {
      putBack();
      return CannotWrite(places[i].path, reason);
    }
    placed.push_back(files[i].get());
  }
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!places[i].toStandardOutput) continue;
    // PlaceOutputs lets one place at most go to standard output, so no earlier output has been
    // sent there when this fails.
    const std::string reason = WriteStandardOutput(bytes[i]);
    if (reason.empty()) continue;
    putBack();
    // A place can go to standard output under another name, such as /dev/null; the message then
    // uses the name the user gave.
    return places[i].path == kStandardOutputName ? std::string(kCannotWriteStandardOutput) + reason
                                                 : CannotWrite(places[i].path, reason);
  }
  return "";
}

}  // namespace coil
