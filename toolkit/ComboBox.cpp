#include "toolkit/ComboBox.h"

#include <utility>

namespace coil {

void TComboBox::SetItems(std::vector<std::u16string> items) {
  items_ = std::move(items);
  itemIndex_ = -1;
  Changed();
}

void TComboBox::SetItemIndex(int index) {
  const int selected = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1;
  if (selected == itemIndex_) return;
  itemIndex_ = selected;
  Changed();
}

void TComboBox::SetItemHeight(int itemHeight) {
  if (itemHeight == itemHeight_) return;
  itemHeight_ = itemHeight;
  Changed();
}

void TComboBox::UserSelect(int index) {
  if (!AcceptsUserInput()) return;
  SetItemIndex(index);
  if (OnChange) OnChange(this);
}

}  // namespace coil
