// The Windows handles of the toolkit and of what is built on it, each a std::unique_ptr whose
// deleter gives the handle back, so that no path leaks one; and the one error of a failed call.
#pragma once

#include <windows.h>

#include <memory>
#include <system_error>
#include <type_traits>

namespace coil {

struct TGdiObjectDeleter {
  void operator()(HGDIOBJ object) const noexcept { DeleteObject(object); }
};
/// A GDI object (font, brush, pen, bitmap) of type `Handle`, deleted with its owner.
template <class Handle>
using TGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, TGdiObjectDeleter>;

struct TWindowDeleter {
  void operator()(HWND window) const noexcept { DestroyWindow(window); }
};
/// A window, destroyed with its owner.
using TWindow = std::unique_ptr<std::remove_pointer_t<HWND>, TWindowDeleter>;

struct TMemoryDcDeleter {
  void operator()(HDC dc) const noexcept { DeleteDC(dc); }
};
/// A memory device context (CreateCompatibleDC), deleted with its owner.
using TMemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, TMemoryDcDeleter>;

struct TWindowDcRelease {
  HWND window;
  void operator()(HDC dc) const noexcept { ReleaseDC(window, dc); }
};
/// The device context of a window (null: the screen), released with its owner.
using TWindowDC = std::unique_ptr<std::remove_pointer_t<HDC>, TWindowDcRelease>;
inline TWindowDC WindowDC(HWND window) {
  return TWindowDC(GetDC(window), TWindowDcRelease{window});
}

struct TSelectionUndo {
  HDC dc;
  void operator()(HGDIOBJ previous) const noexcept { SelectObject(dc, previous); }
};
/// An object selected into a device context: the one it replaced goes back with its owner, so
/// that the object can be deleted afterwards.
using TSelection = std::unique_ptr<void, TSelectionUndo>;
inline TSelection Selected(HDC dc, HGDIOBJ object) {
  return TSelection(SelectObject(dc, object), TSelectionUndo{dc});
}

struct THookDeleter {
  void operator()(HHOOK hook) const noexcept { UnhookWindowsHookEx(hook); }
};
/// A hook procedure, removed with its owner.
using THook = std::unique_ptr<std::remove_pointer_t<HHOOK>, THookDeleter>;

/// The error of the failed call `what`, from the thread's last error.
[[noreturn]] inline void ThrowLastError(const char* what) {
  throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

/// `handle`, or the error of the call `what` that gave none.
template <class Handle>
Handle Checked(Handle handle, const char* what) {
  if (!handle) ThrowLastError(what);
  return handle;
}

/// The description of a top-down bitmap of 32-bit pixels (blue, green, red, unused) of the size.
inline BITMAPINFO TopDownBitmapInfo(int width, int height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

}  // namespace coil
