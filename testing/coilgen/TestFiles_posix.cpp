// The tests' file helpers over POSIX: a scratch directory from mkdtemp, and PNGs decoded with
// libpng.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/coilgen/TestFiles.h"

namespace coil {

static_assert(kPngColourTypeRgb == PNG_COLOR_TYPE_RGB);

TScratchDir::TScratchDir() {
  const char* dir = std::getenv("TMPDIR");
  path_ = std::string(dir && *dir ? dir : "/tmp") + "/coilgen-test-XXXXXX";
  if (!mkdtemp(path_.data())) path_.clear();
}

TScratchDir::~TScratchDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TScratchDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TScratchDir::Tree() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
    std::string name = entry.path().lexically_relative(path_).string();
    if (entry.is_symlink()) {
      name += " -> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      name += "/";
    }
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool FileExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

namespace {

struct TMemoryReader {
  const std::string* bytes;
  std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  auto* reader = static_cast<TMemoryReader*>(png_get_io_ptr(png));
  if (reader->offset + length > reader->bytes->size()) png_error(png, "truncated");
  std::memcpy(data, reader->bytes->data() + reader->offset, length);
  reader->offset += length;
}

// libpng reports errors by longjmp: this frame holds only trivially destructible locals, and the
// picture's storage is made by the caller once the header is known.
bool ReadPng(TMemoryReader* reader, TDecodedPng* decoded) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, reader, ReadFromMemory);
  png_read_info(png, info);
  decoded->width = png_get_image_width(png, info);
  decoded->height = png_get_image_height(png, info);
  decoded->bitDepth = png_get_bit_depth(png, info);
  decoded->colourType = png_get_color_type(png, info);
  if (decoded->bitDepth == 8 && decoded->colourType == PNG_COLOR_TYPE_RGB &&
      png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
      decoded->image.rgb.size() == std::size_t{decoded->width} * decoded->height * 3) {
    for (std::uint32_t y = 0; y < decoded->height; ++y) {
      png_read_row(png, decoded->image.Pixel(0, static_cast<std::int32_t>(y)), nullptr);
    }
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

TDecodedPng DecodePng(const std::string& bytes) {
  TDecodedPng decoded;
  TMemoryReader header{&bytes, 0};
  if (!ReadPng(&header, &decoded)) return decoded;  // the header alone, to size the picture
  decoded.image =
      TImage(static_cast<std::int32_t>(decoded.width), static_cast<std::int32_t>(decoded.height));
  TMemoryReader reader{&bytes, 0};
  decoded.ok = ReadPng(&reader, &decoded);
  return decoded;
}

}  // namespace coil
