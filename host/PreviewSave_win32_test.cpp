// Saving from the preview beside the real Coil.plg's dialog, as a person does: the Save button
// clicked or Ctrl+S, a type chosen in the Save dialog and a name given or typed; the files compared
// with what coilgen.exe writes for the same coil, level and prim; the overwrite prompt, a file that
// cannot be replaced, the warnings and a cancel; and none of it changing what the dialog does.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "coil/CoilParameters.h"
#include "formats/OutputTable.h"
#include "testing/PluginFixture_win32.h"
#include "testing/PreviewWindow_win32.h"
#include "testing/coilgen/RunProcess.h"
#include "testing/coilgen/TestFiles.h"
#include "testing/toolkit/WindowsUser_win32.h"
#include "text/Utf8Text_win32.h"
#include "ui/PreviewSave.h"
#include "ui/PreviewSaveText.h"

namespace coil {
namespace {

// The Save dialog's name field (in a combo box of its own) and its list of types.
constexpr int kNameFieldId = 0x47C;
constexpr int kTypeListId = 0x470;

struct TDescendantSearch {
  int id;
  const wchar_t* className;
  HWND found;
};
BOOL CALLBACK MatchDescendant(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<TDescendantSearch*>(context);
  for (HWND at = window; at && !(GetWindowLongW(at, GWL_STYLE) & WS_POPUP); at = GetParent(at)) {
    if (GetDlgCtrlID(at) == search->id && ClassOf(window) == search->className) {
      search->found = window;
      return FALSE;
    }
  }
  return TRUE;
}

/// The window of class `className` in `dialog` that has the control ID `id` or lies in one that
/// has it.
HWND Descendant(HWND dialog, int id, const wchar_t* className) {
  TDescendantSearch search{id, className, nullptr};
  EnumChildWindows(dialog, &MatchDescendant, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

/// The Save dialog of `dialog`, once it is open.
struct TSaveDialog {
  explicit TSaveDialog(HWND dialog)
      : window(OwnedDialog(dialog, L"Save As")),
        name(window ? Descendant(window, kNameFieldId, L"Edit") : nullptr),
        types(window ? Descendant(window, kTypeListId, L"ComboBox") : nullptr) {}

  /// Picks the type of output `row` in the list, telling the dialog as the list does after a
  /// choice of the user's.
  void Choose(std::size_t row) const {
    SendTo(types, CB_SETCURSEL, FilterIndexOf(row) - 1);
    for (const WORD code : {CBN_SELCHANGE, CBN_SELENDOK}) {
      SendTo(window, WM_COMMAND, MAKEWPARAM(kTypeListId, code), reinterpret_cast<LPARAM>(types));
    }
  }
  /// Gives the name `path` and presses Save.
  void SaveAs(const std::wstring& path) const {
    SendTo(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    Press(IDOK);
  }
  void Press(int button) const {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, button)));
  }

  HWND window, name, types;
};

/// Presses `button` of the message box `box` and waits until it has gone.
bool Answer(HWND box, int button) {
  PostMessageW(box, WM_COMMAND, button, 0);
  return WaitFor([&] { return !IsWindow(box); });
}

bool Gone(HWND window) {
  return WaitFor([&] { return !IsWindow(window); });
}

/// The row of the output whose option is `option`.
std::size_t OutputRow(std::string_view option) {
  for (std::size_t row = 0; row < kOutputCount; ++row) {
    if (kOutputKinds[row].option == option) return row;
  }
  return kOutputCount;
}

std::wstring Wide(const std::string& utf8) {
  return Utf16(utf8);
}

/// coilgen.exe of the build, beside the tests' program.
std::string CoilgenCommand() {
  std::wstring path = ProgramFolder() + Wide(COILGEN_BESIDE_TESTS);
  for (wchar_t& c : path) c = c == L'/' ? L'\\' : c;
  return Utf8(path);
}

/// The words of coilgen's options for the coil `shown`, and then `more`.
std::vector<std::string> CoilgenArguments(const TShownCoil& shown, std::vector<std::string> more) {
  std::vector<std::string> words = CoilArgumentWords(shown.settings, shown.sizeCode);
  words.insert(words.end(), more.begin(), more.end());
  return words;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  FILE* file = _wfopen(Wide(path).c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

/// A click of the mouse on the middle of `window`.
void Click(HWND window) {
  const RECT frame = Frame(window);
  SetCursorPos((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

using PreviewSaveOnDisplay = PluginModule;

// Each type, chosen in the Save dialog's list, under a name given without an extension, to which
// the type's is added: the first saved by a click on the Save button, the others by Ctrl+S from the
// dialog, the focus back where it was each time; then a name typed with the keys, in the folder
// that the last save used, whose extension is another type's than the one chosen. Each file is
// what coilgen writes for the coil as the dialog shows it, the level shown (--as) and the prim's
// size set in the preview (--prim-size). Saving changes neither the record nor the stored
// settings, and OK works as it always did.
TEST_F(PreviewSaveOnDisplay, SavesEachTypeAsCoilgenWritesIt) {
  TCoilSettings hexagon;
  hexagon.Shape = 4;
  hexagon.TotalCoils = 7;
  StoreSettings(hexagon);
  const TShownCoil shown{hexagon, 0};
  const TScratchDir dir;
  const std::wstring folder = Wide(dir.Path());
  const std::vector<std::size_t> rows = SaveOutputs();
  const std::vector<unsigned char> recordBefore = Bytes(*record_);
  const auto storedBefore = StoredValues();
  EXPECT_TRUE(
      Run([&](HWND dialog) {
        const HWND preview = PreviewOf(dialog);
        ASSERT_NE(preview, nullptr);
        const TPreviewControlWindows controls(preview);
        TypeKey('3', true);
        SendTo(controls.prim, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2 x 2 x 4"));
        const HWND focus = FocusOf(dialog);
        for (std::size_t i = 0; i < rows.size(); ++i) {
          if (i == 0) {
            Click(controls.save);
          } else {
            SendTo(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
            TypeKey('S', true);
          }
          const TSaveDialog save(dialog);
          ASSERT_NE(save.name, nullptr) << i;
          if (i == 0) {
            EXPECT_EQ(TextOf(save.name), L"coil-32x32.png");
          }
          EXPECT_FALSE(IsWindowEnabled(preview));
          save.Choose(rows[i]);
          save.SaveAs(folder + L"\\preview" + std::to_wstring(i));
          EXPECT_TRUE(Gone(save.window)) << i;
          EXPECT_TRUE(WaitFor([&] { return FocusOf(dialog) == (i ? focus : controls.save); })) << i;
        }
        // The name typed, over the one offered: the last type's, for the level shown.
        TypeKey('S', true);
        const TSaveDialog save(dialog);
        ASSERT_NE(save.name, nullptr);
        EXPECT_EQ(TextOf(save.name), L"coil-32x32-medium.dae");
        save.Choose(OutputRow("--png"));
        SendTo(save.window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(save.name), TRUE);
        TypeText(L"coil.stl");
        TypeKey(VK_RETURN);
        EXPECT_TRUE(Gone(save.window));
        EXPECT_TRUE(WaitFor([&] { return FileExists(dir.File("coil.stl")); }));
        EXPECT_TRUE(Bytes(*record_) == recordBefore);
        EXPECT_EQ(StoredValues(), storedBefore);
        PressOk(dialog);
      }).confirmed);
  EXPECT_TRUE(Bytes(*record_) == Bytes(*Expected(hexagon, 0)));

  std::vector<std::string> outputs = {"--as", "medium", "--prim-size", "2,2,4"};
  for (const std::size_t row : rows) {
    const TOutputKind& kind = kOutputKinds[row];
    outputs.insert(outputs.end(),
                   {std::string(kind.option), dir.File("coilgen" + std::string(kind.extension))});
  }
  ASSERT_EQ(RunProcess(CoilgenCommand(), CoilgenArguments(shown, outputs)).status, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string extension(kOutputKinds[rows[i]].extension);
    const std::string saved = ReadFile(dir.File("preview" + std::to_string(i) + extension));
    EXPECT_FALSE(saved.empty()) << extension;
    EXPECT_TRUE(saved == ReadFile(dir.File("coilgen" + extension))) << extension;
  }
  EXPECT_TRUE(ReadFile(dir.File("coil.stl")) == ReadFile(dir.File("coilgen.stl")));
}

// A file that is there already is asked about: No keeps it and leaves the Save dialog open, Yes
// replaces it. A mesh that passes through itself is asked about before it is written: No writes
// nothing. A file that cannot be replaced (another program holds it open) is a message box that
// names it, and it stays as it was; a cancel writes nothing. Escape and the close box do what they
// always did, and nothing that the dialog does changed.
TEST_F(PreviewSaveOnDisplay, AsksBeforeReplacingAndKeepsTheOldFileOnAFailureOrACancel) {
  TCoilSettings wide;  // turns that overlap
  wide.WidthTop = wide.WidthBottom = 100;
  StoreSettings(wide);
  const TScratchDir dir;
  const std::wstring folder = Wide(dir.Path());
  const std::string kept = dir.File("kept.stl");
  WriteBytes(kept, "old");
  const std::size_t stl = OutputRow("--stl");
  const std::string mesh = SaveFile({wide, 0}, TLevel::Grid, TPrimScale{}, stl).bytes;
  const std::vector<unsigned char> recordBefore = Bytes(*record_);
  const auto storedBefore = StoredValues();
  EXPECT_FALSE(Run([&](HWND dialog) {
                 ASSERT_NE(PreviewOf(dialog), nullptr);
                 const auto saveAs = [&](const wchar_t* name) {
                   TypeKey('S', true);
                   const TSaveDialog save(dialog);
                   if (save.name) {
                     save.Choose(stl);
                     save.SaveAs(folder + L"\\" + name);
                   }
                   return save;
                 };
                 TSaveDialog save = saveAs(L"kept.stl");
                 ASSERT_NE(save.name, nullptr);
                 HWND prompt = OwnedDialog(save.window);
                 ASSERT_NE(prompt, nullptr);
                 EXPECT_TRUE(Answer(prompt, IDNO));
                 Sleep(200);
                 EXPECT_TRUE(IsWindowVisible(save.window));
                 save.Press(IDCANCEL);
                 EXPECT_TRUE(Gone(save.window));
                 EXPECT_EQ(ReadFile(kept), "old");

                 save = saveAs(L"kept.stl");
                 EXPECT_TRUE(Answer(OwnedDialog(save.window), IDYES));
                 HWND box = OwnedDialog(dialog, L"Save");
                 ASSERT_NE(box, nullptr);
                 EXPECT_NE(BoxText(box).find(L"passes through itself"), std::wstring::npos);
                 EXPECT_TRUE(Answer(box, IDYES));
                 EXPECT_TRUE(WaitFor([&] { return ReadFile(kept) == mesh; }));

                 save = saveAs(L"warned.stl");
                 box = OwnedDialog(dialog, L"Save");
                 ASSERT_NE(box, nullptr);
                 EXPECT_TRUE(Answer(box, IDNO));
                 EXPECT_FALSE(FileExists(dir.File("warned.stl")));

                 WriteBytes(kept, "old");
                 const HANDLE held = CreateFileW(Wide(kept).c_str(), GENERIC_READ, 0, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                 ASSERT_NE(held, INVALID_HANDLE_VALUE);
                 save = saveAs(L"kept.stl");
                 EXPECT_TRUE(Answer(OwnedDialog(save.window), IDYES));
                 EXPECT_TRUE(Answer(OwnedDialog(dialog, L"Save"), IDYES));  // the warnings
                 box = OwnedDialog(dialog, L"Save");
                 ASSERT_NE(box, nullptr);
                 EXPECT_NE(BoxText(box).find(folder + L"\\kept.stl"), std::wstring::npos)
                     << BoxText(box).c_str();
                 EXPECT_TRUE(Answer(box, IDOK));
                 CloseHandle(held);
                 EXPECT_EQ(ReadFile(kept), "old");

                 const std::vector<std::string> entries = dir.Entries();
                 TypeKey('S', true);
                 save = TSaveDialog(dialog);
                 ASSERT_NE(save.window, nullptr);
                 save.Press(IDCANCEL);
                 EXPECT_TRUE(Gone(save.window));
                 EXPECT_EQ(dir.Entries(), entries);

                 TypeKey(VK_ESCAPE);
                 Sleep(200);
                 EXPECT_TRUE(IsWindowVisible(dialog));
                 EXPECT_TRUE(Bytes(*record_) == recordBefore);
                 EXPECT_EQ(StoredValues(), storedBefore);
                 CloseByCloseBox(dialog);
               }).confirmed);
  EXPECT_TRUE(Bytes(*record_) == recordBefore);
  EXPECT_EQ(StoredValues(), storedBefore);
}

}  // namespace
}  // namespace coil
