// TButton and TBitBtn: push buttons. A button with a modal result closes its form with that result
// when clicked; the form's default button answers Enter, its cancel button Escape.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/ModalResult.h"

namespace coil {

class TButton : public TWinControl {
 public:
  using TWinControl::TWinControl;

  /// The result with which a click closes the form; mrNone closes nothing.
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult modalResult);
  /// Whether Enter on the form clicks this button.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  /// Whether Escape on the form clicks this button.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel);

  /// The user clicked the button: its form closes with its modal result, if it has one. Ignored
  /// while the button does not accept user input.
  void UserClick();

 private:
  TModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

/// What a bitmap button stands for, which decides its caption, glyph and behaviour.
enum class TBitBtnKind { bkCustom, bkOK };

/// A push button with a glyph; the glyph of a kind is drawn by the platform's peer.
class TBitBtn : public TButton {
 public:
  using TButton::TButton;

  TBitBtnKind Kind() const { return kind_; }
  /// bkOK makes the button the default one, with the caption "OK" and the result mrOk.
  void SetKind(TBitBtnKind kind);

 private:
  TBitBtnKind kind_ = TBitBtnKind::bkCustom;
};

}  // namespace coil
