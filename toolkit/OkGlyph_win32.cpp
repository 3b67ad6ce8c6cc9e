#include "toolkit/OkGlyph_win32.h"

#include <algorithm>
#include <system_error>

namespace coil {
namespace {

constexpr COLORREF kCheckGreen = RGB(0, 128, 0);

/// A memory DC compatible with the screen, released on every path.
class TMemoryDC {
 public:
  TMemoryDC() : dc_(CreateCompatibleDC(nullptr)) {
    if (!dc_)
      throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                              "CreateCompatibleDC");
  }
  ~TMemoryDC() { DeleteDC(dc_); }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
};

/// Selects `object` into `dc` while it lives, so that it can be deleted afterwards.
class TSelection {
 public:
  TSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~TSelection() { SelectObject(dc_, previous_); }
  TSelection(const TSelection&) = delete;
  TSelection& operator=(const TSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace

TGdiObject<HBITMAP> PaintOkGlyph(int size, COLORREF background) {
  TGdiObject<HBITMAP> bitmap;
  {
    const HDC screen = GetDC(nullptr);
    bitmap = TGdiObject<HBITMAP>(CreateCompatibleBitmap(screen, size, size));
    ReleaseDC(nullptr, screen);
  }
  if (!bitmap.Get()) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "CreateCompatibleBitmap");
  }
  TMemoryDC dc;
  const TGdiObject<HBRUSH> fill(CreateSolidBrush(background));
  const TGdiObject<HPEN> stroke(CreatePen(PS_SOLID, (std::max)(2, size / 7), kCheckGreen));
  TSelection bitmapSelected(dc.Get(), bitmap.Get());
  const RECT all = {0, 0, size, size};
  FillRect(dc.Get(), &all, fill.Get());
  TSelection penSelected(dc.Get(), stroke.Get());
  // The mark on a 16-unit grid: down from the left to the foot, then up to the right.
  const auto at = [size](int units) { return units * size / 16; };
  const POINT mark[] = {{at(3), at(8)}, {at(6), at(12)}, {at(13), at(3)}};
  Polyline(dc.Get(), mark, 3);
  return bitmap;
}

}  // namespace coil
