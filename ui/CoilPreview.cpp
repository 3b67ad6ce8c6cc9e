#include "ui/CoilPreview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "coil/CoilGenerator.h"
#include "sculptmap/SculptMap.h"
#include "text/DecimalText.h"
#include "text/Widened.h"
#include "toolkit/Locale.h"

namespace coil {
namespace {

// Half a degree a pixel: a drag across the whole preview, 300 pixels wide at 96 dpi, turns the coil
// by about 150 degrees.
constexpr double kDegreesPerPixel = 0.5;
constexpr double kZoomPerNotch = 1.1;

// A number with `decimals` decimals and the locale's decimal separator.
std::u16string Fixed(double value, int decimals) {
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  std::u16string text = Widened(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  std::replace(text.begin(), text.end(), u'.', DecimalSeparator());
  return text;
}

std::u16string Moved(std::u16string_view name, std::int32_t from, std::int32_t to) {
  return std::u16string(name) + DecimalText(from) + u" -> " + DecimalText(to);
}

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
  std::vector<TLevel> viewer;
  for (const TLevelInfo& info : kLevels) {
    if (info.level != TLevel::Grid && !info.physics) viewer.push_back(info.level);
  }
  std::u16string phrase;
  for (std::size_t first = 0; first < viewer.size();) {
    if (!holds(levels.At(viewer[first]))) {
      ++first;
      continue;
    }
    std::size_t last = first;
    while (last + 1 < viewer.size() && holds(levels.At(viewer[last + 1]))) ++last;
    if (!phrase.empty()) phrase += u" and ";
    if (last == first) {
      phrase += u"at " + LowerTitle(viewer[first]);
    } else if (last + 1 == viewer.size()) {
      phrase += u"from " + LowerTitle(viewer[first]) + u" down";
    } else {
      phrase += u"from " + LowerTitle(viewer[first]) + u" to " + LowerTitle(viewer[last]);
    }
    first = last + 1;
  }
  return phrase;
}

std::u16string Count(std::int32_t columns, std::int32_t rows, std::u16string_view what) {
  return DecimalText(columns * rows) + u" " + std::u16string(what) + u" (" + DecimalText(columns) +
         u" x " + DecimalText(rows) + u")";
}

// The first line: what is shown, its vertices, and how much of the grid's volume it holds.
TStatusLine Shown(const TGridSize& grid, const TConsumerMeshes& levels, TLevel level) {
  const std::u16string title = std::u16string(InfoOf(level).title) + u":";
  if (level == TLevel::Grid) {
    return TStatusLine::Items({title, Count(grid.ProfilePoints, grid.RowCount, u"points")}, false);
  }
  const TLevelMesh& mesh = levels.At(level);
  if (!mesh.Built()) {
    return TStatusLine::Items({title, u"more than " + DecimalText(kGridSide) + u" x " +
                                          DecimalText(kGridSide) + u" vertices"},
                              false);
  }
  std::vector<std::u16string> items{title};
  if (mesh.placeholder) items.push_back(u"the viewer's sphere,");
  items.push_back(Count(mesh.grid.ProfilePoints, mesh.grid.RowCount, u"vertices") + u",");
  if (std::isnan(mesh.volumeShare)) {
    items.push_back(u"the grid encloses nothing");
  } else {
    items.push_back(Fixed(100 * mesh.volumeShare, 1) + u"% of the grid's volume");
  }
  return TStatusLine::Items(std::move(items), false);
}

}  // namespace

constinit TView PreviewView{};
constinit TLevel PreviewLevel = TLevel::Grid;

std::optional<TLevel> LevelOfDigit(int digit) {
  if (digit < 1 || digit > kLevelCount) return std::nullopt;
  return kLevels[digit - 1].level;
}

TStatusLine TStatusLine::Items(std::vector<std::u16string> items, bool isWarning) {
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

std::optional<TStatusLine> OverlapStatus(const std::vector<TTurnOverlap>& overlaps,
                                         TOverlapKind kind) {
  double from = 0, to = 0;
  bool any = false;
  for (const TTurnOverlap& overlap : overlaps) {
    if (overlap.kind != kind) continue;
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

TView Dragged(const TView& start, int dx, int dy) {
  return Limited({start.yawDegrees - kDegreesPerPixel * dx,
                  start.pitchDegrees + kDegreesPerPixel * dy, start.zoom});
}

TView Zoomed(const TView& view, int delta) {
  return Limited(
      {view.yawDegrees, view.pitchDegrees, view.zoom * std::pow(kZoomPerNotch, delta / 120.0)});
}

std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown, const TSculptMapFit& fit,
                                       const TConsumerMeshes& levels, TLevel shownLevel) {
  const TGridSize grid = GridSizeForCode(shown.sizeCode);
  std::vector<TStatusLine> lines{Shown(grid, levels, shownLevel)};

  TCoilSettings clamped = shown.settings;
  ClampHeights(clamped);
  std::vector<std::u16string> heights;
  if (clamped.ZPosTop != shown.settings.ZPosTop) {
    heights.push_back(Moved(u"Z top ", shown.settings.ZPosTop, clamped.ZPosTop));
  }
  if (clamped.ZPosBottom != shown.settings.ZPosBottom) {
    if (!heights.empty()) heights.back() += u",";
    heights.push_back(Moved(u"Z bottom ", shown.settings.ZPosBottom, clamped.ZPosBottom));
  }
  if (!heights.empty()) lines.push_back(TStatusLine::Items(std::move(heights), false));

  const std::vector<TTurnOverlap> overlaps = FindTurnOverlaps(clamped, shown.sizeCode);
  for (const TOverlapKind kind : {TOverlapKind::NeighbouringTurns, TOverlapKind::Axis}) {
    if (auto line = OverlapStatus(overlaps, kind)) lines.push_back(std::move(*line));
  }

  if (fit.Flattens()) {
    const std::string axes = FlattenedAxes(fit);
    double most = 0;
    for (const double by : fit.flattenedBy) most = std::max(most, by);
    lines.push_back(
        TStatusLine::Items({u"Map flattens " + DecimalText(fit.flattenedPoints) + u" points:",
                            Widened(axes) + u" by up to " + Fixed(most, 1)},
                           true));
  }
  const std::u16string spheres =
      ViewerLevels(levels, [](const TLevelMesh& mesh) { return mesh.placeholder; });
  if (!spheres.empty()) {
    bool tooLittle = true;
    for (const TLevelMesh& mesh : levels.levels) {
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
  if (levels.At(TLevel::Physics).crosses) {
    lines.push_back({u"The physics shape crosses itself", true});
  }
  return lines;
}

std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown, TLevel shownLevel) {
  return TCoilPreview().Status(shown, shownLevel);
}

std::int32_t PreviewSupersampling(int pixelsPerInch) {
  return pixelsPerInch >= 144 ? 1 : kDefaultSupersampling;
}

TCoilPreview::TCoilPreview(int pixelsPerInch, TCrossingWait crossings)
    : supersampling_(PreviewSupersampling(pixelsPerInch)),
      record_(std::make_unique<TSPCtrlState>()),
      crossings_(crossings == TCrossingWait::InBackground) {}

const std::vector<TStatusLine>& TCoilPreview::Status(const TShownCoil& shown, TLevel level) {
  bool changed = false;
  if (generated_ != shown) {
    generated_.reset();  // until the record, the fit, the meshes and the status agree
    TCoilSettings settings = shown.settings;
    GenerateCoil(*record_, settings, shown.sizeCode);
    const TGridSize grid = GridSizeForCode(shown.sizeCode);
    fit_ = SculptMapFit(record_->CP, grid);
    map_ = SculptMapImage(record_->CP, grid);
    BuildConsumerMeshes(map_, record_->CP, grid, levels_, false);
    crossings_.Ask(++asked_, levels_);
    answered_ = 0;
    generated_ = shown;
    changed = true;
  }
  // The latest answer, for this coil or, until it comes, for one before it.
  const TCrossingSearch::TAnswer answer = crossings_.Latest();
  if (answer.question != answered_) {
    for (std::size_t i = 0; i < levels_.levels.size(); ++i) {
      TLevelMesh& mesh = levels_.levels[i];
      mesh.crosses = mesh.Built() && !mesh.placeholder && answer.crosses[i];
    }
    answered_ = answer.question;
    changed = true;
  }
  if (changed || statusLevel_ != level) {
    std::vector<TStatusLine> status = PreviewStatus(shown, fit_, levels_, level);
    if (status != status_) ++statusVersion_;
    status_ = std::move(status);
    statusLevel_ = level;
  }
  return status_;
}

bool TCoilPreview::CrossingsPending() const {
  return generated_ && crossings_.Latest().question != asked_;
}

bool TCoilPreview::IsStale(const TShownCoil& shown, TLevel level, const TView& view, int width,
                           int height) const {
  return drawn_ != TKey{shown, level, view, width, height, statusVersion_};
}

const TPreviewFrame& TCoilPreview::Draw(const TShownCoil& shown, TLevel level, const TView& view,
                                        int width, int height) {
  drawn_.reset();  // until the frame is complete
  frame_.status = Status(shown, level);
  const TGridSize grid = GridSizeForCode(shown.sizeCode);
  const TLevelMesh* mesh = level == TLevel::Grid ? nullptr : &levels_.At(level);
  if (mesh && mesh->Built()) {
    frame_.coil = drawer_.Draw({.points = mesh->CP(),
                                .grid = mesh->grid,
                                .view = view,
                                .width = width,
                                .height = height,
                                .supersampling = supersampling_,
                                .look = LevelLook(*mesh, record_->CP, grid)});
  } else {
    frame_.coil = drawer_.Draw({.points = record_->CP,
                                .grid = grid,
                                .view = view,
                                .width = width,
                                .height = height,
                                .marked = fit_.flattened,
                                .supersampling = supersampling_});
  }
  frame_.map = map_;
  drawn_ = TKey{shown, level, view, width, height, statusVersion_};
  return frame_;
}

}  // namespace coil
