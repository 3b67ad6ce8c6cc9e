// TForm: a top-level window that holds controls and is shown modally. Its design properties tell
// a platform peer how to make the native window; its modal result ends a modal run.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/Control.h"
#include "toolkit/ModalResult.h"
#include "toolkit/PixelScale.h"

namespace coil {

/// A colour: 0x00BBGGRR, or a system colour as 0xFF000000 plus the system's colour index.
using TColor = std::uint32_t;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clBtnFace = 0xFF00000F;

struct TFont {
  std::u16string Name = u"Tahoma";
  int Height = -11;          // negative: the character height in pixels at design resolution
  std::uint8_t Charset = 1;  // the default character set
  TColor Color = clWindowText;
  bool operator==(const TFont&) const = default;
};

/// bsDialog: fixed size, with a caption and no minimize or maximize box.
enum class TFormBorderStyle { bsSizeable, bsDialog };
/// Which of the caption's boxes the form has; the close box comes with the system menu.
struct TBorderIcons {
  bool SystemMenu = true;
  bool Minimize = true;
  bool Maximize = true;
  bool operator==(const TBorderIcons&) const = default;
};
/// Where the form appears: at its design position, or centred over its owner's window.
enum class TFormPosition { poDesigned, poOwnerFormCenter };

/// A rectangle of the screen in pixels: from (left, top) up to, not including, (right, bottom).
struct TScreenRect {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Intersects(const TScreenRect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool Contains(const TScreenRect& other) const {
    return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
  }
  bool operator==(const TScreenRect&) const = default;
};

/// Follows a form's native window and every change of its controls' state: what a companion of
/// the form (a live preview beside it) keeps up by. None of its calls may throw.
class TFormObserver {
 public:
  virtual ~TFormObserver() = default;
  /// The form's window is on screen; `window` is its native handle.
  virtual void FormShown(TForm& form, void* window) noexcept = 0;
  /// The form's window is about to go.
  virtual void FormHiding(TForm& form) noexcept = 0;
  /// The form's window moves to `frame` (also while the user drags it), or the work area of its
  /// monitor changed.
  virtual void FormMoved(TForm& form, const TScreenRect& frame) noexcept = 0;
  /// A state of `control` on the form changed, by the program or by the user, before the
  /// control's event fires.
  virtual void ControlChanged(TControl& control) noexcept = 0;
};

class TForm : public TWinControl {
 public:
  /// `owner` is the component the form is made for; it may be a foreign one and is never
  /// dereferenced. The form has no parent.
  explicit TForm(TComponent* owner) : TWinControl(owner, nullptr) {}

  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientSize(int width, int height);
  const TFont& Font() const { return font_; }
  void SetFont(TFont font);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle borderStyle);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons borderIcons);
  TFormPosition Position() const { return position_; }
  void SetPosition(TFormPosition position);
  /// The resolution at which the form's sizes, positions and font were designed.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch);
  /// A design length in pixels of a screen of `screenPixelsPerInch`, rounded half away from zero.
  int ScaleToScreen(int designPixels, int screenPixelsPerInch) const;

  /// Shows the form through the current modal driver until it closes, and returns the result
  /// with which it closed. Throws std::logic_error when there is no modal driver.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modalResult_; }
  /// Any result but mrNone closes a modally shown form.
  void SetModalResult(TModalResult modalResult) { modalResult_ = modalResult; }

  /// The user closed the window by its close box, system menu or keyboard: it closes with
  /// mrCancel.
  void UserClose();
  /// The user pressed Enter: the enabled default button, if any, is clicked.
  void UserPressEnter();
  /// The user pressed Escape: the enabled cancel button, if any, is clicked.
  void UserPressEscape();

  /// The form's one observer (null: none); the form does not own it.
  TFormObserver* Observer() const { return observer_; }
  void SetObserver(TFormObserver* observer) { observer_ = observer; }

 private:
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  TFont font_;
  TColor color_ = clBtnFace;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_;
  TFormPosition position_ = TFormPosition::poDesigned;
  int pixelsPerInch_ = kDesignPixelsPerInch;
  TModalResult modalResult_ = mrNone;
  TFormObserver* observer_ = nullptr;
};

}  // namespace coil
