// The activation context of the module's own manifest. mingw has no isolation-aware headers, so
// the context is activated here by hand, and comctl32 is loaded inside it (rather than imported)
// so that a program and a DLL get the same version of the controls.
#include "toolkit/CommonControls_win32.h"

#include <commctrl.h>

#include "toolkit/Handles_win32.h"

namespace coil {
namespace {

using TInitCommonControlsEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// One reference kept while the module is loaded, taken by the first scope within its context:
// loading the controls again for every dialog takes several milliseconds under Wine.
HMODULE KeptCommonControls() {
  static const HMODULE kept = LoadLibraryW(L"comctl32.dll");
  return kept;
}

/// The function `name` of `module`, of type `Function`.
template <typename Function>
Function Exported(HMODULE module, const char* name) {
  const FARPROC address = GetProcAddress(module, name);
  if (!address) ThrowLastError(name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

HMODULE ToolkitModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ToolkitModule), &module);
  return module;
}

// The context is made once and kept while the module is loaded (the plug-in pins itself), since
// reading the manifest again on every opening of a dialog takes several milliseconds under Wine.
HANDLE ModuleActivationContext() {
  static const HANDLE context = [] {
    const HMODULE module = ToolkitModule();
    wchar_t path[MAX_PATH];
    ACTCTXW description = {};
    description.cbSize = sizeof description;
    description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.hModule = module;
    description.lpResourceName = reinterpret_cast<LPCWSTR>(ISOLATIONAWARE_MANIFEST_RESOURCE_ID);
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) description.lpSource = path;
    return CreateActCtxW(&description);
  }();
  return context;
}

TCommonControlsScope::TActivation::TActivation() {
  // Without a context the windows get the process's default controls, which work as well.
  const HANDLE context = ModuleActivationContext();
  active_ = context != INVALID_HANDLE_VALUE && ActivateActCtx(context, &cookie_);
}

TCommonControlsScope::TActivation::~TActivation() {
  if (active_) DeactivateActCtx(0, cookie_);
}

TCommonControlsScope::TLibrary::TLibrary() : module_(LoadLibraryW(L"comctl32.dll")) {
  if (!module_) ThrowLastError("LoadLibraryW(comctl32.dll)");
}

TCommonControlsScope::TLibrary::~TLibrary() {
  FreeLibrary(module_);
}

TCommonControlsScope::TCommonControlsScope() {
  const auto initialize =
      Exported<TInitCommonControlsEx>(library_.Module(), "InitCommonControlsEx");
  const INITCOMMONCONTROLSEX classes = {sizeof classes,
                                        ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
  if (!initialize(&classes)) ThrowLastError("InitCommonControlsEx");
  KeptCommonControls();
}

const TSubclassing& Subclassing() {
  static const TSubclassing functions = [] {
    const HMODULE module = KeptCommonControls();
    return TSubclassing{Exported<decltype(TSubclassing::set)>(module, "SetWindowSubclass"),
                        Exported<decltype(TSubclassing::next)>(module, "DefSubclassProc"),
                        Exported<decltype(TSubclassing::remove)>(module, "RemoveWindowSubclass")};
  }();
  return functions;
}

}  // namespace coil
