// The one window procedure: what reaches the object behind a window and what the default
// procedure answers, letting go, a failure, the default of a dialog, and a common control
// subclassed for an object until the subclass or the window ends.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

#include "toolkit/CommonControls_win32.h"
#include "toolkit/Handles_win32.h"
#include "toolkit/WindowClass_win32.h"
#include "toolkit/WindowProcedure_win32.h"

namespace coil {
namespace {

constexpr UINT kAnswered = WM_APP;      // the object answers 42
constexpr UINT kThrowing = WM_APP + 1;  // the object throws

/// An object that records the messages that it is handed and its failures.
template <TDefaultProcedure kDefault>
class TRecorder : public TWindowProcedure<TRecorder<kDefault>, kDefault> {
  using TBase = TWindowProcedure<TRecorder<kDefault>, kDefault>;

 public:
  using TBase::LetGo;
  using TBase::Subclass;
  using TBase::Unsubclass;

  std::optional<LRESULT> Handle(UINT message, WPARAM, LPARAM) {
    handed.push_back(message);
    if (message == kThrowing) throw std::runtime_error("the object failed");
    if (message == kAnswered) return 42;
    return std::nullopt;
  }
  void Failed(HWND, std::exception_ptr) noexcept { ++failures; }

  bool WasHanded(UINT message) const {
    return std::find(handed.begin(), handed.end(), message) != handed.end();
  }

  std::vector<UINT> handed;
  int failures = 0;
};

using TWindowRecorder = TRecorder<TDefaultProcedure::Window>;
using TDialogRecorder = TRecorder<TDefaultProcedure::Dialog>;

/// The window class `name` of the recorders of kind `T`.
template <class T>
WNDCLASSEXW RecorderClass(const wchar_t* name, int extraBytes = 0) {
  WNDCLASSEXW description = {};
  description.lpfnWndProc = &T::Procedure;
  description.cbWndExtra = extraBytes;
  description.lpszClassName = name;
  return description;
}

/// A hidden window of class `className` captioned "abc", made for `object` (null: for none).
TWindow MakeWindow(const wchar_t* className, void* object = nullptr) {
  return TWindow(CreateWindowExW(0, className, L"abc", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                 nullptr, ToolkitModule(), object));
}

LRESULT Send(const TWindow& window, UINT message, WPARAM wParam = 0) {
  return SendMessageW(window.get(), message, wParam, 0);
}

TEST(WindowProcedureOnDisplay, TheObjectAnswersFromTheWindowsCreationUntilItLetsGo) {
  const TWindowClass windowClass(RecorderClass<TWindowRecorder>(L"CoilRecorder"));
  TWindowRecorder object;
  const TWindow window = MakeWindow(L"CoilRecorder", &object);
  ASSERT_TRUE(window);
  ASSERT_FALSE(object.handed.empty());
  EXPECT_EQ(object.handed.front(), WM_NCCREATE);
  EXPECT_EQ(Send(window, kAnswered), 42);
  EXPECT_EQ(Send(window, WM_GETTEXTLENGTH), 3);  // the default's answer
  EXPECT_TRUE(object.WasHanded(WM_GETTEXTLENGTH));

  object.LetGo(window.get());
  object.handed.clear();
  EXPECT_EQ(Send(window, kAnswered), 0);
  EXPECT_TRUE(object.handed.empty());
}

TEST(WindowProcedureOnDisplay, AFailureEndsAtTheWindowAndLeavesItToTheDefault) {
  const TWindowClass windowClass(RecorderClass<TWindowRecorder>(L"CoilRecorder"));
  TWindowRecorder object;
  const TWindow window = MakeWindow(L"CoilRecorder", &object);
  ASSERT_TRUE(window);
  EXPECT_EQ(Send(window, kThrowing), 0);
  EXPECT_EQ(object.failures, 1);
  object.handed.clear();
  EXPECT_EQ(Send(window, kAnswered), 0);
  EXPECT_EQ(Send(window, WM_GETTEXTLENGTH), 3);
  EXPECT_TRUE(object.handed.empty());
  EXPECT_EQ(object.failures, 1);
}

TEST(WindowProcedureOnDisplay, ADialogsDefaultGivesWhatADialogHas) {
  const TWindowClass windowClass(
      RecorderClass<TDialogRecorder>(L"CoilDialogRecorder", DLGWINDOWEXTRA));
  TDialogRecorder object;
  const TWindow window = MakeWindow(L"CoilDialogRecorder", &object);
  ASSERT_TRUE(window);
  Send(window, DM_SETDEFID, 7);
  EXPECT_EQ(Send(window, DM_GETDEFID), MAKELRESULT(7, DC_HASDEFID));
  EXPECT_EQ(Send(window, kAnswered), 42);
}

TEST(WindowProcedureOnDisplay, ASubclassedControlTakesTheObjectsAnswersWhileTheSubclassLasts) {
  const TCommonControlsScope commonControls;
  TWindowRecorder object;
  const TWindow button = MakeWindow(WC_BUTTONW);
  ASSERT_TRUE(button);
  object.Subclass(button.get());
  EXPECT_EQ(Send(button, kAnswered), 42);
  EXPECT_EQ(Send(button, WM_GETTEXTLENGTH), 3);  // the button's own answer
  EXPECT_TRUE(object.WasHanded(WM_GETTEXTLENGTH));

  object.Unsubclass(button.get());
  object.handed.clear();
  EXPECT_EQ(Send(button, kAnswered), 0);
  EXPECT_TRUE(object.handed.empty());

  // A failure ends the subclass; so does the window's end, before its last message.
  TWindowRecorder failing, ending;
  TWindow other = MakeWindow(WC_BUTTONW);
  failing.Subclass(button.get());
  ending.Subclass(other.get());
  EXPECT_EQ(Send(button, kThrowing), 0);
  EXPECT_EQ(failing.failures, 1);
  failing.handed.clear();
  EXPECT_EQ(Send(button, kAnswered), 0);
  EXPECT_TRUE(failing.handed.empty());
  other.reset();
  EXPECT_TRUE(ending.WasHanded(WM_DESTROY));
  EXPECT_FALSE(ending.WasHanded(WM_NCDESTROY));
}

}  // namespace
}  // namespace coil
