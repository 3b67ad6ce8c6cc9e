#include "testing/toolkit/ScriptedUser.h"

#include <stdexcept>

#include "toolkit/Form.h"

namespace coil {

void TScriptedUser::Run(TForm& form) {
  ++shows_;
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    if (form.ModalResult() != mrNone) {
      throw std::logic_error("TScriptedUser: the form closed before the script's last step");
    }
    steps_[i](form);
  }
  if (form.ModalResult() == mrNone) {
    throw std::logic_error("TScriptedUser: the script ended with the form still open");
  }
}

}  // namespace coil
