// EncodePng: an RGB picture as the bytes of a lossless 8-bit PNG file, the same bytes on every
// system.
#pragma once

#include <string>

#include "sculptmap/Image.h"

namespace coil {

/// The PNG file of `image` (8-bit RGB, not interlaced, no chunks but the header, the data and the
/// end). The encoder fails only when it cannot allocate its buffers: std::bad_alloc.
std::string EncodePng(const TImage& image);

}  // namespace coil
