#include "toolkit/ModalDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "toolkit/Form.h"
#include "toolkit/ScriptedUser.h"

namespace coil {
namespace {

TEST(ModalDriver, ScopesReplaceTheDriverAndRestoreTheOuterOne) {
  TScriptedUser outer({}), inner({});
  TModalDriver* const platform = DefaultModalDriver();
  EXPECT_EQ(CurrentModalDriver(), platform);
  {
    TModalDriverScope a(&outer);
    EXPECT_EQ(CurrentModalDriver(), &outer);
    {
      TModalDriverScope b(&inner);
      EXPECT_EQ(CurrentModalDriver(), &inner);
      TModalDriverScope c(nullptr);
      EXPECT_EQ(CurrentModalDriver(), nullptr);
    }
    EXPECT_EQ(CurrentModalDriver(), &outer);
  }
  EXPECT_EQ(CurrentModalDriver(), platform);
}

TEST(ScriptedUser, AScriptMustCloseTheFormWithItsLastStep) {
  TForm form(nullptr);
  int laterSteps = 0;
  TScriptedUser early({[](TForm& f) { f.UserClose(); }, [&](TForm&) { ++laterSteps; }});
  EXPECT_THROW(early.Run(form), std::logic_error);
  EXPECT_EQ(laterSteps, 0);

  form.SetModalResult(mrNone);
  TScriptedUser open({[&](TForm&) { ++laterSteps; }});
  EXPECT_THROW(open.Run(form), std::logic_error);
  EXPECT_EQ(laterSteps, 1);
}

}  // namespace
}  // namespace coil
