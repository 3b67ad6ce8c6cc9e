// Shows the coil dialog with its live preview on an empty record, with the parameters kept in
// memory only, until the user closes it: a way to look at the dialog (scripts/dialog-screenshot.sh
// takes its picture).
#include <memory>

#include "sculpt/uSculptedPrim.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "toolkit/Platform_win32.h"
#include "ui/CoilPreviewWindow_win32.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

int main() {
  const coil::TPlatformScope platform(coil::Win32Platform());
  coil::TMemoryRegistryStore store;
  const auto record = std::make_unique<coil::TSPCtrlState>();
  coil::TCoilDlg dialog(nullptr, store);
  coil::TPreviewState previewState;
  const coil::TCoilPreviewWindow preview(dialog, previewState);
  return dialog.Execute(*record) ? 0 : 1;
}
