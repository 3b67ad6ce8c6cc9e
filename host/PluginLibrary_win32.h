// TPluginLibrary: a plug-in module loaded by path and called over its exports, exactly as the
// host editor calls it: PluginName for the menu text, PluginExec with a component and a record.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "sculpt/uSculptedPrim.h"

namespace coil {

/// The functions that a plug-in module exports by name, in the sorted order of its export
/// directory.
inline const std::vector<std::wstring> kPluginExports = {L"PluginExec", L"PluginName"};

/// How one PluginExec call ended.
struct TExecOutcome {
  bool confirmed = false;   // the low byte of the result, when it returned
  bool raised = false;      // a structured exception left it instead
  DWORD exceptionCode = 0;  // then: its code,
  bool continuable = true;  // whether it could be continued,
  std::wstring errorText;   // and for Coil's own error exception, its text
};

class TPluginLibrary {
 public:
  /// Loads the module at `path`; throws std::runtime_error when it or an export is missing.
  explicit TPluginLibrary(const std::wstring& path);
  ~TPluginLibrary();
  TPluginLibrary(const TPluginLibrary&) = delete;
  TPluginLibrary& operator=(const TPluginLibrary&) = delete;

  HMODULE Module() const { return module_; }
  /// PluginName's result: the module's own constant text.
  const wchar_t* Name() const;
  /// Calls PluginExec on `record` with `owner` as the host's component, catching a structured
  /// exception that leaves it.
  TExecOutcome Exec(void* owner, TSPCtrlState& record) const;

 private:
  using TPluginName = const wchar_t*(__stdcall*)();
  using TPluginExec = DWORD(__stdcall*)(void* owner, TSPCtrlState* record);

  HMODULE module_;
  TPluginName name_;
  TPluginExec exec_;
};

/// The folder of the running program, with a trailing backslash.
std::wstring ProgramFolder();

}  // namespace coil
