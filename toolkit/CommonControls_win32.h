// TCommonControlsScope: the common controls of version 6 for the windows made within the scope,
// from the manifest that this module carries as resource 2, since the host process may have no
// manifest that asks for them. Where the system has no version 6 (or the module no manifest),
// the windows get the system's default controls. TSubclassing: their functions that subclass a
// window.
#pragma once

#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

namespace coil {

class TCommonControlsScope {
 public:
  /// Activates the module's activation context, loads the common controls in it and registers
  /// their window classes. At the end of the scope all is undone in reverse order; the context
  /// itself is kept for the next scope.
  TCommonControlsScope();

 private:
  /// The module's activation context, active while this lives.
  class TActivation {
   public:
    TActivation();
    ~TActivation();
    TActivation(const TActivation&) = delete;
    TActivation& operator=(const TActivation&) = delete;

   private:
    ULONG_PTR cookie_ = 0;
    bool active_ = false;
  };
  /// comctl32 as the active context names it, loaded while this lives.
  class TLibrary {
   public:
    TLibrary();
    ~TLibrary();
    TLibrary(const TLibrary&) = delete;
    TLibrary& operator=(const TLibrary&) = delete;
    HMODULE Module() const { return module_; }

   private:
    HMODULE module_;
  };

  TActivation activation_;
  TLibrary library_;
};

/// comctl32's subclassing of a window, from the common controls that the first TCommonControlsScope
/// loaded, the version that the toolkit's windows are made of.
struct TSubclassing {
  decltype(&SetWindowSubclass) set;
  decltype(&DefSubclassProc) next;
  decltype(&RemoveWindowSubclass) remove;
};
/// Within a TCommonControlsScope; throws where the common controls have no subclassing.
const TSubclassing& Subclassing();

/// The module (DLL or program) that holds the toolkit's code and resources.
HMODULE ToolkitModule();

}  // namespace coil
