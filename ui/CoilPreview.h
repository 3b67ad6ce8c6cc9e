// The live preview of the coil dialog, its portable half: what the preview shows for the coil as
// the dialog's controls show it (the shaded coil, its sculpt map and a few lines of status), where
// each part goes, and how the mouse turns and zooms the view. The window that shows it is the
// platform's (CoilPreviewWindow_win32).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coil/OverlapCheck.h"
#include "coil/ShownCoil.h"
#include "render/CoilPicture.h"
#include "render/Image.h"
#include "render/SculptMapFit.h"
#include "sculpt/uSculptedPrim.h"

namespace coil {

/// The preview's view: module-wide, so that it lasts while the module stays loaded (it is not
/// stored). Starts as the three-quarter view of coilgen's --preview.
extern TView PreviewView;

/// The view after a drag of (dx, dy) pixels from `start`: a drag to the right turns the coil to
/// the right, a drag down tips its top towards the eye.
TView Dragged(const TView& start, int dx, int dy);
/// The view after the wheel turned by `delta` (120 a notch, positive away from the user: nearer).
TView Zoomed(const TView& view, int delta);

/// One line of the status, and whether it is a warning (shown in a colour of its own).
struct TStatusLine {
  std::u16string text;
  bool warning;
  bool operator==(const TStatusLine&) const = default;
};

/// The status of a coil, one short line each: its grid ("33 x 33 points"), the heights that OK will
/// move ("Z top 0 -> 20, Z bottom 255 -> 235"), where the tube runs into itself, and what its
/// sculpt map, whose fit is `fit`, cannot hold.
std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown, const TSculptMapFit& fit);
/// The same, for a coil that the caller has not generated: generated into a record of its own.
std::vector<TStatusLine> PreviewStatus(const TShownCoil& shown);
/// The status's one line for the overlaps of `kind` ("Neighbouring turns overlap from 0.25 to
/// 1.50 turns"): from the earliest start of its stretches to the latest end; none if it has none.
std::optional<TStatusLine> OverlapStatus(const std::vector<TTurnOverlap>& overlaps,
                                         TOverlapKind kind);

/// A rectangle in pixels of the preview's client area.
struct TPixelRect {
  int left, top, width, height;
  bool operator==(const TPixelRect&) const = default;
};

/// What the preview shows: the coil picture at the layout's size, with the points that the map
/// flattens marked, the sculpt map picture as it is, and the status.
struct TPreviewFrame {
  TImage coil;
  TImage map;
  std::vector<TStatusLine> status;
};

/// The supersampling of the preview's coil on a screen of `pixelsPerInch`: twice each way at
/// 96 dpi, none from 144 dpi up, whose finer pixels need none; so a frame at 150% or 200% costs
/// no more than at 100%.
std::int32_t PreviewSupersampling(int pixelsPerInch);

/// Draws frames for the preview from a record of its own, so that neither the host's record nor
/// CoilSettings is touched, for a screen of `pixelsPerInch`.
class TCoilPreview {
 public:
  explicit TCoilPreview(int pixelsPerInch = 96);

  /// Whether the frame for `shown`, `view` and a coil picture of `width` x `height` differs from
  /// the last one drawn (always before the first).
  bool IsStale(const TShownCoil& shown, const TView& view, int width, int height) const;

  /// Generates the coil into the preview's record, unless it is there already, and gives its
  /// status: the layout needs the status before the frame is drawn at the layout's size.
  const std::vector<TStatusLine>& Status(const TShownCoil& shown);

  /// Generates the coil into the preview's record and draws its frame.
  const TPreviewFrame& Draw(const TShownCoil& shown, const TView& view, int width, int height);

  const TPreviewFrame& Frame() const { return frame_; }

 private:
  struct TKey {
    TShownCoil shown;
    TView view;
    int width, height;
    bool operator==(const TKey&) const = default;
  };

  std::int32_t supersampling_;
  TCoilPictureDrawer drawer_;
  std::unique_ptr<TSPCtrlState> record_;
  std::optional<TShownCoil> generated_;  // the coil in record_
  TSculptMapFit fit_;                    // of generated_'s map
  std::vector<TStatusLine> status_;      // of generated_
  TPreviewFrame frame_;
  std::optional<TKey> drawn_;
};

}  // namespace coil
