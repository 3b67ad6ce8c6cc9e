// The live preview of the coil dialog, its portable half: what the preview shows for the coil as
// the dialog's controls show it (the shaded coil or what the programs that read its sculpt map
// build of it, its sculpt map and a few lines of status), where each part goes, and how the mouse
// turns and zooms the view. The window that shows it is the
// platform's (CoilPreviewWindow_win32).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coil/ShownCoil.h"
#include "inspect/CoilInspection.h"
#include "render/CoilPicture.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/Image.h"
#include "sculptmap/MapConsumers.h"
#include "ui/PreviewCrossings.h"
#include "ui/PreviewState.h"
#include "ui/PreviewStatus.h"

namespace coil {

/// The view after a drag of (dx, dy) pixels from `start`: a drag to the right turns the coil to
/// the right, a drag down tips its top towards the eye.
TView Dragged(const TView& start, int dx, int dy);
/// The view after the wheel turned by `delta` (120 a notch, positive away from the user: nearer).
TView Zoomed(const TView& view, int delta);

/// The level that the keyboard's digit `digit` (1 for the first) shows, in the order of kLevels.
std::optional<TLevel> LevelOfDigit(int digit);

/// A rectangle in pixels of the preview's client area.
struct TPixelRect {
  int left, top, width, height;
  bool operator==(const TPixelRect&) const = default;
};

/// What the preview shows: the coil picture at the layout's size, the grid with the points that
/// the map flattens marked or a level, the sculpt map picture as it is, and the status.
struct TPreviewFrame {
  TImage coil;
  TImage map;
  std::vector<TStatusLine> status;
};

/// The supersampling of the preview's coil on a screen of `pixelsPerInch`: twice each way at
/// 96 dpi, none from 144 dpi up, whose finer pixels need none; so a frame at 150% or 200% costs
/// no more than at 100%.
std::int32_t PreviewSupersampling(int pixelsPerInch);

/// How the preview learns whether the consumers' meshes cross themselves, and the levels' figures:
/// each time a coil is generated, before its status is given (for the tests and the tools), or on
/// a thread of its own while the last answer stands in (for the window: frames come at once, and
/// the status follows when the answer does).
enum class TCrossingWait { ForEachCoil, InBackground };

/// Whether the status gives the levels' figures and the size to advise (they take the most time:
/// every grid size is built and measured), or leaves them out.
enum class TFigureWork { Measured, Skipped };

/// Draws frames for the preview from a record of its own, so that neither the host's record nor
/// CoilSettings is touched, for a screen of `pixelsPerInch`.
class TCoilPreview {
 public:
  explicit TCoilPreview(int pixelsPerInch = 96,
                        TCrossingWait crossings = TCrossingWait::ForEachCoil,
                        TFigureWork figures = TFigureWork::Measured);

  /// Whether the frame for `shown` with `state`'s level and view and a coil picture of `width` x
  /// `height` differs from the last one drawn (always before the first), its status included as
  /// Status last gave it.
  bool IsStale(const TShownCoil& shown, const TPreviewState& state, int width, int height) const;

  /// Generates the coil into the preview's record and builds the consumers' meshes of its map,
  /// unless they are there already, and gives its status with `state`'s level shown and its prim
  /// and detail measured: the layout needs the status before the frame is drawn at the layout's
  /// size.
  const std::vector<TStatusLine>& Status(const TShownCoil& shown, const TPreviewState& state);

  /// Whether the status waits for an answer of the searches (the crossings, the figures) about
  /// the coil last generated.
  bool AnswersPending() const;

  /// Generates the coil as Status does and draws its frame with `state`'s level shown from its
  /// view.
  const TPreviewFrame& Draw(const TShownCoil& shown, const TPreviewState& state, int width,
                            int height);

  const TPreviewFrame& Frame() const { return frame_; }

 private:
  struct TKey {
    TShownCoil shown;
    TLevel level;
    TView view;
    int width, height;
    std::uint64_t status;
    bool operator==(const TKey&) const = default;
  };

  std::int32_t supersampling_;
  TCoilPictureDrawer drawer_;
  std::unique_ptr<TSPCtrlState> record_;
  std::optional<TShownCoil> generated_;  // the coil in record_
  TCoilReport report_;  // of generated_, its crossings and figures as last answered
  TCrossingSearch crossings_;
  std::uint64_t asked_ = 0;     // the question about generated_'s crossings
  std::uint64_t answered_ = 0;  // the answer in report_
  const bool measured_;         // TFigureWork::Measured
  TFigureSearch figures_;
  std::optional<TFigureQuestion> figuresAsked_;
  std::uint64_t figureQuestions_ = 0;  // the number of figuresAsked_
  std::uint64_t figuresAnswered_ = 0;  // the answer in figureAnswer_
  TFigureAnswer figureAnswer_;
  std::vector<TStatusLine> status_;  // of generated_ with statusLevel_ shown
  std::optional<TLevel> statusLevel_;
  std::uint64_t statusVersion_ = 0;  // counts the status's changes
  TPreviewFrame frame_;
  std::optional<TKey> drawn_;
};

}  // namespace coil
