// TFloatingPointGuard: the host's floating-point control state is its own. Hosts run with their
// own x87 control word and MXCSR, some with invalid-operation, divide-by-zero and overflow traps
// unmasked, some with other rounding. The module works in the default state (every exception
// masked, round to nearest, no flush to zero) and hands the host's state back exactly.
#pragma once

#include <cstdint>

namespace coil {

struct TFloatingPointState {
  std::uint16_t x87ControlWord;
  std::uint32_t mxcsr;
  bool operator==(const TFloatingPointState&) const = default;
};

/// The current x87 control word and MXCSR, read with fnstcw and stmxcsr.
TFloatingPointState ReadFloatingPointState();
/// Clears the x87 exception flags (fnclex), then loads both words as given (fldcw, ldmxcsr).
void LoadFloatingPointState(const TFloatingPointState& state);

/// x87: all exceptions masked, 64-bit precision, round to nearest. SSE: all exceptions masked,
/// round to nearest, no flags.
inline constexpr TFloatingPointState kModuleFloatingPointState{0x037F, 0x1F80};

/// For its lifetime, the module's state; on destruction, on every path, pending flags cleared and
/// the state that was there before restored bit for bit.
class TFloatingPointGuard {
 public:
  TFloatingPointGuard() : saved_(ReadFloatingPointState()) {
    LoadFloatingPointState(kModuleFloatingPointState);
  }
  ~TFloatingPointGuard() { LoadFloatingPointState(saved_); }
  TFloatingPointGuard(const TFloatingPointGuard&) = delete;
  TFloatingPointGuard& operator=(const TFloatingPointGuard&) = delete;

 private:
  TFloatingPointState saved_;
};

}  // namespace coil
