#include "toolkit/RadioButton.h"

#include <gtest/gtest.h>

#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"

namespace coil {
namespace {

TEST(RadioButton, CheckingOneUnchecksTheOthersOfTheSameParentOnly) {
  TForm form(nullptr);
  auto* a = form.CreateComponent<TRadioButton>(&form);
  auto* b = form.CreateComponent<TRadioButton>(&form);
  auto* box = form.CreateComponent<TCheckBox>(&form);
  auto* group = form.CreateComponent<TGroupBox>(&form);
  auto* other = form.CreateComponent<TRadioButton>(group);
  box->SetChecked(true);
  other->SetChecked(true);

  a->SetChecked(true);
  EXPECT_TRUE(a->Checked());
  b->UserClick();
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());
  EXPECT_TRUE(box->Checked());

  a->UserClick();
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
  a->UserClick();  // a click on the checked one keeps it checked
  EXPECT_TRUE(a->Checked());
  a->SetChecked(false);  // the program may leave the group without a choice
  EXPECT_FALSE(a->Checked());
  EXPECT_FALSE(b->Checked());
}

TEST(RadioButton, ADisabledButtonIgnoresClicks) {
  TForm form(nullptr);
  auto* a = form.CreateComponent<TRadioButton>(&form);
  auto* b = form.CreateComponent<TRadioButton>(&form);
  a->SetChecked(true);
  b->SetEnabled(false);
  b->UserClick();
  EXPECT_TRUE(a->Checked());
  EXPECT_FALSE(b->Checked());
}

}  // namespace
}  // namespace coil
