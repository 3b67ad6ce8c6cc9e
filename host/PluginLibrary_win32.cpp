#include "host/PluginLibrary_win32.h"

#include <stdexcept>

#include "host/StructuredExceptions_win32.h"
#include "plugin/CoilError.h"

namespace coil {
namespace {

template <class T>
T Export(HMODULE module, const char* name) {
  FARPROC address = GetProcAddress(module, name);
  if (address == nullptr)
    throw std::runtime_error(std::string("the plug-in has no export ") + name);
  return reinterpret_cast<T>(reinterpret_cast<void*>(address));
}

struct TExecCall {
  DWORD(__stdcall* exec)(void*, TSPCtrlState*);
  void* owner;
  TSPCtrlState* record;
  DWORD result;
};

}  // namespace

TPluginLibrary::TPluginLibrary(const std::wstring& path)
    : module_(LoadLibraryW(path.c_str())), name_(nullptr), exec_(nullptr) {
  if (module_ == nullptr) throw std::runtime_error("cannot load the plug-in module");
  try {
    name_ = Export<TPluginName>(module_, "PluginName");
    exec_ = Export<TPluginExec>(module_, "PluginExec");
  } catch (...) {
    FreeLibrary(module_);
    throw;
  }
}

TPluginLibrary::~TPluginLibrary() {
  FreeLibrary(module_);
}

const wchar_t* TPluginLibrary::Name() const {
  return name_();
}

TExecOutcome TPluginLibrary::Exec(void* owner, TSPCtrlState& record) const {
  TExecCall call{exec_, owner, &record, 0};
  EXCEPTION_RECORD caught{};
  TExecOutcome outcome;
  const bool returned = CallCatchingStructuredExceptions(
      [](void* context) {
        auto* c = static_cast<TExecCall*>(context);
        c->result = c->exec(c->owner, c->record);
      },
      &call, caught);
  if (returned) {
    outcome.confirmed = (call.result & 0xFF) != 0;  // the upper 24 bits are undefined
    return outcome;
  }
  outcome.raised = true;
  outcome.exceptionCode = caught.ExceptionCode;
  outcome.continuable = (caught.ExceptionFlags & EXCEPTION_NONCONTINUABLE) == 0;
  if (caught.ExceptionCode == kCoilErrorException &&
      caught.NumberParameters == kCoilErrorArgumentCount) {
    outcome.errorText.assign(reinterpret_cast<const wchar_t*>(caught.ExceptionInformation[0]),
                             caught.ExceptionInformation[1]);
  }
  return outcome;
}

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

}  // namespace coil
