// TGdiObject: a GDI object (font, brush, bitmap, pen) that is deleted with its owner, so that no
// path leaks one; and the description of the 32-bit bitmaps that are drawn into.
#pragma once

#include <windows.h>

#include <utility>

namespace coil {

template <class Handle>
class TGdiObject {
 public:
  TGdiObject() = default;
  /// Takes `handle` (null: none) over.
  explicit TGdiObject(Handle handle) : handle_(handle) {}
  ~TGdiObject() {
    if (handle_) DeleteObject(handle_);
  }
  TGdiObject(TGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  TGdiObject& operator=(TGdiObject&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }

  Handle Get() const { return handle_; }

 private:
  Handle handle_ = nullptr;
};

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
