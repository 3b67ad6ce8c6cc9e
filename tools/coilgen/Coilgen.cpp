// RunCoilgen: parse, generate, report the heights the generator moved, check, encode every
// output in memory, then write them all or none.
#include "tools/coilgen/Coilgen.h"

#include <memory>
#include <string>

#include "coil/CoilGenerator.h"
#include "coil/GridFile.h"
#include "coil/OverlapCheck.h"
#include "render/CoilPicture.h"
#include "render/SculptMap.h"
#include "tools/coilgen/AtomicFile.h"
#include "tools/coilgen/ObjWriter.h"
#include "tools/coilgen/Options.h"
#include "tools/coilgen/PngWriter.h"
#include "tools/coilgen/Version.h"

namespace coil {
namespace {

constexpr std::string_view kName = "coilgen: ";

// A height that the generator moved into the band that the tube's width leaves at its end.
void ReportClamp(std::ostream& err, std::string_view option, bool given, std::int32_t asked,
                 std::int32_t used, std::int32_t width) {
  if (asked == used) return;
  err << kName << (given ? "" : "the default ") << option << " " << asked << " lies outside "
      << width << ".." << 255 - width << ", the heights that the tube's width " << width
      << " leaves there; using " << used << "\n";
}

// The OBJ's first line: what made it, and the arguments that make it again.
std::string Describe(const TCoilgenOptions& options) {
  std::string line = "coilgen ";
  line += CoilgenVersion();
  (line += " ") += CoilArguments(options.settings, options.sizeCode);
  return line;
}

// Every file asked for, encoded; "" or the reason one could not be.
std::string EncodeOutputs(const TCoilgenOptions& options, const TSPCtrlState& record,
                          std::vector<TFileOutput>& files) {
  const TGridSize grid = GridSizeForCode(options.sizeCode);
  if (!options.pngPath.empty()) {
    std::string png = EncodePng(SculptMapImage(record.CP, grid));
    if (png.empty()) return "cannot encode the PNG for '" + options.pngPath + "'";
    files.push_back({options.pngPath, std::move(png)});
  }
  if (!options.objPath.empty()) {
    files.push_back({options.objPath, FormatObj(record, grid, Describe(options))});
  }
  if (!options.gridPath.empty()) files.push_back({options.gridPath, FormatGrid(record, grid)});
  if (!options.previewPath.empty()) {
    std::string png = EncodePng(
        RenderCoilPicture(record.CP, grid, TView{}, options.previewWidth, options.previewHeight));
    if (png.empty()) return "cannot encode the PNG for '" + options.previewPath + "'";
    files.push_back({options.previewPath, std::move(png)});
  }
  return "";
}

}  // namespace

int RunCoilgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  const TParseResult parsed = ParseOptions(args);
  if (const auto* error = std::get_if<TUsageError>(&parsed)) {
    err << kName << error->message << " (see coilgen --help)\n";
    return kExitUsage;
  }
  if (const auto* info = std::get_if<TInfoRequest>(&parsed)) {
    if (*info == TInfoRequest::Help) {
      out << HelpText();
    } else {
      out << "coilgen " << CoilgenVersion() << "\n";
    }
    return kExitSuccess;
  }
  const TCoilgenOptions& asked = std::get<TCoilgenOptions>(parsed);

  TCoilgenOptions used = asked;
  const auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, used.settings, used.sizeCode);
  ReportClamp(err, "--z-top", asked.Given("--z-top"), asked.settings.ZPosTop, used.settings.ZPosTop,
              used.settings.WidthTop);
  ReportClamp(err, "--z-bottom", asked.Given("--z-bottom"), asked.settings.ZPosBottom,
              used.settings.ZPosBottom, used.settings.WidthBottom);

  if (used.check) {
    for (const TTurnOverlap& overlap : FindTurnOverlaps(used.settings, used.sizeCode)) {
      err << kName << DescribeOverlap(overlap) << "\n";
    }
  }

  std::vector<TFileOutput> files;
  std::string failure = EncodeOutputs(used, *record, files);
  if (failure.empty()) failure = WriteFilesAtomically(files);
  if (!failure.empty()) {
    err << kName << failure << "\n";
    return kExitWriteFailed;
  }
  return kExitSuccess;
}

}  // namespace coil
