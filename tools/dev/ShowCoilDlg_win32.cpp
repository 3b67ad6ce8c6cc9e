// Shows the coil dialog with its live preview on an empty record, with the parameters kept in
// memory only, until the user closes it: a way to look at the dialog (scripts/dialog-screenshot.sh
// takes its picture). --level NAME shows a level (a name of coilgen's --as), --prim SIZE sets the
// prim's size as the preview's field reads it, --folder FOLDER and --type EXTENSION (glb, stl...)
// are where the Save dialog starts and the type that it offers, and --save presses the preview's
// Save button once the dialog is up.
//
//   coil_dialog.exe [--level NAME] [--prim SIZE] [--folder FOLDER] [--type EXTENSION] [--save]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "formats/OutputTable.h"
#include "sculpt/uSculptedPrim.h"
#include "sculptmap/MapConsumers.h"
#include "testing/registry/MemoryRegistryStore.h"
#include "text/Widened.h"
#include "toolkit/Platform_win32.h"
#include "ui/CoilPreviewWindow_win32.h"
#include "ui/PreviewSave.h"
#include "ui/PreviewSettings.h"
#include "ui/PreviewState.h"
#include "ui/uCoilDlg.h"

namespace {

const coil::TCoilPreviewWindow* shownPreview = nullptr;

// Once the dialog's loop runs: the preview's Save button pressed.
void CALLBACK PressSave(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND preview = shownPreview->Handle();
  const HWND button = preview ? FindWindowExW(preview, nullptr, L"Button", nullptr) : nullptr;
  if (!button || !IsWindowVisible(button)) return;  // placed by the preview's first paint
  KillTimer(nullptr, timer);
  PostMessageW(button, BM_CLICK, 0, 0);
}

int Refuse(const char* what, const char* value) {
  std::fprintf(stderr, "coil_dialog: no %s '%s'\n", what, value);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  coil::TPreviewState previewState;
  bool save = false;
  for (int i = 1; i < argc; ++i) {
    const bool valued = i + 1 < argc;
    if (std::strcmp(argv[i], "--level") == 0 && valued) {
      const std::optional<coil::TLevel> level = coil::LevelNamed(argv[++i]);
      if (!level) return Refuse("level", argv[i]);
      previewState.level = *level;
    } else if (std::strcmp(argv[i], "--prim") == 0 && valued) {
      const std::optional<coil::TPrimScale> prim = coil::PrimSizeOfText(coil::Widened(argv[++i]));
      if (!prim) return Refuse("prim's size", argv[i]);
      previewState.prim = *prim;
    } else if (std::strcmp(argv[i], "--folder") == 0 && valued) {
      previewState.saveFolder = coil::Widened(argv[++i]);
    } else if (std::strcmp(argv[i], "--type") == 0 && valued) {
      previewState.saveOutput =
          coil::OutputOfName(u"." + coil::Widened(argv[++i]), coil::kOutputCount);
      if (previewState.saveOutput == coil::kOutputCount) return Refuse("type", argv[i]);
    } else if (std::strcmp(argv[i], "--save") == 0) {
      save = true;
    } else {
      return Refuse("option", argv[i]);
    }
  }
  const coil::TPlatformScope platform(coil::Win32Platform());
  coil::TMemoryRegistryStore store;
  const auto record = std::make_unique<coil::TSPCtrlState>();
  coil::TCoilDlg dialog(nullptr, store);
  const coil::TCoilPreviewWindow preview(dialog, previewState);
  shownPreview = &preview;
  if (save) SetTimer(nullptr, 0, 200, &PressSave);
  return dialog.Execute(*record) ? 0 : 1;
}
