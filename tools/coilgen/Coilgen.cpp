// RunCoilgen: parse, place the outputs, generate, report the heights the generator moved, check,
// say what the sculpt map cannot hold, build the closed mesh if an output needs it and say what a
// printer would make of it, encode every output in memory, then write them all or none.
#include "tools/coilgen/Coilgen.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "coil/CoilGenerator.h"
#include "coil/GridFile.h"
#include "coil/OverlapCheck.h"
#include "mesh/CoilMesh.h"
#include "mesh/DaeWriter.h"
#include "mesh/GltfWriter.h"
#include "mesh/StlWriter.h"
#include "render/CoilPicture.h"
#include "render/SculptMap.h"
#include "render/SculptMapFit.h"
#include "tools/coilgen/ObjWriter.h"
#include "tools/coilgen/Options.h"
#include "tools/coilgen/Outputs.h"
#include "tools/coilgen/PngWriter.h"
#include "tools/coilgen/Version.h"

namespace coil {
namespace {

constexpr std::string_view kName = "coilgen: ";

// A height that the user gave and the generator moved into the band that the tube's width
// leaves at its end.
void ReportClamp(std::ostream& err, const TCoilgenOptions& asked, std::string_view option,
                 std::int32_t given, std::int32_t used, std::int32_t width) {
  if (!asked.Given(option) || given == used) return;
  err << kName << option << " " << given << " lies outside " << width << ".." << 255 - width
      << ", the heights that the tube's width " << width << " leaves there; using " << used << "\n";
}

std::string Generator() {
  return "coilgen " + std::string(CoilgenVersion());
}

// The OBJ's first line: what made it, and the arguments that make it again.
std::string Describe(const TCoilgenOptions& options) {
  return Generator() + " " + CoilArguments(options.settings, options.sizeCode);
}

// What the outputs are made from: the options as the generator used them, its grid, and the
// closed mesh of that grid with the factor of its coordinates when an output needs it.
struct TCoil {
  const TCoilgenOptions& options;
  const TSPCtrlState& record;
  TGridSize grid;
  std::optional<TCoilMesh> mesh;
  double meshScale = 1.0;
};

// The factor of the mesh outputs' coordinates: --scale's, or the one that makes the mesh --height
// tall (a mesh with no height keeps its size).
double MeshScale(const TCoilgenOptions& options, const TCoilMesh& mesh) {
  const double height = MeshHeight(mesh);
  return options.height && height > 0 ? *options.height / height : options.scale;
}

// The STL's header: what wrote it and the coil, in as many whole items as its 80 bytes hold, the
// most telling first. It starts with the program's name, never with "solid", which would make some
// readers take the binary file for a text one.
std::string StlHeader(const TCoilgenOptions& options) {
  constexpr std::size_t kSize = 80;
  const TCoilSettings& s = options.settings;
  const auto span = [](std::string_view what, std::int32_t top, std::int32_t bottom) {
    std::string text = std::string(what) + " " + std::to_string(top);
    return top == bottom ? text : text + " to " + std::to_string(bottom);
  };
  std::string shape = ShapeName(s.Shape);
  if (s.Shape > 0 && s.ShapeRotated) shape += " rotated";
  if (s.Shape > 0 && s.ShapeCrystallized) shape += " crystallized";
  const std::string turns = std::to_string(s.TotalCoils / 2) + (s.TotalCoils % 2 ? ".5" : "");
  const std::string items[] = {
      SizeLabel(options.sizeCode),
      turns + " turns " + (s.Clockwize == -1 ? "anticlockwise" : "clockwise"),
      shape,
      span("width", s.WidthTop, s.WidthBottom),
      span("z", s.ZPosTop, s.ZPosBottom),
      span("diameter", s.DiameterTop, s.DiameterBottom)};
  std::string header = Generator() + ":";
  const char* separator = " ";
  for (const std::string& item : items) {
    if (header.size() + std::strlen(separator) + item.size() > kSize) break;
    (header += separator) += item;
    separator = ", ";
  }
  return header;
}

std::string EncodeMap(const TCoil& coil) {
  return EncodePng(SculptMapImage(coil.record.CP, coil.grid));
}
std::string EncodeObj(const TCoil& coil) {
  return FormatObj(coil.record, coil.grid, Describe(coil.options));
}
std::string EncodeStl(const TCoil& coil) {
  return FormatStl(*coil.mesh, coil.meshScale, StlHeader(coil.options));
}
std::string EncodeGltf(const TCoil& coil) {
  return FormatGlb(*coil.mesh, coil.meshScale, Generator());
}
std::string EncodeDae(const TCoil& coil) {
  return FormatDae(*coil.mesh, coil.meshScale, Generator());
}
std::string EncodeGrid(const TCoil& coil) {
  return FormatGrid(coil.record, coil.grid);
}
std::string EncodePreview(const TCoil& coil) {
  return EncodePng(RenderCoilPicture(coil.record.CP, coil.grid, TView{}, coil.options.previewWidth,
                                     coil.options.previewHeight));
}

// The outputs, each with the option that names its file and what it holds ("" if that cannot
// be made).
struct TOutputKind {
  std::string_view option;
  std::string TCoilgenOptions::*path;
  std::string (*encode)(const TCoil&);
  bool mesh = false;  // made from the closed mesh
};
constexpr TOutputKind kOutputs[] = {{"--png", &TCoilgenOptions::pngPath, EncodeMap},
                                    {"--obj", &TCoilgenOptions::objPath, EncodeObj},
                                    {"--stl", &TCoilgenOptions::stlPath, EncodeStl, true},
                                    {"--gltf", &TCoilgenOptions::gltfPath, EncodeGltf, true},
                                    {"--dae", &TCoilgenOptions::daePath, EncodeDae, true},
                                    {"--grid", &TCoilgenOptions::gridPath, EncodeGrid},
                                    {"--preview", &TCoilgenOptions::previewPath, EncodePreview}};

// The outputs that `options` asks for.
std::vector<const TOutputKind*> Wanted(const TCoilgenOptions& options) {
  std::vector<const TOutputKind*> wanted;
  for (const TOutputKind& kind : kOutputs) {
    if (!(options.*kind.path).empty()) wanted.push_back(&kind);
  }
  return wanted;
}

// Writes `text` to `out`; "" or why it could not be.
std::string Print(std::ostream& out, const std::string& text) {
  errno = 0;
  out << text << std::flush;
  if (out) return "";
  return std::string("cannot write to standard output") + (errno ? ": " : "") +
         (errno ? std::strerror(errno) : "");
}

}  // namespace

int RunCoilgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  const TParseResult parsed = ParseOptions(args);
  if (const auto* error = std::get_if<TUsageError>(&parsed)) {
    err << kName << error->message << " (see coilgen --help)\n";
    return kExitUsage;
  }
  if (const auto* info = std::get_if<TInfoRequest>(&parsed)) {
    const std::string failure =
        Print(out, *info == TInfoRequest::Help ? HelpText()
                                               : "coilgen " + std::string(CoilgenVersion()) + "\n");
    if (failure.empty()) return kExitSuccess;
    err << kName << failure << "\n";
    return kExitWriteFailed;
  }
  const TCoilgenOptions& asked = std::get<TCoilgenOptions>(parsed);

