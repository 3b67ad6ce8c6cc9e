#include "plugin/FloatingPointGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace coil {
namespace {

// The two states of hosts built on the toolkit: older ones unmask invalid-operation,
// divide-by-zero and overflow; newer ones mask everything. Bit 6 of the x87 control word always
// reads back as 1, so 0x1332 reads as 0x1372 and 0x033F as 0x037F.
struct HostState {
  TFloatingPointState set, readBack;
};
constexpr HostState kHostStates[] = {
    {{0x1332, 0x1900}, {0x1372, 0x1900}},
    {{0x033F, 0x1F80}, {0x037F, 0x1F80}},
    {{0x0F7F, 0xFF80}, {0x0F7F, 0xFF80}},  // round toward zero, flush to zero
};

class FloatingPointGuard : public testing::TestWithParam<HostState> {
 protected:
  void SetUp() override {
    original_ = ReadFloatingPointState();
    LoadFloatingPointState(GetParam().set);
  }
  void TearDown() override { LoadFloatingPointState(original_); }

 private:
  TFloatingPointState original_{};
};

volatile double zero = 0.0;

TEST_P(FloatingPointGuard, WorksMaskedAndRestoresTheHostStateExactly) {
  ASSERT_EQ(ReadFloatingPointState(), GetParam().readBack);
  {
    TFloatingPointGuard guard;
    EXPECT_EQ(ReadFloatingPointState(), kModuleFloatingPointState);
    volatile double quiet = zero / zero;  // would trap under the host's unmasked state
    EXPECT_NE(quiet, quiet);
  }
  EXPECT_EQ(ReadFloatingPointState(), GetParam().readBack);
}

TEST_P(FloatingPointGuard, RestoresOnTheErrorPath) {
  try {
    TFloatingPointGuard guard;
    volatile double inf = 1.0 / zero;
    (void)inf;
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  // The flags raised inside are gone with the module's state: MXCSR reads back as the host set it.
  EXPECT_EQ(ReadFloatingPointState(), GetParam().readBack);
}

INSTANTIATE_TEST_SUITE_P(HostStates, FloatingPointGuard, testing::ValuesIn(kHostStates),
                         [](const testing::TestParamInfo<HostState>& tested) {
                           return "cw" + std::to_string(tested.param.set.x87ControlWord) +
                                  "_mxcsr" + std::to_string(tested.param.set.mxcsr);
                         });

}  // namespace
}  // namespace coil
