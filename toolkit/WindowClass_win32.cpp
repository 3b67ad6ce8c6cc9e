#include "toolkit/WindowClass_win32.h"

#include "toolkit/CommonControls_win32.h"
#include "toolkit/Handles_win32.h"

namespace coil {

TWindowClass::TWindowClass(WNDCLASSEXW description) : name_(description.lpszClassName) {
  description.cbSize = sizeof description;
  description.hInstance = ToolkitModule();
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(description.hInstance, name_, &existing)) return;
  if (!RegisterClassExW(&description)) ThrowLastError("RegisterClassExW");
  registered_ = true;
}

TWindowClass::~TWindowClass() {
  if (registered_) UnregisterClassW(name_, ToolkitModule());
}

}  // namespace coil
