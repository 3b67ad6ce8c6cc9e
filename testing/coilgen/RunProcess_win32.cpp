// RunProcess with CreateProcessW. The arguments are quoted as CommandLineToArgvW and the C
// run-time split them again; the child writes its two streams into temporary files rather than
// pipes, so that a large output on one cannot block it while the other is read. A limit on the
// size of the child's files is POSIX's alone: Windows has none to set.
#include <windows.h>

#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/TestFiles.h"
#include "text/Utf8Text_win32.h"

namespace coil {
namespace {

// An argument as it stands on the command line: bare when it can be (as cmd.exe wants its
// switches), otherwise quoted with the backslashes before a quote doubled.
std::wstring Quote(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// A new file in the temporary folder that the child inherits as one of its streams.
HANDLE TemporaryFile(std::wstring& path) {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  GetTempFileNameW(folder, L"cgt", 0, name);
  path = name;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
}

}  // namespace

TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const TProcessOptions& options) {
  std::wstring commandLine = Quote(Utf16(program));
  for (const std::string& arg : args) commandLine += L" " + Quote(Utf16(arg));
  std::wstring outPath, errPath;
  const HANDLE out = TemporaryFile(outPath);
  const HANDLE err = TemporaryFile(errPath);
  HANDLE standardOutput = out;
  if (!options.standardOutput.empty()) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    standardOutput = CreateFileW(Utf16(options.standardOutput).c_str(), GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = standardOutput;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const std::wstring directory = Utf16(options.directory);
  TProcessResult result;
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                     directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
    DWORD status = 0;
    if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &status)) {
      result.status = static_cast<int>(status);
    } else {
      TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (standardOutput != out && standardOutput != INVALID_HANDLE_VALUE) CloseHandle(standardOutput);
  CloseHandle(out);
  CloseHandle(err);
  result.out = ReadFile(Utf8(outPath));
  result.err = ReadFile(Utf8(errPath));
  DeleteFileW(outPath.c_str());
  DeleteFileW(errPath.c_str());
  return result;
}

}  // namespace coil
