// coilgen on Windows: the arguments as UTF-16 from the command line, given to the command as
// UTF-8, and its messages written so that every character shows: to a console as UTF-16 text,
// to a file or pipe as UTF-8 bytes.
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "text/Utf8Text_win32.h"
#include "tools/coilgen/Coilgen.h"

namespace {

// A stream buffer that keeps the UTF-8 text written to it and hands it to a standard handle on
// every flush: a console takes whole characters, so the text is held until then.
class TStandardHandleBuffer : public std::streambuf {
 public:
  explicit TStandardHandleBuffer(DWORD which) : handle_(GetStdHandle(which)) {}
  ~TStandardHandleBuffer() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text_.append(s, static_cast<std::size_t>(n));
    return n;
  }
  int sync() override {
    const bool written = Write();
    text_.clear();
    return written ? 0 : -1;
  }

 private:
  bool Write() const {
    if (text_.empty()) return true;
    if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle_, &mode)) {
      const std::wstring wide = coil::Utf16(text_);
      DWORD written = 0;
      return WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                           nullptr) &&
             written == wide.size();
    }
    DWORD written = 0;
    return WriteFile(handle_, text_.data(), static_cast<DWORD>(text_.size()), &written, nullptr) &&
           written == text_.size();
  }

  HANDLE handle_;
  std::string text_;
};

// The arguments after the program's name, as UTF-8.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(coil::Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

}  // namespace

int main() {
  const std::vector<std::string> args = Arguments();
  const std::vector<std::string_view> views(args.begin(), args.end());
  TStandardHandleBuffer outBuffer(STD_OUTPUT_HANDLE);
  TStandardHandleBuffer errBuffer(STD_ERROR_HANDLE);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  const int status = coil::RunCoilgen(views, out, err);
  err.flush();
  return status;
}
