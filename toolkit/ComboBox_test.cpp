#include "toolkit/ComboBox.h"

#include <gtest/gtest.h>

#include "toolkit/Form.h"

namespace coil {
namespace {

class ComboBox : public testing::Test {
 protected:
  void SetUp() override {
    box_->SetItems({u"a", u"b", u"c"});
    box_->OnChange = [this](TObject* sender) {
      EXPECT_EQ(sender, box_);
      ++events_;
    };
  }
  TForm form_{nullptr};
  TComboBox* box_ = form_.CreateComponent<TComboBox>(&form_);
  int events_ = 0;
};

TEST_F(ComboBox, AnIndexOutsideTheItemsLeavesNoSelectionAndTheProgramFiresNoEvent) {
  const struct {
    int set, expected;
  } cases[] = {{0, 0}, {2, 2}, {3, -1}, {1, 1}, {-1, -1}, {2, 2}, {-5, -1}, {100, -1}};
  for (const auto& c : cases) {
    box_->SetItemIndex(c.set);
    EXPECT_EQ(box_->ItemIndex(), c.expected) << c.set;
  }
  EXPECT_EQ(events_, 0);
}

TEST_F(ComboBox, AUserSelectionFiresWithTheNewIndexInPlace) {
  box_->OnChange = [this](TObject*) { events_ += 10 + box_->ItemIndex(); };
  box_->UserSelect(2);
  EXPECT_EQ(events_, 12);
  box_->UserSelect(7);
  EXPECT_EQ(box_->ItemIndex(), -1);
  EXPECT_EQ(events_, 21);
}

TEST_F(ComboBox, NewItemsClearTheSelection) {
  box_->SetItemIndex(1);
  box_->SetItems({u"x", u"y"});
  EXPECT_EQ(box_->ItemIndex(), -1);
  EXPECT_EQ(box_->Items(), (std::vector<std::u16string>{u"x", u"y"}));
}

TEST_F(ComboBox, ADisabledListTakesNoUserSelection) {
  box_->SetItemIndex(0);
  box_->SetEnabled(false);
  box_->UserSelect(1);
  EXPECT_EQ(box_->ItemIndex(), 0);
  EXPECT_EQ(events_, 0);
}

}  // namespace
}  // namespace coil
