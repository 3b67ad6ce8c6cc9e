#include "toolkit/Platform_win32.h"

namespace coil {
namespace {

class TWin32Platform final : public TPlatform {
 public:
  TModalDriver* ModalDriver() override { return &Win32ModalDriver(); }
  char16_t DecimalSeparator() override { return Win32DecimalSeparator(); }
};

}  // namespace

TPlatform& Win32Platform() {
  static TWin32Platform platform;
  return platform;
}

}  // namespace coil
