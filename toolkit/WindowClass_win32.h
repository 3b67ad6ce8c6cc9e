// TWindowClass: a window class of the toolkit's module, registered while it lives, unless it
// already was (a DLL must not leave a class behind that names its code). Its procedure is
// TWindowProcedure's (WindowProcedure_win32.h).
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

}  // namespace coil
