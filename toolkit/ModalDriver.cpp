#include "toolkit/ModalDriver.h"

#include "toolkit/Platform.h"

namespace coil {
namespace {

TModalDriverScope* innermostScope = nullptr;

}  // namespace

TModalDriverScope::TModalDriverScope(TModalDriver* driver)
    : outer_(innermostScope), driver_(driver) {
  innermostScope = this;
}

TModalDriverScope::~TModalDriverScope() {
  innermostScope = outer_;
}

TModalDriver* CurrentModalDriver() {
  if (innermostScope) return innermostScope->driver_;
  TPlatform* const platform = CurrentPlatform();
  return platform ? platform->ModalDriver() : nullptr;
}

}  // namespace coil
