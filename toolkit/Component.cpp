#include "toolkit/Component.h"

namespace coil {

TComponent::~TComponent() {
  // Later components may refer to earlier ones (a control to its parent), never the other way.
  while (!components_.empty()) components_.pop_back();
}

}  // namespace coil
