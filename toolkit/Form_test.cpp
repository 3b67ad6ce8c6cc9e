#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/toolkit/ScriptedUser.h"
#include "toolkit/Button.h"
#include "toolkit/GroupBox.h"

namespace coil {
namespace {

TEST(Form, ShowModalReturnsTheResultTheUserClosedWithStartingOpenEachTime) {
  TForm form(nullptr);
  auto* ok = form.CreateComponent<TBitBtn>(&form);
  ok->SetKind(TBitBtnKind::bkOK);
  const auto shownOpen = [](TForm& f) { EXPECT_EQ(f.ModalResult(), mrNone); };

  TScriptedUser confirming({shownOpen, [&](TForm&) { ok->UserClick(); }});
  TModalDriverScope scope(&confirming);
  EXPECT_EQ(form.ShowModal(), mrOk);

  TScriptedUser closing({shownOpen, [](TForm& f) { f.UserClose(); }});
  TModalDriverScope inner(&closing);
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(confirming.Shows(), 1);
  EXPECT_EQ(closing.Shows(), 1);
}

TEST(Form, ShowModalWithoutADriverIsAnError) {
  TForm form(nullptr);
  TModalDriverScope none(nullptr);
  EXPECT_THROW(form.ShowModal(), std::logic_error);
}

TEST(Form, ADriverThatReturnsWithTheFormOpenIsAnError) {
  struct TQuitter : TModalDriver {
    void Run(TForm&) override {}
  } quitter;
  TForm form(nullptr);
  TModalDriverScope scope(&quitter);
  EXPECT_THROW(form.ShowModal(), std::logic_error);
}

TEST(Form, EnterClicksTheEnabledDefaultButtonAndEscapeTheCancelButton) {
  TForm form(nullptr);
  auto* group = form.CreateComponent<TGroupBox>(&form);
  auto* plain = form.CreateComponent<TButton>(&form);
  plain->SetModalResult(3);
  auto* cancel = form.CreateComponent<TButton>(group);
  cancel->SetModalResult(mrCancel);
  auto* ok = form.CreateComponent<TBitBtn>(&form);
  ok->SetKind(TBitBtnKind::bkOK);

  form.UserPressEscape();
  EXPECT_EQ(form.ModalResult(), mrNone) << "no cancel button yet";
  cancel->SetCancel(true);
  form.UserPressEscape();
  EXPECT_EQ(form.ModalResult(), mrCancel);

  form.SetModalResult(mrNone);
  ok->SetEnabled(false);
  form.UserPressEnter();
  EXPECT_EQ(form.ModalResult(), mrNone);
  ok->SetEnabled(true);
  form.UserPressEnter();
  EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST(Form, DesignLengthsScaleByTheScreenResolutionRoundingHalfAwayFromZero) {
  TForm form(nullptr);
  const struct {
    int design, screen, expected;
  } cases[] = {{340, 96, 340},  {75, 120, 94}, {-11, 120, -14}, {13, 144, 20},
               {-11, 144, -17}, {8, 72, 6},    {0, 192, 0},     {359, 192, 718}};
  for (const auto& c : cases) {
    EXPECT_EQ(form.ScaleToScreen(c.design, c.screen), c.expected) << c.design << " " << c.screen;
  }
}

}  // namespace
}  // namespace coil
