#include "toolkit/CheckBox.h"

#include <gtest/gtest.h>

#include "toolkit/Form.h"

namespace coil {
namespace {

TEST(CheckBox, UserClicksToggle) {
  TForm form(nullptr);
  auto* box = form.CreateComponent<TCheckBox>(&form);
  box->UserClick();
  EXPECT_TRUE(box->Checked());
  box->UserClick();
  EXPECT_FALSE(box->Checked());
}

TEST(CheckBox, ADisabledBoxKeepsAndReportsItsStateAndIgnoresClicks) {
  TForm form(nullptr);
  auto* box = form.CreateComponent<TCheckBox>(&form);
  box->UserClick();
  box->SetEnabled(false);
  EXPECT_TRUE(box->Checked());
  box->UserClick();
  EXPECT_TRUE(box->Checked());
  box->SetChecked(false);  // the program still may
  EXPECT_FALSE(box->Checked());
  box->SetChecked(true);
  box->SetEnabled(true);
  EXPECT_TRUE(box->Checked());
}

}  // namespace
}  // namespace coil
