// The x87 and SSE control instructions themselves: this mingw's fesetenv does not restore MXCSR
// and Wine's _controlfp loses bits on a save and restore.
#include "plugin/FloatingPointGuard.h"

namespace coil {

TFloatingPointState ReadFloatingPointState() {
  TFloatingPointState state{};
  asm volatile("fnstcw %0" : "=m"(state.x87ControlWord));
  asm volatile("stmxcsr %0" : "=m"(state.mxcsr));
  return state;
}

void LoadFloatingPointState(const TFloatingPointState& state) {
  // Flags left pending under a control word that unmasks them would trap at the host's next x87
  // instruction.
  asm volatile("fnclex");
  asm volatile("fldcw %0" : : "m"(state.x87ControlWord));
  asm volatile("ldmxcsr %0" : : "m"(state.mxcsr));
}

}  // namespace coil
