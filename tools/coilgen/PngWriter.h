// EncodePng: an RGB picture as the bytes of a lossless 8-bit PNG file, made with libpng
// (PngWriter.cpp) or, on Windows, with the Windows Imaging Component (PngWriter_win32.cpp).
#pragma once

#include <string>

#include "render/Image.h"

namespace coil {

/// The PNG file of `image` (8-bit RGB, not interlaced), or an empty string if the encoder fails.
std::string EncodePng(const TImage& image);

}  // namespace coil
