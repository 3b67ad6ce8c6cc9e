// EncodePng over the Windows Imaging Component: its PNG encoder writes into a stream in memory,
// so that the file itself is written by the one atomic writer. The frame is given 24-bit BGR,
// which the encoder stores as 8-bit RGB without conversion; nothing about colour spaces or
// resolution is set, so no chunk of the kind is written.
#include <windows.h>
#include <wincodec.h>

#include <utility>
#include <vector>

#include "tools/coilgen/ComPointer_win32.h"
#include "tools/coilgen/PngWriter.h"

namespace coil {
namespace {

// The image's rows as WIC takes them: blue, green, red.
std::vector<BYTE> BgrPixels(const TImage& image) {
  std::vector<BYTE> bgr(image.rgb.begin(), image.rgb.end());
  for (std::size_t i = 0; i + 2 < bgr.size(); i += 3) std::swap(bgr[i], bgr[i + 2]);
  return bgr;
}

// The PNG file, or "" if a step fails.
std::string Encode(const TImage& image) {
  TComPointer<IWICImagingFactory> factory;
  TComPointer<IStream> stream;
  TComPointer<IWICBitmapEncoder> encoder;
  TComPointer<IWICBitmapFrameEncode> frame;
  TComPointer<IPropertyBag2> frameOptions;
  const UINT width = static_cast<UINT>(image.width);
  const UINT height = static_cast<UINT>(image.height);
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  std::vector<BYTE> pixels = BgrPixels(image);
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()))) ||
      FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.Out())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out())) ||
      FAILED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.Out(), frameOptions.Out())) ||
      FAILED(frame->Initialize(frameOptions.Get())) || FAILED(frame->SetSize(width, height)) ||
      FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) ||
      FAILED(frame->WritePixels(height, width * 3, static_cast<UINT>(pixels.size()),
                                pixels.data())) ||
      FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    return {};
  }
  STATSTG info;
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&info, STATFLAG_NONAME)) ||
      FAILED(GetHGlobalFromStream(stream.Get(), &memory))) {
    return {};
  }
  const void* bytes = GlobalLock(memory);
  if (!bytes) return {};
  std::string file(static_cast<const char*>(bytes), static_cast<std::size_t>(info.cbSize.QuadPart));
  GlobalUnlock(memory);
  return file;
}

}  // namespace

std::string EncodePng(const TImage& image) {
  // COM for this call; a thread that has it already in another mode serves as it is.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  std::string file = Encode(image);
  if (SUCCEEDED(com)) CoUninitialize();
  return file;
}

}  // namespace coil
