// A fixture for tests that change the module-wide CoilSettings or SizeCode: each test starts from
// the defaults and leaves the globals as it found them.
#pragma once

#include <gtest/gtest.h>

#include "coil/CoilSettings.h"

namespace coil {

class SettingsFixture : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = CoilSettings;
    savedSizeCode_ = SizeCode;
    CoilSettings = TCoilSettings{};
    SizeCode = 0;
  }
  void TearDown() override {
    CoilSettings = saved_;
    SizeCode = savedSizeCode_;
  }

 private:
  TCoilSettings saved_;
  std::int32_t savedSizeCode_ = 0;
};

}  // namespace coil
