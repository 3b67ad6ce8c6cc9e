#include "toolkit/ModalDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/toolkit/ScriptedUser.h"
#include "toolkit/Form.h"
#include "toolkit/Locale.h"
#include "toolkit/Platform.h"

namespace coil {
namespace {

/// A platform of the test's own, with a modal loop and a separator that no scope gives.
class TTestPlatform final : public TPlatform {
 public:
  TModalDriver* ModalDriver() override { return &loop; }
  char16_t DecimalSeparator() override { return u'\u066B'; }
  TScriptedUser loop{{}};
};

TEST(Platform, GivesTheDriverAndTheSeparatorWhileItIsInstalled) {
  EXPECT_EQ(CurrentPlatform(), nullptr);
  EXPECT_EQ(CurrentModalDriver(), nullptr);
  EXPECT_EQ(DecimalSeparator(), u'.');
  {
    TTestPlatform platform;
    const TPlatformScope installed(platform);
    EXPECT_EQ(CurrentPlatform(), &platform);
    EXPECT_EQ(CurrentModalDriver(), &platform.loop);
    EXPECT_EQ(DecimalSeparator(), u'\u066B');
    TTestPlatform inner;
    const TPlatformScope innerInstalled(inner);
    EXPECT_EQ(CurrentModalDriver(), &inner.loop);
  }
  EXPECT_EQ(CurrentPlatform(), nullptr);
  EXPECT_EQ(CurrentModalDriver(), nullptr);
}

TEST(ModalDriver, ScopesReplaceTheDriverAndRestoreTheOuterOne) {
  TScriptedUser outer({}), inner({});
  TTestPlatform platformOwn;
  const TPlatformScope installed(platformOwn);
  TModalDriver* const platform = &platformOwn.loop;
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
