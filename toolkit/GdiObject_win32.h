// TGdiObject: a GDI object (font, brush, bitmap, pen) that is deleted with its owner, so that no
// path leaks one.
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

}  // namespace coil
