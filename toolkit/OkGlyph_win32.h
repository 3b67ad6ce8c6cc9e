// The glyph of an OK button: a green check mark, painted with GDI at the screen's resolution.
#pragma once

#include <windows.h>

#include "toolkit/Handles_win32.h"

namespace coil {

/// A `size` x `size` bitmap of the check mark on `background`, compatible with the screen.
TGdiObject<HBITMAP> PaintOkGlyph(int size, COLORREF background);

}  // namespace coil
