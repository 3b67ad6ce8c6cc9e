#include "toolkit/Control.h"

#include <algorithm>
#include <utility>

#include "toolkit/Form.h"

namespace coil {

TControl::TControl(TComponent* owner, TWinControl* parent) : TComponent(owner), parent_(parent) {
  if (parent_) parent_->controls_.push_back(this);
}

TForm* TControl::ParentForm() {
  TControl* top = this;
  while (top->parent_) top = top->parent_;
  return dynamic_cast<TForm*>(top);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed();
}

void TControl::SetCaption(std::u16string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Changed();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

bool TControl::AcceptsUserInput() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void TControl::Changed() {
  if (peer_) peer_->StateChanged(*this);
  if (TForm* form = ParentForm(); form && form->Observer()) form->Observer()->ControlChanged(*this);
}

std::vector<TWinControl*> TWinControl::TabOrderedControls() const {
  std::vector<TWinControl*> result;
  for (TControl* control : controls_) {
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) result.push_back(windowed);
  }
  std::stable_sort(result.begin(), result.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  return result;
}

}  // namespace coil
