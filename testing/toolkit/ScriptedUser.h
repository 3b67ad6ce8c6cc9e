// TScriptedUser: a modal driver for tests that plays a user. Each time a form is shown it performs
// the script's steps in order, each through the controls' user entry points, the last of which
// must close the form.
#pragma once

#include <functional>
#include <vector>

#include "toolkit/ModalDriver.h"

namespace coil {

class TScriptedUser : public TModalDriver {
 public:
  /// One user action on the shown form, or a look at it.
  using TStep = std::function<void(TForm& form)>;

  explicit TScriptedUser(std::vector<TStep> steps) : steps_(std::move(steps)) {}

  /// Performs the steps; throws std::logic_error when the form closes before the last step or is
  /// still open after it.
  void Run(TForm& form) override;

  /// How many times a form was shown.
  int Shows() const { return shows_; }

 private:
  std::vector<TStep> steps_;
  int shows_ = 0;
};

}  // namespace coil
