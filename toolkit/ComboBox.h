// TComboBox: a drop-down list from which the user can only pick one of its items.
#pragma once

#include <string>
#include <vector>

#include "toolkit/Control.h"

namespace coil {

class TComboBox : public TWinControl {
 public:
  using TWinControl::TWinControl;

  const std::vector<std::u16string>& Items() const { return items_; }
  /// Replaces the items and leaves the list without a selection.
  void SetItems(std::vector<std::u16string> items);

  /// The selected item, -1 when none.
  int ItemIndex() const { return itemIndex_; }
  /// Selects item `index`; an index outside the items leaves no selection. OnChange does not fire.
  void SetItemIndex(int index);

  /// The height of one item of the open list, in pixels.
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int itemHeight);

  /// The user picked item `index` (outside the items: none), and OnChange fires. Ignored while the
  /// control does not accept user input.
  void UserSelect(int index);

  TNotifyEvent OnChange;

 private:
  int itemIndex_ = -1;
  std::vector<std::u16string> items_;
  int itemHeight_ = 16;
};

}  // namespace coil
