#include "ui/CoilPreview.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "coil/CoilGenerator.h"
#include "render/SculptMap.h"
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

}  // namespace

constinit TView PreviewView{};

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
  return TStatusLine{what + u" from " + Fixed(from, 2) + u" to " + Fixed(to, 2) + u" turns", true};
}

TView Dragged(const TView& start, int dx, int dy) {
  return Limited({start.yawDegrees - kDegreesPerPixel * dx,
                  start.pitchDegrees + kDegreesPerPixel * dy, start.zoom});
}

TView Zoomed(const TView& view, int delta) {
  return Limited(
      {view.yawDegrees, view.pitchDegrees, view.zoom * std::pow(kZoomPerNotch, delta / 120.0)});
}

std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown, const TSculptMapFit& fit) {
  const TGridSize grid = GridSizeForCode(shown.sizeCode);
  std::vector<TStatusLine> lines;
  lines.push_back(
      {DecimalText(grid.ProfilePoints) + u" x " + DecimalText(grid.RowCount) + u" points", false});

  TCoilSettings clamped = shown.settings;
  ClampHeights(clamped);
  std::u16string heights;
  if (clamped.ZPosTop != shown.settings.ZPosTop) {
    heights = Moved(u"Z top ", shown.settings.ZPosTop, clamped.ZPosTop);
  }
  if (clamped.ZPosBottom != shown.settings.ZPosBottom) {
    if (!heights.empty()) heights += u", ";
    heights += Moved(u"Z bottom ", shown.settings.ZPosBottom, clamped.ZPosBottom);
  }
  if (!heights.empty()) lines.push_back({heights, false});

  const std::vector<TTurnOverlap> overlaps = FindTurnOverlaps(clamped, shown.sizeCode);
  for (const TOverlapKind kind : {TOverlapKind::NeighbouringTurns, TOverlapKind::Axis}) {
    if (auto line = OverlapStatus(overlaps, kind)) lines.push_back(std::move(*line));
  }

  if (fit.Flattens()) {
    const std::string axes = FlattenedAxes(fit);
    double most = 0;
    for (const double by : fit.flattenedBy) most = std::max(most, by);
    lines.push_back({u"Map flattens " + DecimalText(fit.flattenedPoints) + u" points: " +
                         Widened(axes) + u" by up to " + Fixed(most, 1),
                     true});
  }
  if (fit.ShownAsPlaceholder()) {
    lines.push_back({u"Map has too little surface: the viewer shows a sphere", true});
  }
  return lines;
}

std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown) {
  return TCoilPreview().Status(shown);
}

std::int32_t PreviewSupersampling(int pixelsPerInch) {
  return pixelsPerInch >= 144 ? 1 : kDefaultSupersampling;
}

TCoilPreview::TCoilPreview(int pixelsPerInch)
    : supersampling_(PreviewSupersampling(pixelsPerInch)),
      record_(std::make_unique<TSPCtrlState>()) {}

const std::vector<TStatusLine>& TCoilPreview::Status(const TShownCoil& shown) {
  if (generated_ == shown) return status_;
  generated_.reset();  // until the record, the fit and the status agree
  TCoilSettings settings = shown.settings;
  GenerateCoil(*record_, settings, shown.sizeCode);
  fit_ = SculptMapFit(record_->CP, GridSizeForCode(shown.sizeCode));
  status_ = PreviewStatus(shown, fit_);
  generated_ = shown;
  return status_;
}

bool TCoilPreview::IsStale(const TShownCoil& shown, const TView& view, int width,
                           int height) const {
  return drawn_ != TKey{shown, view, width, height};
}

const TPreviewFrame& TCoilPreview::Draw(const TShownCoil& shown, const TView& view, int width,
                                        int height) {
  drawn_.reset();  // until the frame is complete
  frame_.status = Status(shown);
  const TGridSize grid = GridSizeForCode(shown.sizeCode);
  frame_.coil =
      drawer_.Draw(record_->CP, grid, view, width, height, fit_.flattened, supersampling_);
  frame_.map = SculptMapImage(record_->CP, grid);
  drawn_ = TKey{shown, view, width, height};
  return frame_;
}

}  // namespace coil
