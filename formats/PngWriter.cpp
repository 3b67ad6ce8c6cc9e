// EncodePng over stb_image_write (Debian's libstb-dev, header-only), into memory so that the file
// itself is written by the one atomic writer. The same code on every system, so that a picture
// gives the same file everywhere. Its implementation is compiled here alone, private to this
// file, without its file functions.
#include "formats/PngWriter.h"

#include <new>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace coil {
namespace {

void AppendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

std::string EncodePng(const TImage& image) {
  std::string out;
  constexpr int kChannels = 3;
  if (!stbi_write_png_to_func(AppendToString, &out, image.width, image.height, kChannels,
                              image.rgb.data(), image.width * kChannels)) {
    throw std::bad_alloc();
  }
  return out;
}

}  // namespace coil
