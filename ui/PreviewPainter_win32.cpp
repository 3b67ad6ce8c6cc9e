#include "ui/PreviewPainter_win32.h"

#include <algorithm>

#include "toolkit/FormWindow_win32.h"
#include "toolkit/PixelScale.h"
#include "toolkit/WindowText_win32.h"

namespace coil {
namespace {

constexpr COLORREF kWarningColour = RGB(176, 0, 0);
constexpr COLORREF kMapFrameColour = RGB(128, 128, 128);

void Fill(HDC dc, const RECT& area, COLORREF colour) {
  const TGdiObject<HBRUSH> brush(Checked(CreateSolidBrush(colour), "CreateSolidBrush"));
  FillRect(dc, &area, brush.get());
}

RECT Area(const TPixelRect& rect) {
  return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

}  // namespace

TPreviewPainter::TPreviewPainter(const TFont& font, int designPixelsPerInch, int pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch),
      font_(CreateScreenFont(font, ScalePixels(font.Height, pixelsPerInch, designPixelsPerInch))),
      dc_(Checked(CreateCompatibleDC(nullptr), "CreateCompatibleDC")),
      fontSelected_(Selected(dc_.get(), font_.get())),
      preview_(pixelsPerInch, TCrossingWait::InBackground) {
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc_.get(), &metrics);
  rowHeight_ = std::max(1, static_cast<int>(metrics.tmHeight));
  SetBkMode(dc_.get(), TRANSPARENT);
}

TPreviewLayout TPreviewPainter::Layout(int width, int height,
                                       const std::vector<TStatusLine>& status) const {
  const HDC dc = dc_.get();
  const auto textWidth = [dc](std::u16string_view text) {
    SIZE size = {};
    GetTextExtentPoint32W(dc, reinterpret_cast<const wchar_t*>(text.data()),
                          static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
  };
  return PreviewLayout(width, height, pixelsPerInch_, status, textWidth, rowHeight_);
}

const TPreviewLayout& TPreviewPainter::Render(int width, int height, const TShownCoil& shown,
                                              const TPreviewState& state) {
  if (prepared_.valid()) prepared_.get();
  Refresh(width, height, shown, state);
  return layout_;
}

void TPreviewPainter::Paint(HDC dc) const {
  Checked(BitBlt(dc, 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY), "BitBlt");
}

void TPreviewPainter::Prepare(int width, int height, const TShownCoil& shown,
                              const TPreviewState& state) noexcept {
  try {
    prepared_ = std::async(std::launch::async, [this, width, height, shown, state] {
      Refresh(width, height, shown, state);
    });
  } catch (...) {
    // No thread: the first paint draws the frame itself.
  }
}

std::optional<TLevel> TPreviewPainter::LevelAt(int x, int y) const {
  return coil::LevelAt(layout_, x, y);
}

void TPreviewPainter::Refresh(int width, int height, const TShownCoil& shown,
                              const TPreviewState& state) {
  width = std::max(1, width), height = std::max(1, height);
  const bool resized = width != width_ || height != height_;
  if (resized) Resize(width, height);
  const TPreviewLayout layout = Layout(width, height, preview_.Status(shown, state));
  if (resized || preview_.IsStale(shown, state, layout.coil.width, layout.coil.height)) {
    Draw(preview_.Draw(shown, state, layout.coil.width, layout.coil.height), layout, state.level);
    layout_ = layout;
  }
}

void TPreviewPainter::Resize(int width, int height) {
  bitmapSelected_.reset();
  const BITMAPINFO info = TopDownBitmapInfo(width, height);
  void* bits = nullptr;
  bitmap_.reset(Checked(CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0),
                        "CreateDIBSection"));
  bitmapSelected_ = Selected(dc_.get(), bitmap_.get());
  width_ = width, height_ = height;
}

void TPreviewPainter::Draw(const TPreviewFrame& frame, const TPreviewLayout& layout, TLevel level) {
  const HDC dc = dc_.get();
  Fill(dc, {0, layout.coil.height, width_, height_}, GetSysColor(COLOR_BTNFACE));
  Blit(frame.coil, layout.coil);
  DrawToggles(layout, level);
  Blit(frame.map, layout.map);
  RECT mapFrame = Area(layout.map);
  InflateRect(&mapFrame, 1, 1);
  const TGdiObject<HBRUSH> frameBrush(
      Checked(CreateSolidBrush(kMapFrameColour), "CreateSolidBrush"));
  FrameRect(dc, &mapFrame, frameBrush.get());
  int top = layout.status.top;
  for (const TStatusLine& row : layout.rows) {
    SetTextColor(dc, row.warning ? kWarningColour : GetSysColor(COLOR_WINDOWTEXT));
    const std::u16string text = row.Text();
    TextOutW(dc, layout.status.left, top, WideText(text), static_cast<int>(text.size()));
    top += layout.rowHeight;
  }
  GdiFlush();
}

void TPreviewPainter::DrawToggles(const TPreviewLayout& layout, TLevel level) {
  const HDC dc = dc_.get();
  const auto text = [dc](std::u16string_view label, RECT area, COLORREF colour, UINT align) {
    SetTextColor(dc, colour);
    DrawTextW(dc, reinterpret_cast<const wchar_t*>(label.data()), static_cast<int>(label.size()),
              &area, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  };
  text(kLevelKeyHint, Area(layout.hint), GetSysColor(COLOR_GRAYTEXT), DT_LEFT);
  const TGdiObject<HBRUSH> edge(Checked(CreateSolidBrush(kMapFrameColour), "CreateSolidBrush"));
  for (const TLevelToggle& toggle : layout.toggles) {
    const RECT area = Area(toggle.rect);
    const bool on = toggle.level == level;
    Fill(dc, area, GetSysColor(on ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    FrameRect(dc, &area, edge.get());
    text(toggle.label, area, GetSysColor(on ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT), DT_CENTER);
  }
}

void TPreviewPainter::Blit(const TImage& image, const TPixelRect& rect) {
  bgra_.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* from = image.Pixel(x, y);
      std::uint8_t* to = &bgra_[(static_cast<std::size_t>(y) * image.width + x) * 4];
      to[0] = from[2], to[1] = from[1], to[2] = from[0], to[3] = 0;
    }
  }
  const BITMAPINFO info = TopDownBitmapInfo(image.width, image.height);
  SetStretchBltMode(dc_.get(), COLORONCOLOR);
  Checked(StretchDIBits(dc_.get(), rect.left, rect.top, rect.width, rect.height, 0, 0, image.width,
                        image.height, bgra_.data(), &info, DIB_RGB_COLORS, SRCCOPY),
          "StretchDIBits");
}

}  // namespace coil
