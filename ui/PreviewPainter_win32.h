// TPreviewPainter: paints the live preview's frame, laid out for its client area, into a bitmap
// of its own and copies it to the window in one piece: the coil, the toggles of what it shows,
// the sculpt map and the status; the preview's controls cover the places that the layout gives
// them. A frame is drawn again only when what it
// shows or the window's size changed. The first frame can be drawn on a thread of its own while
// the dialog paints its controls.
#pragma once

#include <windows.h>

#include <cstdint>
#include <future>
#include <optional>
#include <vector>

#include "toolkit/Form.h"
#include "toolkit/Handles_win32.h"
#include "ui/CoilPreview.h"
#include "ui/PreviewLayout.h"
#include "ui/PreviewState.h"

namespace coil {

class TPreviewPainter {
 public:
  /// Status lines in `font` (designed at `designPixelsPerInch`) on a screen of `pixelsPerInch`.
  TPreviewPainter(const TFont& font, int designPixelsPerInch, int pixelsPerInch);

  /// The layout of a client area of `width` x `height` for the status lines `status`, measured
  /// in the status font.
  TPreviewLayout Layout(int width, int height, const std::vector<TStatusLine>& status) const;

  /// Draws the frame of `shown` at `state`'s level seen from its view for a client area of
  /// `width` x `height`, unless it is drawn already; its layout.
  const TPreviewLayout& Render(int width, int height, const TShownCoil& shown,
                               const TPreviewState& state);
  /// Copies the frame last drawn into `dc`, a client area of its size.
  void Paint(HDC dc) const;

  /// Starts drawing the frame that Paint would draw for these on a thread of its own: the next
  /// paint waits for it, and takes its failure. Without a thread, the paint draws it.
  void Prepare(int width, int height, const TShownCoil& shown, const TPreviewState& state) noexcept;

  /// The level whose toggle holds pixel (x, y) of the frame last painted, if one does.
  std::optional<TLevel> LevelAt(int x, int y) const;

  /// Whether the status last painted waits for what the searches will find.
  bool AnswersPending() const { return preview_.AnswersPending(); }

  /// The status lines' font, which the preview's controls show their texts in.
  HFONT Font() const { return font_.get(); }

 private:
  /// Draws the frame into the bitmap, unless it is there already.
  void Refresh(int width, int height, const TShownCoil& shown, const TPreviewState& state);
  void Resize(int width, int height);
  void Draw(const TPreviewFrame& frame, const TPreviewLayout& layout, TLevel level);
  void DrawToggles(const TPreviewLayout& layout, TLevel level);
  /// Copies `image` into the bitmap at `rect`, stretched to its size.
  void Blit(const TImage& image, const TPixelRect& rect);

  int pixelsPerInch_;
  TGdiObject<HFONT> font_;
  TMemoryDC dc_;
  TSelection fontSelected_;
  int rowHeight_;
  TGdiObject<HBITMAP> bitmap_;
  TSelection bitmapSelected_;
  int width_ = 0, height_ = 0;
  TCoilPreview preview_;
  TPreviewLayout layout_;           // of the frame in the bitmap
  std::vector<std::uint8_t> bgra_;  // an image's pixels as the bitmap takes them
  std::future<void> prepared_;      // last: a drawing under way ends before what it draws on goes
};

}  // namespace coil
