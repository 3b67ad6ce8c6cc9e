// TControl and TWinControl: what every control has (parent, bounds, caption, enabled state and an
// optional native peer) and what a control that holds other controls and takes the focus adds
// (its children and its tab order).
#pragma once

#include <string>
#include <vector>

#include "toolkit/Component.h"

namespace coil {

class TControl;
class TWinControl;
class TForm;

/// A native mirror of a control, attached by a platform backend.
class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  /// Called after any state of `control` changed, by the program or by a user action, and before
  /// the control's event fires, so that the native control shows the new state.
  virtual void StateChanged(TControl& control) = 0;
};

class TControl : public TComponent {
 public:
  /// `parent` is fixed for the control's lifetime; null only for a form.
  TControl(TComponent* owner, TWinControl* parent);

  TWinControl* Parent() const { return parent_; }
  /// The form at the top of the parent chain; null when the chain ends in something else.
  TForm* ParentForm();

  /// Position and size in pixels at the form's design resolution, relative to the parent's client
  /// area.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

  const std::u16string& Caption() const { return caption_; }
  void SetCaption(std::u16string caption);

  /// A disabled control keeps its state; it only stops taking user actions.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Whether user actions reach this control: it and every parent are enabled.
  bool AcceptsUserInput() const;

  TControlPeer* Peer() const { return peer_; }
  /// Attaches `peer` (null detaches); the control does not own it.
  void SetPeer(TControlPeer* peer) { peer_ = peer; }

 protected:
  /// Tells the peer, if any, and then the form's observer, if any, that the state changed.
  void Changed();

 private:
  TWinControl* parent_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::u16string caption_;
  bool enabled_ = true;
  TControlPeer* peer_ = nullptr;
};

class TWinControl : public TControl {
 public:
  using TControl::TControl;

  /// The controls whose parent this is, in creation order.
  const std::vector<TControl*>& Controls() const { return controls_; }
  /// The children that take the focus, ordered by TabOrder; creation order among equal ones.
  std::vector<TWinControl*> TabOrderedControls() const;

  /// Position in the parent's keyboard order, counted from 0.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder) { tabOrder_ = tabOrder; }

 private:
  friend class TControl;  // a control enters its parent's list when it is made
  std::vector<TControl*> controls_;
  int tabOrder_ = 0;
};

}  // namespace coil
