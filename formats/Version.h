// The version of coilgen, the project's own.
#pragma once

#include <string_view>

namespace coil {

/// The project version the build was made from, e.g. "1.0.0".
std::string_view CoilgenVersion();

}  // namespace coil
