#include "toolkit/Platform.h"

namespace coil {
namespace {

TPlatformScope* innermostScope = nullptr;

}  // namespace

TPlatformScope::TPlatformScope(TPlatform& platform) : outer_(innermostScope), platform_(&platform) {
  innermostScope = this;
}

TPlatformScope::~TPlatformScope() {
  innermostScope = outer_;
}

TPlatform* CurrentPlatform() {
  return innermostScope ? innermostScope->platform_ : nullptr;
}

}  // namespace coil
