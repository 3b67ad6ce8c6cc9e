// The tests' file helpers over the Windows API: a scratch folder in the user's temporary folder,
// files read by their UTF-16 names, and PNGs decoded with the Windows Imaging Component into the
// pixels of the file's own format, which must be 24-bit BGR: nothing converted on the way.
#include <windows.h>
// After windows.h, which it builds on.
#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <utility>

#include "testing/coilgen/TestFiles.h"
#include "text/Utf8Text_win32.h"

namespace coil {

TScratchDir::TScratchDir() {
  static std::atomic<int> made{0};
  wchar_t temporary[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temporary);
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::string name = Utf8(std::wstring(temporary, length)) + "coilgen-test-" +
                             std::to_string(GetCurrentProcessId()) + "-" + std::to_string(made++) +
                             "-" + std::to_string(GetTickCount());
    if (CreateDirectoryW(Utf16(name).c_str(), nullptr)) path_ = name;
  }
}

TScratchDir::~TScratchDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(Utf16(path_)), ignored);
}

std::vector<std::string> TScratchDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Utf16(path_))) {
    names.push_back(Utf8(entry.path().filename().wstring()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TScratchDir::Tree() const {
  const std::filesystem::path root(Utf16(path_));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string name = Utf8(entry.path().lexically_relative(root).generic_wstring());
    if (entry.is_directory()) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesW(Utf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFile(const std::string& path) {
  const HANDLE file = CreateFileW(Utf16(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string bytes;
  char buffer[1 << 16];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
    bytes.append(buffer, read);
  }
  CloseHandle(file);
  return bytes;
}

namespace {

std::uint32_t BigEndianWord(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

// The pixels of the file's first frame, when its own format is 24-bit BGR.
bool DecodePixels(const std::string& bytes, TDecodedPng* decoded) {
  Microsoft::WRL::ComPtr<IWICImagingFactory> factory;
  Microsoft::WRL::ComPtr<IWICStream> stream;
  Microsoft::WRL::ComPtr<IWICBitmapDecoder> decoder;
  Microsoft::WRL::ComPtr<IWICBitmapFrameDecode> frame;
  UINT width = 0, height = 0;
  WICPixelFormatGUID format{};
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory,
                              reinterpret_cast<void**>(factory.GetAddressOf()))) ||
      FAILED(factory->CreateStream(stream.GetAddressOf())) ||
      FAILED(stream->InitializeFromMemory(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())),
                                          static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.GetAddressOf())) ||
      FAILED(decoder->GetFrame(0, frame.GetAddressOf())) ||
      FAILED(frame->GetSize(&width, &height)) || FAILED(frame->GetPixelFormat(&format))) {
    return false;
  }
  if (width != decoded->width || height != decoded->height) return false;
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) return true;
  TImage image(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  if (FAILED(frame->CopyPixels(nullptr, width * 3, static_cast<UINT>(image.rgb.size()),
                               image.rgb.data()))) {
    return false;
  }
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    std::swap(image.rgb[i], image.rgb[i + 2]);
  decoded->image = std::move(image);
  return true;
}

}  // namespace

TDecodedPng DecodePng(const std::string& bytes) {
  TDecodedPng decoded;
  // The header's fields from the file itself: WIC reports formats, not PNG's own terms.
  if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    return decoded;
  }
  decoded.width = BigEndianWord(bytes, 16);
  decoded.height = BigEndianWord(bytes, 20);
  decoded.bitDepth = static_cast<std::uint8_t>(bytes[24]);
  decoded.colourType = static_cast<std::uint8_t>(bytes[25]);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  decoded.ok = DecodePixels(bytes, &decoded);
  if (SUCCEEDED(com)) CoUninitialize();
  return decoded;
}

}  // namespace coil
