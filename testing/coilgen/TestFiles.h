// Helpers for the tests of coilgen: a scratch directory, reading files back, decoding PNGs (with
// libpng, or on Windows with the Windows Imaging Component) and reading OBJ files. Names are UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sculptmap/Image.h"

namespace coil {

/// A new empty directory, removed with everything in it on destruction.
class TScratchDir {
 public:
  TScratchDir();
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;
  ~TScratchDir();

  const std::string& Path() const { return path_; }
  /// The path of `name` inside the directory.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  /// The names in the directory, sorted.
  std::vector<std::string> Entries() const;
  /// Everything below the directory, sorted, by its path from there: "sub/" for a folder,
  /// "link -> target" for a symbolic link, the bare path for anything else.
  std::vector<std::string> Tree() const;

 private:
  std::string path_;
};

bool FileExists(const std::string& path);
std::string ReadFile(const std::string& path);

/// The PNG colour type of 8-bit-per-channel RGB.
inline constexpr int kPngColourTypeRgb = 2;

/// A PNG file as a decoder reads it.
struct TDecodedPng {
  bool ok = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = -1;
  TImage image;  // filled when the file is 8-bit RGB
};
TDecodedPng DecodePng(const std::string& bytes);

/// The geometry of an OBJ file: its v, vt and f lines (faces as 0-based vertex indices; every
/// face corner must be "i/i", texture index equal to vertex index, or `ok` is false).
struct TObjMesh {
  bool ok = true;
  std::vector<std::array<float, 3>> vertices;
  std::vector<std::array<float, 2>> textureCoordinates;
  std::vector<std::vector<int>> faces;
};
TObjMesh ParseObj(const std::string& text);

/// The points of a grid file: little-endian float32 x, y, z after x, y, z, in the file's order.
std::vector<std::array<float, 3>> ParseGrid(const std::string& bytes);

/// The volume that the faces enclose, positive when they are wound outwards.
double SignedVolume(const TObjMesh& mesh);

}  // namespace coil
