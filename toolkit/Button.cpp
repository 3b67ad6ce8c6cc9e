#include "toolkit/Button.h"

#include "toolkit/Form.h"

namespace coil {

void TButton::SetModalResult(TModalResult modalResult) {
  modalResult_ = modalResult;
}

void TButton::SetDefault(bool isDefault) {
  if (isDefault == default_) return;
  default_ = isDefault;
  Changed();
}

void TButton::SetCancel(bool cancel) {
  cancel_ = cancel;
}

void TButton::UserClick() {
  if (!AcceptsUserInput() || modalResult_ == mrNone) return;
  if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  if (kind == TBitBtnKind::bkOK) {
    SetCaption(u"OK");
    SetDefault(true);
    SetModalResult(mrOk);
  }
  Changed();
}

}  // namespace coil
