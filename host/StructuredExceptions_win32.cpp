// An x86 exception registration on the thread's handler chain (fs:[0]) whose handler copies the
// record, has the system unwind the frames above it, and jumps back to the call site: what a
// compiler's __except does.
#include "host/StructuredExceptions_win32.h"

namespace coil {
namespace {

struct TCatchFrame {
  EXCEPTION_REGISTRATION_RECORD registration;  // first: the handler's establisher frame is this
  void* jump[5];                               // __builtin_setjmp's buffer
  EXCEPTION_RECORD* caught;
};

// The thread information block, which fs addresses on x86; it holds the handler chain's head.
NT_TIB* ThreadInformation() {
  NT_TIB* tib;
  asm("movl %%fs:0x18, %0" : "=r"(tib));
  return tib;
}

EXCEPTION_DISPOSITION NTAPI CatchHandler(EXCEPTION_RECORD* record, void* establisher, CONTEXT*,
                                         void*) {
  if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
    return ExceptionContinueSearch;
  }
  auto* frame = static_cast<TCatchFrame*>(establisher);
  *frame->caught = *record;
  RtlUnwind(establisher, nullptr, record, nullptr);  // leaves this frame at the chain's head
  __builtin_longjmp(frame->jump, 1);
}

}  // namespace

bool CallCatchingStructuredExceptions(void (*function)(void*), void* context,
                                      EXCEPTION_RECORD& caught) {
  TCatchFrame frame{};
  frame.caught = &caught;
  frame.registration.Handler = CatchHandler;
  frame.registration.Next = ThreadInformation()->ExceptionList;
  if (__builtin_setjmp(frame.jump) == 0) {
    ThreadInformation()->ExceptionList = &frame.registration;
    function(context);
    ThreadInformation()->ExceptionList = frame.registration.Next;
    return true;
  }
  ThreadInformation()->ExceptionList = frame.registration.Next;
  return false;
}

}  // namespace coil
