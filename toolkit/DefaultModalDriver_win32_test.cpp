// The Windows modal run of a small form: what the user does reaches the controls exactly once,
// the program's changes show in the windows, and every way out (OK, the close box, WM_QUIT, an
// exception) leaves no window behind and the owner enabled and active.
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "testing/toolkit/WindowsUser_win32.h"
#include "toolkit/Button.h"
#include "toolkit/CheckBox.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Form.h"
#include "toolkit/Locale.h"
#include "toolkit/Platform_win32.h"
#include "toolkit/TrackBar.h"

namespace coil {
namespace {

constexpr wchar_t kCaption[] = L"Modal Test";

class DefaultModalDriverOnDisplay : public testing::Test {
 protected:
  DefaultModalDriverOnDisplay() {
    form_.SetCaption(u"Modal Test");
    form_.SetClientSize(200, 120);
    form_.SetBorderStyle(TFormBorderStyle::bsDialog);
    form_.SetPosition(TFormPosition::poOwnerFormCenter);
    track_->SetBounds(8, 8, 150, 22);
    track_->SetTabOrder(0);
    list_->SetBounds(8, 36, 100, 21);
    list_->SetItems({u"a", u"b", u"c"});
    list_->SetItemIndex(0);
    list_->SetTabOrder(1);
    box_->SetBounds(8, 64, 100, 17);
    box_->SetCaption(u"box");
    box_->SetTabOrder(2);
    ok_->SetBounds(8, 88, 75, 25);
    ok_->SetKind(TBitBtnKind::bkOK);
    ok_->SetTabOrder(3);
  }

  /// Shows the form while `user` works it.
  TModalResult ShowModal(TWindowsUser::TActions user) {
    const TWindowsUser windowsUser(kCaption, std::move(user));
    return form_.ShowModal();
  }

  /// Whether the owner and the thread's other window are back as they were before the run.
  void ExpectOwnerRestored() const {
    EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
    EXPECT_TRUE(IsWindowEnabled(other_.Handle()));
    EXPECT_EQ(GetActiveWindow(), owner_.Handle());
  }

