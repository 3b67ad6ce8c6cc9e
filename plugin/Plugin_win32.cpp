// The module boundary: PluginName and PluginExec, exported undecorated with the stdcall
// convention. What a C++ library owes a foreign host happens here: no C++ exception leaves (with
// DWARF unwinding it would end the host's process), the host's floating-point state is preserved,
// and the host's component, an object of a toolkit we cannot use, is never dereferenced.
#include <windows.h>

#include <atomic>

#include "plugin/CoilError.h"
#include "plugin/ErrorText_win32.h"
#include "plugin/FloatingPointGuard.h"
#include "registry/RegistryStore_win32.h"
#include "sculpt/PluginNames.h"
#include "sculpt/uSculptedPrim.h"
#include "text/WideText_win32.h"
#include "toolkit/Platform_win32.h"
#include "ui/CoilPreviewWindow_win32.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

namespace {

// Whether a PluginExec is running.
std::atomic<bool> running{false};

// What the preview keeps from one dialog to the next while the module stays loaded.
constinit coil::TPreviewState previewState;

// Runs one dialog on the record in the module's floating-point state. Returns whether the user
// confirmed; on an error sets the error text and `failed`, with the dialog already gone.
bool RunDialog(coil::TSPCtrlState& record, bool& failed) noexcept {
  coil::TFloatingPointGuard fpu;
  // The toolkit shows the dialog through Windows' modal loop and formats with the user's settings.
  const coil::TPlatformScope platform(coil::Win32Platform());
  try {
    // PluginExec destroys the dialog itself, so it needs no owner component.
    coil::TCoilDlg dialog(nullptr, coil::Win32RegistryStore());
    const coil::TCoilPreviewWindow preview(dialog, previewState);
    return dialog.Execute(record);
  } catch (...) {
    coil::SetErrorTextFromCurrentException();
  }
  failed = true;
  return false;
}

}  // namespace

extern "C" {

// The module stays in the host's process from its first load on: the static threads run-time it
// is linked with leaves a TLS index and two handles behind on every unload (and Windows has only
// about a thousand TLS indexes), so a host that loads and unloads a plug-in for every use would
// run out of them. Pinned, every later load is the same module, initialised once.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    HMODULE self;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&DllMain), &self);
  }
  return TRUE;
}

__stdcall const wchar_t* PluginName() {
  return coil::WideText(coil::kPluginDisplayName);
}

__stdcall bool PluginExec(void* /*owner: the host's component*/, coil::TSPCtrlState* record) {
  if (record == nullptr) return false;  // nothing to show or rewrite
  // One dialog at a time: the parameters are the module's one set. A call while a dialog is open
  // (from a timer of the host's, which the dialog's loop dispatches, or from another thread) is
  // refused at once and leaves its record alone; the open dialog goes on.
  if (running.exchange(true)) return false;
  bool failed = false;
  const bool confirmed = RunDialog(*record, failed);
  running = false;
  if (!failed) return confirmed;

  // Raised only now that the dialog is gone and the host's floating-point state is back.
  const std::wstring_view text = coil::ErrorText();
  const ULONG_PTR arguments[coil::kCoilErrorArgumentCount] = {
      reinterpret_cast<ULONG_PTR>(text.data()), text.size()};
  RaiseException(coil::kCoilErrorException, EXCEPTION_NONCONTINUABLE, coil::kCoilErrorArgumentCount,
                 arguments);
  return false;  // not reached: the exception cannot be continued
}

}  // extern "C"
