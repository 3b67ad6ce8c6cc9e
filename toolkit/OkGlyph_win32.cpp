#include "toolkit/OkGlyph_win32.h"

#include <algorithm>

namespace coil {
namespace {

constexpr COLORREF kCheckGreen = RGB(0, 128, 0);

}  // namespace

TGdiObject<HBITMAP> PaintOkGlyph(int size, COLORREF background) {
  TGdiObject<HBITMAP> bitmap(Checked(CreateCompatibleBitmap(WindowDC(nullptr).get(), size, size),
                                     "CreateCompatibleBitmap"));
  const TMemoryDC dc(Checked(CreateCompatibleDC(nullptr), "CreateCompatibleDC"));
  const TGdiObject<HBRUSH> fill(CreateSolidBrush(background));
  const TGdiObject<HPEN> stroke(CreatePen(PS_SOLID, (std::max)(2, size / 7), kCheckGreen));
  const TSelection bitmapSelected = Selected(dc.get(), bitmap.get());
  const RECT all = {0, 0, size, size};
  FillRect(dc.get(), &all, fill.get());
  const TSelection penSelected = Selected(dc.get(), stroke.get());
  // The mark on a 16-unit grid: down from the left to the foot, then up to the right.
  const auto at = [size](int units) { return units * size / 16; };
  const POINT mark[] = {{at(3), at(8)}, {at(6), at(12)}, {at(13), at(3)}};
  Polyline(dc.get(), mark, 3);
  return bitmap;
}

}  // namespace coil