  const TPlatformScope platform_{Win32Platform()};
  TOwnerWindow other_{{650, 100, 850, 300}};  // another window of the host, made first
  TOwnerWindow owner_{{100, 100, 600, 500}};  // and the active one
  TForm form_{nullptr};
  TTrackBar* track_ = form_.CreateComponent<TTrackBar>(&form_);
  TComboBox* list_ = form_.CreateComponent<TComboBox>(&form_);
  TCheckBox* box_ = form_.CreateComponent<TCheckBox>(&form_);
  TBitBtn* ok_ = form_.CreateComponent<TBitBtn>(&form_);
};

TEST(Win32Platform, GivesTheModalLoopAndTheSeparatorOfTheUsersSettings) {
  const TPlatformScope platform(Win32Platform());
  EXPECT_EQ(CurrentModalDriver(), &Win32ModalDriver());
  // The separator that the user's regional settings hold, read where they are stored.
  wchar_t stored[8] = L".";
  DWORD size = sizeof stored;
  RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ,
               nullptr, stored, &size);
  EXPECT_EQ(DecimalSeparator(), static_cast<char16_t>(stored[0]));
}

TEST_F(DefaultModalDriverOnDisplay, EachUserActionReachesItsControlOnce) {
  int trackChanges = 0;
  int listChanges = 0;
  // A change by the program shows in the window and fires nothing.
  track_->OnChange = [&](TObject*) {
    ++trackChanges;
    list_->SetItemIndex(track_->Position());
  };
  list_->OnChange = [&](TObject*) { ++listChanges; };

  const HWND owner = owner_.Handle();
  const HWND other = other_.Handle();
  EXPECT_EQ(ShowModal([owner, other](HWND dialog) {
              // Only the dialog takes input while it is open.
              EXPECT_FALSE(IsWindowEnabled(owner));
              EXPECT_FALSE(IsWindowEnabled(other));
              const HWND track = Child(dialog, TRACKBAR_CLASSW);
              const HWND list = Child(dialog, L"ComboBox");
              const HWND box = Child(dialog, L"Button", 0);
              PressKey(track, VK_RIGHT);
              EXPECT_EQ(SendTo(track, TBM_GETPOS), 1);
              EXPECT_EQ(SendTo(list, CB_GETCURSEL), 1);
              PressKey(list, VK_DOWN);
              EXPECT_EQ(SendTo(list, CB_GETCURSEL), 2);
              SendTo(box, BM_CLICK);
              EXPECT_EQ(SendTo(box, BM_GETCHECK), BST_CHECKED);
              PostKey(dialog, VK_RETURN);
            }),
            mrOk);
  EXPECT_EQ(track_->Position(), 1);
  EXPECT_EQ(trackChanges, 2);  // the step and the end of the move: every user move counts
  EXPECT_EQ(list_->ItemIndex(), 2);
  EXPECT_EQ(listChanges, 1);
  EXPECT_TRUE(box_->Checked());
  ExpectOwnerRestored();
}

class DefaultModalDriverCloseOnDisplay : public DefaultModalDriverOnDisplay,
                                         public testing::WithParamInterface<TCloseWay> {};

TEST_P(DefaultModalDriverCloseOnDisplay, EscapeDoesNothingAndClosingCancels) {
  EXPECT_EQ(ShowModal([](HWND dialog) {
              const HWND track = Child(dialog, TRACKBAR_CLASSW);
              PostKey(dialog, VK_ESCAPE);
              // Through the same queue after the Escape: once the track bar moved, the Escape
              // has been handled.
              PostKey(track, VK_RIGHT);
              EXPECT_TRUE(WaitFor([&] { return SendTo(track, TBM_GETPOS) == 1; }));
              EXPECT_TRUE(IsWindowVisible(dialog));
              GetParam().close(dialog);
            }),
            mrCancel);
  ExpectOwnerRestored();
}

INSTANTIATE_TEST_SUITE_P(Ways, DefaultModalDriverCloseOnDisplay, testing::ValuesIn(kCloseWays),
                         [](const testing::TestParamInfo<TCloseWay>& tested) {
                           return std::string(tested.param.name);
                         });

TEST_F(DefaultModalDriverOnDisplay, AnExceptionFromAHandlerEndsTheRunAndPassesOn) {
  HANDLE contextBefore = nullptr;
  GetCurrentActCtx(&contextBefore);
  track_->OnChange = [](TObject*) { throw std::runtime_error("the handler failed"); };
  HWND shown = nullptr;
  try {
    const TWindowsUser user(kCaption, [&shown](HWND dialog) {
      shown = dialog;
      // The key's release finds the window gone.
      SendMessageW(Child(dialog, TRACKBAR_CLASSW), WM_KEYDOWN, VK_RIGHT, 0);
    });
    form_.ShowModal();
    ADD_FAILURE() << "ShowModal returned";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "the handler failed");
  }
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(IsWindow(shown));
  ExpectOwnerRestored();
  HANDLE contextAfter = nullptr;
  GetCurrentActCtx(&contextAfter);
  EXPECT_EQ(contextAfter, contextBefore);  // the module's context is no longer active
  ReleaseActCtx(contextAfter);
  ReleaseActCtx(contextBefore);
}

TEST_F(DefaultModalDriverOnDisplay, AQuitMessageCancelsAndStaysForTheCallersLoop) {
  const DWORD thread = GetCurrentThreadId();
  EXPECT_EQ(ShowModal([thread](HWND) { PostThreadMessageW(thread, WM_QUIT, 7, 0); }), mrCancel);
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u);
  ExpectOwnerRestored();
}

}  // namespace
}  // namespace coil
