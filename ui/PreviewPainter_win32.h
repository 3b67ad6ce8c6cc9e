// TPreviewPainter: paints the live preview's frame, laid out for its client area, into a bitmap
// of its own and copies it to the window in one piece. A frame is drawn again only when what it
// shows or the window's size changed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "toolkit/Form.h"
#include "toolkit/Handles_win32.h"
#include "ui/CoilPreview.h"
#include "ui/PreviewLayout.h"

namespace coil {

class TPreviewPainter {
 public:
  /// Status lines in `font` (designed at `designPixelsPerInch`) on a screen of `pixelsPerInch`.
  TPreviewPainter(const TFont& font, int designPixelsPerInch, int pixelsPerInch);

  /// The layout of a client area of `width` x `height` for the status lines `status`, measured
  /// in the status font.
  TPreviewLayout Layout(int width, int height, const std::vector<TStatusLine>& status) const;

  /// Paints the frame of `shown` seen from `view` into `dc`, a client area of `width` x `height`.
  void Paint(HDC dc, int width, int height, const TShownCoil& shown, const TView& view);

 private:
  void Resize(int width, int height);
  void Draw(const TPreviewFrame& frame, const TPreviewLayout& layout);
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
  std::vector<std::uint8_t> bgra_;  // an image's pixels as the bitmap takes them
};

}  // namespace coil
