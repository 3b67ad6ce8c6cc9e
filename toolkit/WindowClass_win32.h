// TWindowClass: a window class of the toolkit's module, registered while it lives, unless it
// already was (a DLL must not leave a class behind that names its code). WindowObject: the object
// behind one of its windows, which every window procedure of the module finds the same way.
#pragma once

#include <windows.h>

namespace coil {

class TWindowClass {
 public:
  /// Registers `description` (its hInstance: the toolkit's module, its cbSize: set here).
  explicit TWindowClass(WNDCLASSEXW description);
  ~TWindowClass();
  TWindowClass(const TWindowClass&) = delete;
  TWindowClass& operator=(const TWindowClass&) = delete;

 private:
  const wchar_t* name_;
  bool registered_ = false;
};

/// The object of type T behind `window`, for its window procedure to call: the window is made
/// with the object's address as its creation parameter (CreateWindowExW's lpParam), which is kept
/// in its user data from WM_NCCREATE on. Null for the messages before that one, and after the
/// user data is cleared.
template <typename T>
T* WindowObject(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace coil
