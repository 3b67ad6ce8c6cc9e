#include "toolkit/Form.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "toolkit/Button.h"
#include "toolkit/ModalDriver.h"

namespace coil {
namespace {

/// The first enabled button below `parent`, in creation order, for which `pick` holds.
template <class Pick>
TButton* FindButton(const TWinControl& parent, Pick pick) {
  for (TControl* control : parent.Controls()) {
    if (auto* button = dynamic_cast<TButton*>(control)) {
      if (pick(*button) && button->AcceptsUserInput()) return button;
    } else if (auto* holder = dynamic_cast<TWinControl*>(control)) {
      if (TButton* found = FindButton(*holder, pick)) return found;
    }
  }
  return nullptr;
}

}  // namespace

void TForm::SetClientSize(int width, int height) {
  clientWidth_ = width;
  clientHeight_ = height;
  Changed();
}

void TForm::SetFont(TFont font) {
  font_ = std::move(font);
  Changed();
}

void TForm::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TForm::SetBorderStyle(TFormBorderStyle borderStyle) {
  borderStyle_ = borderStyle;
  Changed();
}

void TForm::SetBorderIcons(TBorderIcons borderIcons) {
  borderIcons_ = borderIcons;
  Changed();
}

void TForm::SetPosition(TFormPosition position) {
  position_ = position;
  Changed();
}

void TForm::SetPixelsPerInch(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch;
  Changed();
}

int TForm::ScaleToScreen(int designPixels, int screenPixelsPerInch) const {
  return ScalePixels(designPixels, screenPixelsPerInch, pixelsPerInch_);
}

TModalResult TForm::ShowModal() {
  TModalDriver* driver = CurrentModalDriver();
  if (!driver) throw std::logic_error("TForm::ShowModal: no modal driver to show the form");
  modalResult_ = mrNone;
  driver->Run(*this);
  if (modalResult_ == mrNone) {
    throw std::logic_error("TForm::ShowModal: the modal driver returned with the form open");
  }
  return modalResult_;
}

void TForm::UserClose() {
  modalResult_ = mrCancel;
}

void TForm::UserPressEnter() {
  if (TButton* button = FindButton(*this, [](const TButton& b) { return b.Default(); })) {
    button->UserClick();
  }
}

void TForm::UserPressEscape() {
  if (TButton* button = FindButton(*this, [](const TButton& b) { return b.Cancel(); })) {
    button->UserClick();
  }
}

}  // namespace coil