  std::vector<TOutputRequest> requests;
  for (const TOutputKind* kind : Wanted(asked))
    requests.push_back({kind->option, asked.*kind->path});
  const auto placed = PlaceOutputs(requests);
  if (const auto* refusal = std::get_if<TOutputRefusal>(&placed)) {
    err << kName << refusal->message << "\n";
    return refusal->commandLine ? kExitUsage : kExitWriteFailed;
  }

  TCoilgenOptions used = asked;
  const auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, used.settings, used.sizeCode);
  ReportClamp(err, asked, "--z-top", asked.settings.ZPosTop, used.settings.ZPosTop,
              used.settings.WidthTop);
  ReportClamp(err, asked, "--z-bottom", asked.settings.ZPosBottom, used.settings.ZPosBottom,
              used.settings.WidthBottom);

  // Where the tube runs into itself, for --check and whenever a mesh is written: a printer cannot
  // make a mesh that passes through itself.
  const std::vector<const TOutputKind*> wanted = Wanted(asked);
  const bool meshWanted =
      std::any_of(wanted.begin(), wanted.end(), [](const TOutputKind* kind) { return kind->mesh; });
  bool overlaps = false;
  if (used.check || meshWanted) {
    for (const TTurnOverlap& overlap : FindTurnOverlaps(used.settings, used.sizeCode)) {
      err << kName << DescribeOverlap(overlap) << "\n";
      overlaps = true;
    }
    if (overlaps && meshWanted) {
      err << kName << "warning: so the mesh passes through itself there, which a printer cannot "
          << "make\n";
    }
  }

  // What the map cannot hold, whenever a map is written; --check counts it among its faults. The
  // grid and the OBJ keep the generator's coordinates.
  bool mapFaults = false;
  if (used.check || !used.pngPath.empty()) {
    const TSculptMapFit fit = SculptMapFit(record->CP, GridSizeForCode(used.sizeCode));
    if (fit.Flattens()) err << kName << DescribeFlattening(fit) << "\n";
    if (fit.ShownAsPlaceholder()) err << kName << DescribeSmallArea(fit) << "\n";
    mapFaults = fit.Flattens() || fit.ShownAsPlaceholder();
  }

  TCoil coil{used, *record, GridSizeForCode(used.sizeCode), std::nullopt};
  if (meshWanted) {
    coil.mesh = BuildCoilMesh(*record, used.settings);
    coil.meshScale = MeshScale(used, *coil.mesh);
    if (EnclosesNothing(*coil.mesh)) {
      err << kName << "warning: the coil encloses no volume (a tube of width 0, or the one ring "
          << "of size 256x4), so its mesh is flat or empty: a printer or a mesh upload cannot use "
          << "it\n";
    }
    // A slicer reads an STL's units as millimetres: at the grid's own size, a coil of 2 mm.
    if (!used.stlPath.empty() && !used.Given("--scale") && !used.height) {
      char line[240];
      std::snprintf(line, sizeof line,
                    "note: the STL is %.3g units tall (the grid's own size), and a slicer reads "
                    "them as millimetres: give --height 40 for a coil 40 mm tall, or --scale F",
                    MeshHeight(*coil.mesh));
      err << kName << line << "\n";
    }
  }

  std::vector<std::string> bytes;
  for (const TOutputKind* kind : wanted) {
    bytes.push_back(kind->encode(coil));
    if (bytes.back().empty()) {
      err << kName << "cannot encode the output for '" << used.*kind->path << "'\n";
      return kExitWriteFailed;
    }
  }
  const std::string failure = WriteOutputs(std::get<std::vector<TOutputPlace>>(placed), bytes);
  if (!failure.empty()) {
    err << kName << failure << "\n";
    return kExitWriteFailed;
  }
  return used.check && (overlaps || mapFaults) ? kExitOverlap : kExitSuccess;
}

}  // namespace coil
