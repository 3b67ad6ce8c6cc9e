#include "ui/CoilPreview.h"

#include <cmath>
#include <utility>

#include "coil/CoilGenerator.h"

namespace coil {
namespace {

// Half a degree a pixel: a drag across the whole preview, 300 pixels wide at 96 dpi, turns the coil
// by about 150 degrees.
constexpr double kDegreesPerPixel = 0.5;
constexpr double kZoomPerNotch = 1.1;

}  // namespace

std::optional<TLevel> LevelOfDigit(int digit) {
  if (digit < 1 || digit > kLevelCount) return std::nullopt;
  return kLevels[digit - 1].level;
}

TView Dragged(const TView& start, int dx, int dy) {
  return Limited({start.yawDegrees - kDegreesPerPixel * dx,
                  start.pitchDegrees + kDegreesPerPixel * dy, start.zoom});
}

TView Zoomed(const TView& view, int delta) {
  return Limited(
      {view.yawDegrees, view.pitchDegrees, view.zoom * std::pow(kZoomPerNotch, delta / 120.0)});
}

std::int32_t PreviewSupersampling(int pixelsPerInch) {
  return pixelsPerInch >= 144 ? 1 : kDefaultSupersampling;
}

TCoilPreview::TCoilPreview(int pixelsPerInch, TCrossingWait crossings, TFigureWork figures)
    : supersampling_(PreviewSupersampling(pixelsPerInch)),
      record_(std::make_unique<TSPCtrlState>()),
      crossings_(crossings == TCrossingWait::InBackground, Crossings),
      measured_(figures == TFigureWork::Measured),
      figures_(crossings == TCrossingWait::InBackground, Figures) {}

const std::vector<TStatusLine>& TCoilPreview::Status(const TShownCoil& shown,
                                                     const TPreviewState& state) {
  const TLevel level = state.level;
  bool changed = false;
  if (generated_ != shown) {
    generated_.reset();  // until the record, the report and the status agree
    TCoilSettings settings = shown.settings;
    GenerateCoil(*record_, settings, shown.sizeCode);
    InspectCoil(shown, *record_, PreviewInspection(false), report_);
    report_.figures = figureAnswer_.figures;
    report_.advice = figureAnswer_.advice;
    crossings_.Ask(++asked_, CrossingQuestion(*report_.levels));
    answered_ = 0;
    generated_ = shown;
    changed = true;
  }
  const TFigureQuestion figures{shown, state.prim, state.volumeDetail};
  if (measured_ && figuresAsked_ != figures) {
    figures_.Ask(++figureQuestions_, figures);
    figuresAsked_ = figures;
  }
  // The latest answers, for this coil or, until they come, for one before it.
  const TCrossingSearch::TLatest crossings = crossings_.Latest();
  if (crossings.question != answered_) {
    for (std::size_t i = 0; i < report_.levels->levels.size(); ++i) {
      TLevelMesh& mesh = report_.levels->levels[i];
      mesh.crosses = mesh.Built() && !mesh.placeholder && crossings.answer[i];
    }
    answered_ = crossings.question;
    changed = true;
  }
  TFigureSearch::TLatest answered = figures_.Latest();
  if (answered.question != figuresAnswered_) {
    figureAnswer_ = std::move(answered.answer);
    report_.figures = figureAnswer_.figures;
    report_.advice = figureAnswer_.advice;
    figuresAnswered_ = answered.question;
    changed = true;
  }
  if (changed || statusLevel_ != level) {
    std::vector<TStatusLine> status = PreviewStatus(report_, level);
    if (status != status_) ++statusVersion_;
    status_ = std::move(status);
    statusLevel_ = level;
  }
  return status_;
}

bool TCoilPreview::AnswersPending() const {
  return generated_ &&
         (crossings_.Latest().question != asked_ || figures_.Latest().question != figureQuestions_);
}

bool TCoilPreview::IsStale(const TShownCoil& shown, const TPreviewState& state, int width,
                           int height) const {
  return drawn_ != TKey{shown, state.level, state.view, width, height, statusVersion_};
}

const TPreviewFrame& TCoilPreview::Draw(const TShownCoil& shown, const TPreviewState& state,
                                        int width, int height) {
  drawn_.reset();  // until the frame is complete
  frame_.status = Status(shown, state);
  const TLevel level = state.level;
  const TView& view = state.view;
  const TGridSize grid = report_.grid;
  const TLevelMesh* mesh = level == TLevel::Grid ? nullptr : &report_.levels->At(level);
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
                                .marked = report_.fit->flattened,
                                .supersampling = supersampling_});
  }
  frame_.map = *report_.map;
  drawn_ = TKey{shown, level, view, width, height, statusVersion_};
  return frame_;
}

}  // namespace coil
