// CoilgenVersion, from the build's COILGEN_VERSION definition, given to this file alone so that
// a new version rebuilds one file.
#include "formats/Version.h"

namespace coil {

std::string_view CoilgenVersion() {
  return COILGEN_VERSION;
}

}  // namespace coil
