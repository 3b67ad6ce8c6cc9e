#include "tools/coilgen/CoilReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "coil/CoilParameters.h"
#include "formats/OutputTable.h"
#include "text/SignificantText.h"
#include "tools/coilgen/CoilgenError.h"

namespace coil {
namespace {

// Whether `options` asks for an output made from `source`, or read in millimetres.
bool Wants(const TCoilgenOptions& options, TOutputSource source) {
  for (const std::size_t i : WantedOutputs(options)) {
    if (kOutputKinds[i].source == source) return true;
  }
  return false;
}
bool WantsMillimetres(const TCoilgenOptions& options) {
  for (const std::size_t i : WantedOutputs(options)) {
    if (kOutputKinds[i].millimetres) return true;
  }
  return false;
}

// A height that the user gave and the generator moved.
void ReportMove(std::ostream& err, const TCoilgenOptions& options, std::string_view option,
                const std::optional<THeightMove>& move) {
  if (!options.Given(option) || !move) return;
  err << kMessagePrefix << option << " " << move->from << " lies outside " << move->width << ".."
      << 255 - move->width << ", the heights that the tube's width " << move->width
      << " leaves there; using " << move->to << "\n";
}

// A warning of the report in coilgen's words; `as` is the level that the outputs are made of.
std::string Describe(TReportWarning warning, const TCoilReport& report, TLevel as) {
  switch (warning) {
    case TReportWarning::MeshMeetsItself:
      return "warning: so the mesh passes through itself there, which a printer cannot make";
    case TReportWarning::MapFlattens: return DescribeFlattening(*report.fit);
    case TReportWarning::MapIsSphere:
      return DescribeSmallArea(report.levels->At(TLevel::High).area);
    case TReportWarning::LevelIsSphere:
      return "note: the viewer shows its sphere instead of the " + LevelItem(as) +
             ", and the outputs but the map hold that sphere";
    case TReportWarning::LevelMeetsItself:
      return "warning: the mesh of the " + LevelItem(as) +
             " passes through itself, which a printer cannot make";
    case TReportWarning::MeshEmpty:
      return "warning: the coil encloses no volume (a tube of width 0, or the one ring of size "
             "256x4), so its mesh is flat or empty: a printer or a mesh upload cannot use it";
  }
  return "";
}

// A slicer reads an STL's units as millimetres: at the grid's own size, a coil of 2 mm.
void ReportMillimetres(std::ostream& err, const TCoilgenOptions& options,
                       const TCoilReport& report) {
  if (!report.mesh || !WantsMillimetres(options) || options.Given("--scale") || options.height ||
      options.primSize) {
    return;
  }
  char line[240];
  std::snprintf(line, sizeof line,
                "note: the STL is %.3g units tall (the grid's own size), and a slicer reads "
                "them as millimetres: give --height 40 for a coil 40 mm tall, or --scale F",
                MeshHeight(*report.mesh));
  err << kMessagePrefix << line << "\n";
}

}  // namespace

TInspectionRequest InspectionOf(const TCoilgenOptions& options) {
  const bool mesh = Wants(options, TOutputSource::Mesh);
  TInspectionRequest request;
  request.overlaps = options.check || mesh;
  request.map = options.check || Wants(options, TOutputSource::Map);
  request.levels = options.check;
  request.crossings = options.check || (options.as != TLevel::Grid && mesh);
  request.as = options.as;
  request.mesh = mesh;
  request.meshOfMap = options.primSize.has_value();
  request.figures = request.advice = options.check;
  if (options.primSize) {
    request.prim = {(*options.primSize)[0], (*options.primSize)[1], (*options.primSize)[2]};
  }
  request.volumeDetail = options.lodFactor;
  return request;
}

void ReportCoil(std::ostream& err, const TCoilgenOptions& options, const TCoilReport& report) {
  ReportMove(err, options, "--z-top", report.topMoved);
  ReportMove(err, options, "--z-bottom", report.bottomMoved);
  for (const TTurnOverlap& overlap : report.overlaps) {
    err << kMessagePrefix << DescribeOverlap(overlap) << "\n";
  }
  const std::vector<TReportWarning> warnings = report.Warnings();
  // The warnings of the coil and its map, then --check's lines, then those of the outputs.
  const auto said = [&](bool ofOutputs) {
    for (const TReportWarning warning : warnings) {
      if ((warning >= TReportWarning::LevelIsSphere) == ofOutputs) {
        err << kMessagePrefix << Describe(warning, report, options.as) << "\n";
      }
    }
  };
  said(false);
  if (options.check) {
    for (std::size_t i = 0; i < report.levels->levels.size(); ++i) {
      err << kMessagePrefix << DescribeLevel(report.levels->levels[i])
          << DescribeFigures(report.figures->at(i)) << "\n";
    }
    if (report.advice)
      err << kMessagePrefix << DescribeAdvice(*report.advice, options.sizeCode) << "\n";
  }
  const TLevelMesh* level = report.AsLevel();
  if (level && !level->Built()) {
    throw TCoilgenError(kExitWriteFailed,
                        "the " + LevelItem(options.as) +
                            " has more points than a grid holds: " + DescribeLevel(*level));
  }
  said(true);
  ReportMillimetres(err, options, report);
}

std::string DescribeOverlap(const TTurnOverlap& overlap) {
  char line[240];
  if (overlap.kind == TOverlapKind::NeighbouringTurns) {
    std::snprintf(line, sizeof line,
                  "warning: neighbouring turns overlap from %.2f to %.2f turns along the coil: "
                  "at worst the tube is %.1f wide where the turns are %.1f apart (steps of 1/127)",
                  overlap.fromTurn, overlap.toTurn, overlap.width, overlap.distance);
  } else {
    std::snprintf(line, sizeof line,
                  "warning: the tube reaches across the coil's axis from %.2f to %.2f turns along "
                  "the coil: at worst %.1f from a centre line %.1f from the axis (steps of 1/127)",
                  overlap.fromTurn, overlap.toTurn, overlap.width, overlap.distance);
  }
  return line;
}

std::string DescribeFlattening(const TSculptMapFit& fit) {
  std::string line = "warning: the sculpt map flattens " + std::to_string(fit.flattenedPoints) +
                     " of the grid's " + std::to_string(fit.points) +
                     " points onto the faces of its cube:";
  const char* separator = " ";
  for (int c = 0; c < 3; ++c) {
    if (fit.flattenedBy[c] <= 0) continue;
    char part[48];
    std::snprintf(part, sizeof part, "%s%c by up to %.1f", separator, "xyz"[c], fit.flattenedBy[c]);
    line += part;
    separator = ", ";
  }
  return line + " (steps of 1/127); a diameter and a width that add up to " +
         std::to_string(kLargestDiameterPlusWidth) + " or less at each end keep it whole";
}

std::string DescribeSmallArea(double area) {
  char line[200];
  std::snprintf(
      line, sizeof line,
      "warning: the sculpt map's surface area is %.4f, below the %.3f that the viewer "
      "shows: it shows its placeholder sphere instead (a tube of no width has no surface)",
      area, kViewerSmallestArea);
  return line;
}

std::string DescribeFigures(const TLevelFigures& figures) {
  std::string text;
  if (figures.level != TLevel::Physics) {
    const TDistanceRange& range = figures.distances;
    if (!range.Drawn()) {
      text += ", never drawn";
    } else if (std::isinf(range.farthest)) {
      text += ", beyond " + SignificantText(range.nearest) + " m";
    } else {
      text += ", from " + (range.nearest == 0 ? std::string("0") : SignificantText(range.nearest)) +
              " to " + SignificantText(range.farthest) + " m";
    }
  }
  if (figures.errorMetres) {
    text += std::string(figures.errorSettled ? ", off by " : ", off by at least ") +
            SignificantText(*figures.errorMetres) + " m";
  }
  if (figures.errorPixels) text += ", " + SignificantText(*figures.errorPixels) + " px";
  return text;
}

std::string DescribeAdvice(const TGridAdvice& advice, std::int32_t sizeCode) {
  return "advice: at size " + SizeLabel(advice.sizeCode) +
         " the levels that the viewer draws from afar are off by " +
         SignificantText(advice.worstPixels) + " px at worst, against " +
         SignificantText(advice.currentWorstPixels) + " px at " + SizeLabel(sizeCode) +
         " (--size " + SizeLabel(advice.sizeCode) + ")";
}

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

}  // namespace coil
