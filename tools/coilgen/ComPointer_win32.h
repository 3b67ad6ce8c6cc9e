// TComPointer: a COM interface pointer released with its owner, for the code over the Windows
// Imaging Component.
#pragma once

namespace coil {

template <typename T>
class TComPointer {
 public:
  TComPointer() = default;
  TComPointer(const TComPointer&) = delete;
  TComPointer& operator=(const TComPointer&) = delete;
  ~TComPointer() {
    if (pointer_) pointer_->Release();
  }
  /// The place for a function to store a new pointer in; must be empty.
  T** Out() { return &pointer_; }
  T* operator->() const { return pointer_; }
  T* Get() const { return pointer_; }

 private:
  T* pointer_ = nullptr;
};

}  // namespace coil
