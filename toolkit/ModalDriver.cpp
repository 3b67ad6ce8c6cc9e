#include "toolkit/ModalDriver.h"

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
  return innermostScope ? innermostScope->driver_ : DefaultModalDriver();
}

}  // namespace coil
