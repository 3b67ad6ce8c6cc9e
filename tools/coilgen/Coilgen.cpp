// RunCoilgen: parse, place the outputs, generate, report the heights the generator moved, check,
// say what the sculpt map cannot hold, build the consumers' meshes of the map for --check and
// --as, build the closed mesh if an output needs it and say what a printer would make of it,
// make every output's bytes in memory, then write them all or none. A fault anywhere ends the
// run as a TCoilgenError, reported at the top.
#include "tools/coilgen/Coilgen.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "coil/CoilGenerator.h"
#include "coil/OverlapCheck.h"
#include "mesh/CoilMesh.h"
#include "sculptmap/MapConsumers.h"
#include "sculptmap/SculptMap.h"
#include "sculptmap/SculptMapFit.h"
#include "tools/coilgen/Options.h"
#include "tools/coilgen/OutputTable.h"
#include "tools/coilgen/Outputs.h"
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

// The factor of the mesh outputs' coordinates: --scale's, or the one that makes the mesh --height
// tall (a mesh with no height keeps its size).
double MeshScale(const TCoilgenOptions& options, const TCoilMesh& mesh) {
  const double height = MeshHeight(mesh);
  return options.height && height > 0 ? *options.height / height : options.scale;
}

// --check's line for a consumer's mesh of the map: its points, how much of the grid's volume it
// holds, and whether the viewer shows its sphere instead or its mesh crosses itself.
std::string DescribeLevel(const TLevelMesh& level) {
  std::string line = "level " + std::string(InfoOf(level.level).name) + ": ";
  if (!level.Built()) {
    return line + "more than " + std::to_string(kGridSide) + " x " + std::to_string(kGridSide) +
           " points, which the grid cannot hold";
  }
  char text[200];
  std::snprintf(text, sizeof text, "%d points (%d x %d), ", level.Vertices(),
                level.grid.ProfilePoints, level.grid.RowCount);
  line += text;
  if (std::isnan(level.volumeShare)) {
    line += "the grid encloses nothing";
  } else {
    std::snprintf(text, sizeof text, "%.1f%% of the grid's volume", 100 * level.volumeShare);
    line += text;
  }
  if (level.placeholder) {
    std::snprintf(text, sizeof text,
                  ", shown as the viewer's sphere (its surface area %.4f lies outside %g..%g)",
                  level.area, kViewerSmallestArea, kViewerLargestArea);
    line += text;
  }
  if (level.crosses) line += ", its mesh crosses itself";
  return line;
}

// The closed mesh of what the outputs are written from: the grid with its shape's hard edges, a
// viewer's level smooth by the viewer's normals, the physics shape smooth around.
TCoilMesh MeshOf(const TSPCtrlState& record, const TCoilSettings& settings,
                 const TLevelMesh* level) {
  if (!level) return BuildCoilMesh(record, settings);
  if (InfoOf(level->level).physics) return BuildCoilMesh(level->CP(), level->grid, TProfileSides{});
  return BuildCoilMesh(level->CP(), level->grid, level->normals);
}

// Writes `text` to `out`.
void Print(std::ostream& out, const std::string& text) {
  errno = 0;
  out << text << std::flush;
  if (out) return;
  const int error = errno;
  throw TCoilgenError(kExitWriteFailed,
                      std::string("cannot write to standard output") +
                          (error ? std::string(": ") + std::strerror(error) : ""));
}

// The run, with its faults raised as TCoilgenError.
int Run(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  const TCoilgenOptions asked = ParseOptions(args);
  if (asked.info != TInfoRequest::None) {
    Print(out, asked.info == TInfoRequest::Help
                   ? HelpText()
                   : "coilgen " + std::string(CoilgenVersion()) + "\n");
    return kExitSuccess;
  }

  const std::vector<const TOutputKind*> wanted = WantedOutputs(asked);
  std::vector<TOutputRequest> requests;
  for (const TOutputKind* kind : wanted) requests.push_back({kind->option, asked.*kind->path});
  const std::vector<TOutputPlace> places = PlaceOutputs(requests);

  TCoilgenOptions used = asked;
  const auto record = std::make_unique<TSPCtrlState>();
  GenerateCoil(*record, used.settings, used.sizeCode);
  const TGridSize grid = GridSizeForCode(used.sizeCode);
  ReportClamp(err, asked, "--z-top", asked.settings.ZPosTop, used.settings.ZPosTop,
              used.settings.WidthTop);
  ReportClamp(err, asked, "--z-bottom", asked.settings.ZPosBottom, used.settings.ZPosBottom,
              used.settings.WidthBottom);

  // Where the tube runs into itself, for --check and whenever a mesh is written: a printer cannot
  // make a mesh that passes through itself.
  const bool meshWanted = std::any_of(wanted.begin(), wanted.end(),
                                      [](const TOutputKind* kind) { return kind->fromMesh; });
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
    const TSculptMapFit fit = SculptMapFit(record->CP, grid);
    if (fit.Flattens()) err << kName << DescribeFlattening(fit) << "\n";
    if (fit.ShownAsPlaceholder()) err << kName << DescribeSmallArea(fit) << "\n";
    mapFaults = fit.Flattens() || fit.ShownAsPlaceholder();
  }

  // The consumers' meshes of the map, for --check's report and for --as.
  std::optional<TConsumerMeshes> levels;
  if (used.check || used.as != TLevel::Grid) {
    levels.emplace();
    BuildConsumerMeshes(SculptMapImage(record->CP, grid), record->CP, grid, *levels);
  }
  if (used.check) {
    for (const TLevelMesh& level : levels->levels) err << kName << DescribeLevel(level) << "\n";
  }
  const TLevelMesh* level = used.as == TLevel::Grid ? nullptr : &levels->At(used.as);
  if (level && !level->Built()) {
    throw TCoilgenError(kExitWriteFailed,
                        "the " + LevelItem(used.as) +
                            " has more points than a grid holds: " + DescribeLevel(*level));
  }
  if (level && level->placeholder) {
    err << kName << "note: the viewer shows its sphere instead of the " << LevelItem(used.as)
        << ", and the outputs but the map hold that sphere\n";
  }

  TOutputCoil coil{used, *record, grid, level, std::nullopt};
  if (meshWanted) {
    coil.mesh = MeshOf(*record, used.settings, level);
    if (level && level->crosses) {
      err << kName << "warning: the mesh of the " << LevelItem(used.as)
          << " passes through itself, which a printer cannot make\n";
    }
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
  for (const TOutputKind* kind : wanted) bytes.push_back(kind->write(coil));
  WriteOutputs(places, bytes);
  return used.check && (overlaps || mapFaults) ? kExitOverlap : kExitSuccess;
}

}  // namespace

int RunCoilgen(const std::vector<std::string_view>& args, std::ostream& out, std::ostream& err) {
  try {
    return Run(args, out, err);
  } catch (const TCoilgenError& error) {
    err << kName << error.what() << "\n";
    return error.Status();
  } catch (const std::bad_alloc&) {
    err << kName << "out of memory\n";
    return kExitWriteFailed;
  }
}

}  // namespace coil
