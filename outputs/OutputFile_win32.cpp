// The output files over the Windows API: CreateFileW and GetFileInformationByHandle to see what a
// name is (the volume and file index are its identity, links followed), GetFinalPathNameByHandleW
// for the file that a link leads to, CreateFileW beside the target, WriteFile, FlushFileBuffers,
// CreateHardLinkW for the old file's second name, then MoveFileExW to put it in place. Windows
// keeps no permission bits: a replaced file takes the new file's security, which its folder gives
// it. Names are UTF-8 here and UTF-16 for the system; a missing name is compared by its full path
// in capitals, as Windows compares names.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <random>

#include "outputs/OutputFile.h"
#include "text/Utf8Text_win32.h"

namespace coil {
namespace {

// What an open handle is: its kind and, for a file or folder on a disk, its identity; `name` is the
// file as the user named it, for the message.
TFileFacts FactsOfHandle(HANDLE handle, std::string_view name) {
  TFileFacts facts;
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_CHAR: facts.kind = TFileKind::Device; return facts;
    default: facts.kind = TFileKind::Other; return facts;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) {
    throw CannotWrite(name, SystemMessage(GetLastError()));
  }
  facts.kind =
      info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? TFileKind::Directory : TFileKind::Regular;
  facts.identity = std::to_string(info.dwVolumeSerialNumber) + ":" +
                   std::to_string(info.nFileIndexHigh) + ":" + std::to_string(info.nFileIndexLow);
  return facts;
}

HANDLE StandardOutput() {
  const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
  return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

// The name as Windows resolves it against the current folder, in capitals: the same for every
// spelling of one missing file in a folder (case, "." and ".." and either slash).
std::string MissingIdentity(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  std::wstring upper(full.size(), L'\0');
  LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, full.data(), static_cast<int>(full.size()),
                upper.data(), static_cast<int>(upper.size()), nullptr, nullptr, 0);
  // Appended, not "?" + ...: GCC 12 warns falsely of an overlapping copy in that operator+.
  std::string identity = "?";
  identity += Utf8(upper);
  return identity;
}

// The file that `handle` is open on by the name that ends its links.
std::string FinalPath(HANDLE handle) {
  const DWORD size = GetFinalPathNameByHandleW(handle, nullptr, 0, VOLUME_NAME_DOS);
  if (size == 0) return {};
  std::wstring path(size, L'\0');
  path.resize(GetFinalPathNameByHandleW(handle, path.data(), size, VOLUME_NAME_DOS));
  return Utf8(path);
}

bool WriteAll(HANDLE handle, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data() + done, chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += written;
  }
  return true;
}

std::string RandomLetters() {
  static std::mt19937 random{std::random_device{}()};
  std::string letters(6, 'a');
  for (char& letter : letters) letter = static_cast<char>('a' + random() % 26);
  return letters;
}

}  // namespace

TFileFacts LookAt(const std::string& path) {
  const std::wstring wide = Utf16(path);
  // Backup semantics open folders too; the links on the way are followed.
  const HANDLE handle = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      throw CannotWrite(path, SystemMessage(error));
    }
    // A link whose target is missing: creating the file would replace the link.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      throw CannotWrite(path, "it is a link to a missing file");
    }
    TFileFacts facts;
    facts.target = path;
    facts.identity = MissingIdentity(wide);
    return facts;
  }
  const std::unique_ptr<void, decltype(&CloseHandle)> open(handle, CloseHandle);
  TFileFacts facts = FactsOfHandle(handle, path);
  const TFileFacts out = LookAtStandardOutput();
  facts.isStandardOutput = !facts.identity.empty() && facts.identity == out.identity;
  facts.target = path;
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (facts.kind == TFileKind::Regular && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    facts.target = FinalPath(handle);
    if (facts.target.empty()) throw CannotWrite(path, SystemMessage(GetLastError()));
  }
  return facts;
}

TFileFacts LookAtStandardOutput() {
  const HANDLE handle = StandardOutput();
  if (!handle) throw CannotWrite(kStandardOutputName, "it is not open");
  TFileFacts facts = FactsOfHandle(handle, kStandardOutputName);
  if (facts.identity.empty()) facts.identity = "standard output";
  facts.isStandardOutput = true;
  return facts;
}

void WriteStandardOutput(const std::string& bytes, const std::string& name) {
  // WriteFile on the handle writes the bytes as they are, whatever the C run-time's text mode.
  const HANDLE handle = StandardOutput();
  if (!handle) throw CannotWrite(name, "it is not open");
  if (!WriteAll(handle, bytes)) throw CannotWrite(name, SystemMessage(GetLastError()));
}

TReplacementFile::~TReplacementFile() {
  if (!temporary_.empty()) DeleteFileW(Utf16(temporary_).c_str());
  if (!kept_.empty()) DeleteFileW(Utf16(kept_).c_str());
}

void TReplacementFile::Write(const TFileFacts& facts, const std::string& name,
                             const std::string& bytes) {
  name_ = name;
  // Beside the target: its folder is everything up to the last separator or drive colon.
  const std::size_t cut = facts.target.find_last_of("/\\:");
  const std::string folder = cut == std::string::npos ? "" : facts.target.substr(0, cut + 1);
  const std::string base = facts.target.substr(folder.size()).substr(0, 200);
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string temporary;
  for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = folder + "." + base + ".tmp-" + RandomLetters();
    handle = CreateFileW(Utf16(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) throw CannotWrite(name_, SystemMessage(GetLastError()));
  temporary_ = temporary;
  target_ = facts.target;
  DWORD error = 0;
  if (!WriteAll(handle, bytes) || !FlushFileBuffers(handle)) error = GetLastError();
  if (!CloseHandle(handle) && error == 0) error = GetLastError();
  if (error == 0) return;
  DeleteFileW(Utf16(temporary_).c_str());
  temporary_.clear();
  throw CannotWrite(name_, SystemMessage(error));
}

void TReplacementFile::Commit() {
  const std::string kept = temporary_ + ".old";
  if (CreateHardLinkW(Utf16(kept).c_str(), Utf16(target_).c_str(), nullptr)) {
    kept_ = kept;
  } else {
    created_ = GetLastError() == ERROR_FILE_NOT_FOUND;  // else it is replaced for good
  }
  if (!MoveFileExW(Utf16(temporary_).c_str(), Utf16(target_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    if (!kept_.empty()) DeleteFileW(Utf16(kept_).c_str());
    kept_.clear();
    created_ = false;
    throw CannotWrite(name_, SystemMessage(error));
  }
  temporary_.clear();
}

bool TReplacementFile::Undo() {
  if (!kept_.empty()) {
    if (!MoveFileExW(Utf16(kept_).c_str(), Utf16(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return false;
    }
    kept_.clear();
    return true;
  }
  if (!created_) return false;
  created_ = false;
  return DeleteFileW(Utf16(target_).c_str());
}

}  // namespace coil
