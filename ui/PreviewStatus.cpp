/*
 * Turns the inspection of a coil into the short lines that the preview shows, and into the full
 * sentences used as warnings. PreviewStatus builds the lines in a fixed order: the level shown,
 * its figures, advice, moved heights, then the warnings on overlaps, the map and the consumers'
 * meshes. Starting from settings alone, it first generates the coil and inspects it, then hands
 * the report to the overload that writes the lines. A line is a list of items joined by spaces, so
 * punctuation belongs to the item before it.
 */
#include "ui/PreviewStatus.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

#include "coil/CoilGenerator.h"
#include "coil/CoilParameters.h"
#include "text/DecimalText.h"
#include "text/SignificantText.h"
#include "text/Widened.h"
#include "toolkit/Locale.h"

namespace coil {
namespace {

// A number with `decimals` decimals and the locale's decimal separator.
std::u16string Fixed(double value, int decimals) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  // The text is widened before the separator is replaced, because the locale's separator is a
  // char16_t and need not fit in a char.
  std::u16string text = Widened(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  std::replace(text.begin(), text.end(), u'.', DecimalSeparator());
  return text;
}

// The name brings its own trailing space: "Z top " with a move from 5 to 4 gives "Z top 5 -> 4".
std::u16string Moved(std::u16string_view name, const THeightMove& move) {
  return std::u16string(name) + DecimalText(move.from) + u" -> " + DecimalText(move.to);
}

// Lowers A to Z only, so that a level's title can stand inside a sentence; other characters stay
// as they are.
std::u16string LowerTitle(TLevel level) {
  std::u16string title(InfoOf(level).title);
  for (char16_t& c : title) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return title;
}

// The viewer's levels for which `holds` is true, from the highest detail: "at medium", "from
// medium to low", "from low down" (to the lowest), joined by "and"; empty for none.
template <typename Holds>
std::u16string ViewerLevels(const TConsumerMeshes& levels, Holds holds) {
  // The grid and the physics shape are left out. The rest keep the order of kLevels, on which the
  // wording of the runs below depends.
  std::vector<TLevel> viewer;
  for (const TLevelInfo& info : kLevels) {
    if (info.level != TLevel::Grid && !info.physics) viewer.push_back(info.level);
  }
  std::u16string phrase;
  // Each pass takes one unbroken run of levels that hold. If the first, third and fourth of four
  // hold, the first run is the first level alone and the second reaches the end: "at ... and from
  // ... down".
  for (std::size_t first = 0; first < viewer.size();) {
    if (!holds(levels.At(viewer[first]))) {
      ++first;
      continue;
    }
    std::size_t last = first;
    while (last + 1 < viewer.size() && holds(levels.At(viewer[last + 1]))) ++last;
    if (!phrase.empty()) phrase += u" and ";
    // The single level is tested before the run that reaches the end, so the lowest level alone
    // reads "at", not "from ... down".
    if (last == first) {
      phrase += u"at " + LowerTitle(viewer[first]);
    } else if (last + 1 == viewer.size()) {
      phrase += u"from " + LowerTitle(viewer[first]) + u" down";
    } else {
      phrase += u"from " + LowerTitle(viewer[first]) + u" to " + LowerTitle(viewer[last]);
    }
    // The level after the run is either past the end or known not to hold, so the search goes on
    // from there.
    first = last + 1;
  }
  return phrase;
}

// For 4 columns and 8 rows of points this gives "32 points (4 x 8)".
std::u16string Count(std::int32_t columns, std::int32_t rows, std::u16string_view what) {
  return DecimalText(columns * rows) + u" " + std::u16string(what) + u" (" + DecimalText(columns) +
         u" x " + DecimalText(rows) + u")";
}

// The axes that the map flattens, as "x", "x, y" or "x, y, z".
std::u16string FlattenedAxes(const TSculptMapFit& fit) {
  std::u16string axes;
  for (int c = 0; c < 3; ++c) {
    // An axis counts as flattened only when its amount is above zero; c indexes the amounts and
    // the letters alike.
    if (fit.flattenedBy[c] <= 0) continue;
    if (!axes.empty()) axes += u", ";
    axes += u"xyz"[c];
  }
  return axes;
}

// The first line: what is shown, its vertices, and how much of the grid's volume it holds.
TStatusLine Shown(const TCoilReport& report, TLevel level) {
  const std::u16string title = std::u16string(InfoOf(level).title) + u":";
  // The grid returns here because it has no entry among the consumers' meshes, and it needs no
  // share of its own volume.
  if (level == TLevel::Grid) {
    return TStatusLine::Items(
        {title, Count(report.grid.ProfilePoints, report.grid.RowCount, u"points")}, false);
  }
  const TLevelMesh& mesh = report.levels->At(level);
  // A mesh that was not built has no counts or volume to show, so the line gives only the limit it
  // went past.
  if (!mesh.Built()) {
    return TStatusLine::Items({title, u"more than " + DecimalText(kGridSide) + u" x " +
                                          DecimalText(kGridSide) + u" vertices"},
                              false);
  }
  std::vector<std::u16string> items{title};
  if (mesh.placeholder) items.push_back(u"the viewer's sphere,");
  items.push_back(Count(mesh.grid.ProfilePoints, mesh.grid.RowCount, u"vertices") + u",");
  // The share is not a number when the grid has no volume to compare with, and must be caught
  // before it is formatted as a percentage.
  if (std::isnan(mesh.volumeShare)) {
    items.push_back(u"the grid encloses nothing");
  } else {
    items.push_back(Fixed(100 * mesh.volumeShare, 1) + u"% of the grid's volume");
  }
  return TStatusLine::Items(std::move(items), false);
}

// A measured figure to three significant figures, with the locale's decimal separator.
std::u16string Figure(double value) {
  std::u16string text = Widened(SignificantText(value));
  std::replace(text.begin(), text.end(), u'.', DecimalSeparator());
  return text;
}

// The line of the level shown's figures: from how far the viewer draws it and how far off it is
// there, on the screen where it has it and on the prim.
std::optional<TStatusLine> FiguresLine(const TLevelFigures& figures) {
  // Without a measured error there is no line at all, not even the distances.
  if (!figures.errorMetres) return std::nullopt;
  const std::u16string metres = Figure(*figures.errorMetres) + u" m";
  // An error that has not settled is only a lower bound, and the text says so.
  const std::u16string by = figures.errorSettled ? u"off by " : u"off by at least ";
  const std::u16string off = figures.errorPixels
                                 ? by + Figure(*figures.errorPixels) + u" px (" + metres + u")"
                                 : by + metres;
  // The physics shape gets neither distances nor pixels, only metres. With nothing before it, the
  // phrase opens the line, so its first letter is replaced by a capital: "Off by ...".
  if (figures.level == TLevel::Physics) {
    return TStatusLine::Items({u"O" + by.substr(1) + metres}, false);
  }
  const TDistanceRange& range = figures.distances;
  std::u16string seen;
  // Whether the level is drawn at all is settled before its limits are read. An endless range is
  // tested next, so that infinity is never written as a number.
  if (!range.Drawn()) {
    seen = u"Never drawn,";
  } else if (std::isinf(range.farthest)) {
    seen = u"Seen beyond " + Figure(range.nearest) + u" m,";
  } else if (range.nearest == 0) {
    seen = u"Seen up to " + Figure(range.farthest) + u" m,";
  } else {
    seen = u"Seen from " + Figure(range.nearest) + u" to " + Figure(range.farthest) + u" m,";
  }
  return TStatusLine::Items({seen, off}, false);
}

// The line of advice: the size that keeps more of the coil from afar, and by how much.
TStatusLine AdviceLine(const TGridAdvice& advice) {
  // Both figures are worst cases in pixels: the advised size's first, then the current size's.
  return TStatusLine::Items(
      {u"Size " + Widened(SizeLabel(advice.sizeCode)) + u" keeps it better from afar:",
       Figure(advice.worstPixels) + u" px off at worst, against " +
           Figure(advice.currentWorstPixels) + u" px"},
      false);
}

}  // namespace

TStatusLine TStatusLine::Items(std::vector<std::u16string> items, bool isWarning) {
  // The constructor takes a single text, so the line starts with an empty one and the items then
  // replace its content.
  TStatusLine line(u"", isWarning);
  line.items = std::move(items);
  return line;
}

std::u16string TStatusLine::Text() const {
  std::u16string text;
  for (const std::u16string& item : items) {
    if (!text.empty()) text += u' ';
    text += item;
  }
  return text;
}

// PreviewStatus reads the report's fit and levels without checking for them, so the map and the
// levels are always requested. Only the search for crossings is left to the caller.
TInspectionRequest PreviewInspection(bool crossings) {
  TInspectionRequest request;
  request.overlaps = request.map = request.levels = true;
  request.crossings = crossings;
  return request;
}

std::u16string WarningText(TReportWarning warning, const TCoilReport& report) {
  // Only the two warnings about a level's mesh use this name; for the grid it stays empty.
  const std::u16string level = report.as == TLevel::Grid ? u"" : Widened(LevelItem(report.as));
  switch (warning) {
    case TReportWarning::MeshMeetsItself:
      return u"The turns overlap, so the mesh passes through itself, which a printer cannot make.";
    case TReportWarning::MapFlattens:
      // This case reads the report's fit, so the warning may only be given with a report that has
      // one.
      return u"The sculpt map flattens " + DecimalText(report.fit->flattenedPoints) +
             u" points onto the faces of its cube: " + FlattenedAxes(*report.fit) + u".";
    case TReportWarning::MapIsSphere:
      return u"The sculpt map has too little surface: the viewer shows a sphere instead.";
    case TReportWarning::LevelIsSphere:
      return u"The viewer shows its sphere instead of the " + level +
             u": the file holds that "
             u"sphere.";
    case TReportWarning::LevelMeetsItself:
      return u"The mesh of the " + level + u" passes through itself, which a printer cannot make.";
    case TReportWarning::MeshEmpty:
      return u"The coil encloses no volume, so its mesh is flat or empty: a printer or a mesh "
             u"upload cannot use it.";
  }
  // Reached only by a value that is none of the cases above, which gets an empty text.
  return u"";
}

std::optional<TStatusLine> OverlapStatus(const std::vector<TTurnOverlap>& overlaps,
                                         TOverlapKind kind) {
  double from = 0, to = 0;
  bool any = false;
  for (const TTurnOverlap& overlap : overlaps) {
    if (overlap.kind != kind) continue;
    // The first match sets both ends; otherwise the starting zero would always win as the lowest
    // turn.
    from = any ? std::min(from, overlap.fromTurn) : overlap.fromTurn;
    to = any ? std::max(to, overlap.toTurn) : overlap.toTurn;
    any = true;
  }
  if (!any) return std::nullopt;
  const std::u16string what = kind == TOverlapKind::NeighbouringTurns
                                  ? u"Neighbouring turns overlap"
                                  : u"The tube reaches across the axis";
  return TStatusLine::Items({what, u"from " + Fixed(from, 2) + u" to " + Fixed(to, 2) + u" turns"},
                            true);
}

// The report must hold its fit and levels, which are dereferenced below unchecked. The figures,
// the advice and the moved heights are optional, and each adds its line only when present.
std::vector<TStatusLine> PreviewStatus(const TCoilReport& report, TLevel shownLevel) {
  std::vector<TStatusLine> lines{Shown(report, shownLevel)};
  if (report.figures && shownLevel != TLevel::Grid) {
    // The figures have no entry for the grid, so each level sits one place before its own number;
    // the test for the grid above keeps the index from going below zero.
    const TLevelFigures& figures = report.figures->at(static_cast<std::size_t>(shownLevel) - 1);
    if (auto line = FiguresLine(figures)) lines.push_back(std::move(*line));
  }
  if (report.advice) lines.push_back(AdviceLine(*report.advice));

  std::vector<std::u16string> heights;
  if (report.topMoved) heights.push_back(Moved(u"Z top ", *report.topMoved));
  if (report.bottomMoved) {
    // The comma goes onto the first item only when a second follows: "Z top 5 -> 4, Z bottom 1 ->
    // 0".
    if (!heights.empty()) heights.back() += u",";
    heights.push_back(Moved(u"Z bottom ", *report.bottomMoved));
  }
  if (!heights.empty()) lines.push_back(TStatusLine::Items(std::move(heights), false));

  for (const TOverlapKind kind : {TOverlapKind::NeighbouringTurns, TOverlapKind::Axis}) {
    if (auto line = OverlapStatus(report.overlaps, kind)) lines.push_back(std::move(*line));
  }

  const TSculptMapFit& fit = *report.fit;
  if (fit.Flattens()) {
    double most = 0;
    // One amount is shown for all the flattened axes, the largest of them.
    for (const double by : fit.flattenedBy) most = std::max(most, by);
    lines.push_back(
        TStatusLine::Items({u"Map flattens " + DecimalText(fit.flattenedPoints) + u" points:",
                            FlattenedAxes(fit) + u" by up to " + Fixed(most, 1)},
                           true));
  }
  const TConsumerMeshes& levels = *report.levels;
  const std::u16string spheres =
      ViewerLevels(levels, [](const TLevelMesh& mesh) { return mesh.placeholder; });
  if (!spheres.empty()) {
    bool tooLittle = true;
    for (const TLevelMesh& mesh : levels.levels) {
      // The last placeholder in the list decides the wording: an area under kViewerSmallestArea
      // reads as too little surface, any other as too much.
      if (mesh.placeholder) tooLittle = mesh.area < kViewerSmallestArea;
    }
    lines.push_back(TStatusLine::Items({tooLittle ? u"Too little surface:" : u"Too much surface:",
                                        u"the viewer shows a sphere", spheres},
                                       true));
  }
  const std::u16string crossing =
      ViewerLevels(levels, [](const TLevelMesh& mesh) { return mesh.crosses; });
  if (!crossing.empty()) {
    lines.push_back(TStatusLine::Items({u"The viewer's mesh crosses itself", crossing}, true));
  }
  // ViewerLevels skips the physics shape, so its crossing needs a line of its own.
  if (levels.At(TLevel::Physics).crosses) {
    lines.push_back({u"The physics shape crosses itself", true});
  }
  return lines;
}

std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown, TLevel shownLevel) {
  const auto record = std::make_unique<TSPCtrlState>();
  // GenerateCoil works on a copy of the settings, so the coil shown stays as it was.
  TCoilSettings settings = shown.settings;
  GenerateCoil(*record, settings, shown.sizeCode);
  // The record must be generated before it is inspected. Crossings are asked for here, so this
  // overload can report meshes that cross themselves.
  return PreviewStatus(InspectCoil(shown, *record, PreviewInspection(true)), shownLevel);
}

}  // namespace coil
