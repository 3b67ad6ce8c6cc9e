#include "toolkit/Button.h"

#include <gtest/gtest.h>

#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"

namespace coil {
namespace {

TEST(BitBtn, TheOKKindIsTheDefaultButtonThatClosesWithOK) {
  TForm form(nullptr);
  auto* ok = form.CreateComponent<TBitBtn>(&form);
  ok->SetKind(TBitBtnKind::bkOK);
  EXPECT_EQ(ok->Caption(), u"OK");
  EXPECT_TRUE(ok->Default());
  EXPECT_FALSE(ok->Cancel());
  EXPECT_EQ(ok->ModalResult(), mrOk);
  ok->UserClick();
  EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST(Button, AClickClosesTheFormAboveItsParentsWithItsResultIfItHasOne) {
  TForm form(nullptr);
  auto* group = form.CreateComponent<TGroupBox>(&form);
  auto* button = form.CreateComponent<TButton>(group);
  button->UserClick();
  EXPECT_EQ(form.ModalResult(), mrNone);
  button->SetModalResult(mrCancel);
  button->SetEnabled(false);
  button->UserClick();
  EXPECT_EQ(form.ModalResult(), mrNone);
  button->SetEnabled(true);
  button->UserClick();
  EXPECT_EQ(form.ModalResult(), mrCancel);
}

}  // namespace
}  // namespace coil
