// comdlg32 is loaded on the first save, rather than imported, so that a host that loads the
// module never loads it for a dialog that saves nothing; the module keeps it from then on.
#include "ui/PreviewSaving_win32.h"

#include <commdlg.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/OutputTable.h"
#include "outputs/OutputError.h"
#include "outputs/Outputs.h"
#include "text/Utf8Text_win32.h"
#include "text/Widened.h"
#include "toolkit/WindowText_win32.h"
#include "ui/PreviewSave.h"
#include "ui/PreviewSaveText.h"

namespace coil {
namespace {

using TGetSaveFileName = BOOL(WINAPI*)(OPENFILENAMEW*);

// The Save dialog's function; null where the system has none.
TGetSaveFileName GetSaveFileNameFunction() {
  static const TGetSaveFileName function = [] {
    const HMODULE library = LoadLibraryW(L"comdlg32.dll");
    const FARPROC address = library ? GetProcAddress(library, "GetSaveFileNameW") : nullptr;
    return reinterpret_cast<TGetSaveFileName>(reinterpret_cast<void (*)()>(address));
  }();
  return function;
}

// While it lives, the preview takes no input; then the focus goes back where it was.
class TPreviewAside {
 public:
  explicit TPreviewAside(HWND preview) : preview_(preview), focus_(GetFocus()) {
    EnableWindow(preview_, FALSE);
  }
  ~TPreviewAside() {
    EnableWindow(preview_, TRUE);
    if (IsWindow(focus_)) SetFocus(focus_);
  }
  TPreviewAside(const TPreviewAside&) = delete;
  TPreviewAside& operator=(const TPreviewAside&) = delete;

 private:
  HWND preview_;
  HWND focus_;
};

int Box(HWND dialog, const std::u16string& text, UINT type) {
  return MessageBoxW(dialog, WideText(text), WideText(std::u16string(kSaveCaption)), type);
}

// The file of the coil chosen in the Save dialog, or none if the user cancelled it.
struct TChosenFile {
  std::u16string path;
  std::u16string folder;
  std::size_t row;
};
std::optional<TChosenFile> ChooseFile(HWND dialog, const TShownCoil& shown,
                                      const TPreviewState& state) {
  const TGetSaveFileName getSaveFileName = GetSaveFileNameFunction();
  if (!getSaveFileName) throw std::runtime_error("the system has no Save dialog");
  const std::size_t index = FilterIndexOf(state.saveOutput);
  const std::size_t offered = OutputAtFilterIndex(index);
  std::u16string file = OfferedName(shown, state.level, offered);
  file.resize(32768);  // the longest path that the system takes
  const std::u16string filter = SaveFilter();
  // The chosen type's extension is added to a name typed without one.
  const std::u16string extension = Widened(kOutputKinds[offered].extension.substr(1));
  OPENFILENAMEW description = {};
  description.lStructSize = sizeof description;
  description.hwndOwner = dialog;
  description.lpstrFilter = WideText(filter);
  description.nFilterIndex = static_cast<DWORD>(index);
  description.lpstrFile = reinterpret_cast<wchar_t*>(file.data());
  description.nMaxFile = static_cast<DWORD>(file.size());
  if (!state.saveFolder.empty()) description.lpstrInitialDir = WideText(state.saveFolder);
  description.lpstrDefExt = WideText(extension);
  description.Flags =
      OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!getSaveFileName(&description)) return std::nullopt;
  file.resize(file.find(u'\0'));
  return TChosenFile{file, file.substr(0, description.nFileOffset),
                     OutputOfName(file, OutputAtFilterIndex(description.nFilterIndex))};
}

}  // namespace

void SaveFromPreview(HWND dialog, HWND preview, const TShownCoil& shown, TPreviewState& state) {
  const TPreviewAside aside(preview);
  std::u16string path;
  try {
    const std::optional<TChosenFile> chosen = ChooseFile(dialog, shown, state);
    if (!chosen) return;
    path = chosen->path;
    state.saveFolder = chosen->folder;
    state.saveOutput = chosen->row;
    // Until the mouse next moves: the file takes a moment to make.
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
    const TSaveFile file = SaveFile(shown, state.level, state.prim, chosen->row);
    if (!file.warnings.empty() &&
        Box(dialog, SaveAnywayQuestion(file.warnings), MB_YESNO | MB_ICONWARNING) != IDYES) {
      return;
    }
    const std::wstring wide(path.begin(), path.end());
    WriteOutputs(PlaceOutputs({{kOutputKinds[chosen->row].option, Utf8(wide)}}), {file.bytes});
  } catch (const TOutputError& failure) {
    const std::wstring reason = Utf16(failure.what());
    Box(dialog, SaveFailedText(path, std::u16string(reason.begin(), reason.end()), true),
        MB_OK | MB_ICONERROR);
  } catch (const std::exception& failure) {
    const std::wstring reason = Utf16(failure.what());
    Box(dialog, SaveFailedText(path, std::u16string(reason.begin(), reason.end()), false),
        MB_OK | MB_ICONERROR);
  } catch (...) {
    Box(dialog, SaveFailedText(path, u"an unknown fault", false), MB_OK | MB_ICONERROR);
  }
}

}  // namespace coil
