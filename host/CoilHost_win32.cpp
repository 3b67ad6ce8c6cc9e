// CoilHost: a small host editor for trying the plug-in. It loads a plug-in module by path, lists
// it in its "Plug-ins" menu under the module's PluginName, runs PluginExec on its own sculpt
// record and, after OK, draws the grid it received (and writes it to a file with --save).
//
//   CoilHost.exe [--plugin PATH] [--exec] [--save FILE] [--close-after MS] [--quit]
//
// --exec runs the plug-in once at start; --close-after closes the plug-in's dialog by its close
// box after MS milliseconds, and --quit ends the host once the first run is over (for scripted
// screenshots).
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "coil/CoilSettings.h"
#include "formats/GridFile.h"
#include "host/PluginLibrary_win32.h"
#include "sculpt/PluginNames.h"
#include "sculpt/uSculptedPrim.h"
#include "text/WideText_win32.h"
#include "toolkit/Handles_win32.h"
#include "toolkit/WindowProcedure_win32.h"

namespace {

using coil::TSPCtrlState;

constexpr UINT kRunPluginCommand = 100;
constexpr UINT_PTR kCloseDialogTimer = 1;
constexpr UINT kRunAtStart = WM_APP + 1;

// The host, and the object behind its main window.
struct THost : coil::TWindowProcedure<THost> {
  std::unique_ptr<coil::TPluginLibrary> plugin;
  std::unique_ptr<TSPCtrlState> record = std::make_unique<TSPCtrlState>();
  bool hasGrid = false;
  std::wstring saveFile;
  UINT closeAfterMs = 0;
  bool quitAfterRun = false;
  HWND window = nullptr;       // the main window, once made
  std::exception_ptr failure;  // what ended the host

  /// The main window's answer to a message, or nothing for the default.
  std::optional<LRESULT> Handle(UINT message, WPARAM wParam, LPARAM lParam);
  /// Ends the host, which reports `error`.
  void Failed(HWND, std::exception_ptr error) noexcept {
    failure = error;
    PostQuitMessage(1);
  }
};

THost host;

// Writes the used block of CP as a grid file.
bool SaveGrid(const std::wstring& file) {
  const std::string bytes =
      coil::FormatGrid(host.record->CP, coil::GridSizeForCode(host.record->AR));
  FILE* out = _wfopen(file.c_str(), L"wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

void RunPlugin(HWND window) {
  if (host.closeAfterMs != 0) SetTimer(window, kCloseDialogTimer, host.closeAfterMs, nullptr);
  // The host's component would go first; this host has none to lend.
  const coil::TExecOutcome outcome = host.plugin->Exec(nullptr, *host.record);
  KillTimer(window, kCloseDialogTimer);
  if (outcome.raised) {
    const std::wstring text =
        outcome.errorText.empty() ? L"The plug-in failed." : outcome.errorText;
    MessageBoxW(window, text.c_str(), L"Coil Host", MB_OK | MB_ICONERROR);
  } else if (outcome.confirmed) {
    host.hasGrid = true;
    if (!host.saveFile.empty() && !SaveGrid(host.saveFile)) {
      MessageBoxW(window, L"Cannot write the grid file.", L"Coil Host", MB_OK | MB_ICONERROR);
    }
    InvalidateRect(window, nullptr, TRUE);
  }
  if (host.quitAfterRun) PostMessageW(window, WM_CLOSE, 0, 0);
}

// Closes the plug-in's dialog as the user would, by its close box.
void CloseDialog() {
  if (HWND dialog = FindWindowW(nullptr, coil::WideText(coil::kPluginDialogCaption))) {
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

// The grid as a wireframe in a three-quarter view.
void PaintGrid(HDC dc, const RECT& client) {
  const coil::TGridSize g = coil::GridSizeForCode(host.record->AR);
  const double scale = 0.3 * std::min(client.right, client.bottom);
  const double cx = client.right / 2.0, cy = client.bottom / 2.0;
  auto project = [&](const float* p) {
    const double sx = (p[0] - p[1]) * 0.7071;
    const double sy = -p[2] * 0.8 + (p[0] + p[1]) * 0.7071 * 0.35;
    return POINT{static_cast<LONG>(cx + scale * sx), static_cast<LONG>(cy + scale * sy)};
  };
  const coil::TGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, RGB(40, 90, 160)));
  const coil::TSelection selected = coil::Selected(dc, pen.get());
  for (int v = 0; v < g.RowCount; ++v) {
    for (int u = 0; u < g.ProfilePoints; ++u) {
      const POINT p = project(host.record->CP[u][v]);
      if (u + 1 < g.ProfilePoints) {
        const POINT q = project(host.record->CP[u + 1][v]);
        MoveToEx(dc, p.x, p.y, nullptr);
        LineTo(dc, q.x, q.y);
      }
      if (v + 1 < g.RowCount) {
        const POINT q = project(host.record->CP[u][v + 1]);
        MoveToEx(dc, p.x, p.y, nullptr);
        LineTo(dc, q.x, q.y);
      }
    }
  }
}

std::optional<LRESULT> THost::Handle(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kRunPluginCommand) RunPlugin(window);
      return 0;
    case kRunAtStart: RunPlugin(window); return 0;
    case WM_TIMER:
      if (wParam == kCloseDialogTimer) {
        KillTimer(window, kCloseDialogTimer);
        CloseDialog();
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      if (hasGrid) {
        PaintGrid(dc, client);
      } else {
        const wchar_t* hint = L"Pick the plug-in from the Plug-ins menu.";
        TextOutW(dc, 16, 16, hint, static_cast<int>(wcslen(hint)));
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return std::nullopt;
  }
}

HMENU BuildMenu(const wchar_t* pluginName) {
  HMENU plugins = CreatePopupMenu();
  AppendMenuW(plugins, MF_STRING, kRunPluginCommand, pluginName);
  HMENU bar = CreateMenu();
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(plugins), L"&Plug-ins");
  return bar;
}

// Shows what ended the host.
void ShowFailure(const std::exception_ptr& failure) {
  std::string text = "The host failed.";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    text = text + ' ' + error.what();
  } catch (...) {
  }
  MessageBoxA(nullptr, text.c_str(), "Coil Host", MB_OK | MB_ICONERROR);
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring pluginPath = coil::ProgramFolder() + coil::WideText(coil::kPluginModuleFile);
  bool runAtStart = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == L"--plugin" && hasValue) {
      pluginPath = argv[++i];
    } else if (arg == L"--exec") {
      runAtStart = true;
    } else if (arg == L"--save" && hasValue) {
      host.saveFile = argv[++i];
    } else if (arg == L"--close-after" && hasValue) {
      host.closeAfterMs = static_cast<UINT>(_wtoi(argv[++i]));
    } else if (arg == L"--quit") {
      host.quitAfterRun = true;
    } else {
      MessageBoxW(nullptr, (L"Unknown option: " + arg).c_str(), L"Coil Host", MB_OK);
      return 2;
    }
  }
  LocalFree(argv);

  try {
    host.plugin = std::make_unique<coil::TPluginLibrary>(pluginPath);
  } catch (const std::exception&) {
    MessageBoxW(nullptr, (L"Cannot load the plug-in " + pluginPath).c_str(), L"Coil Host",
                MB_OK | MB_ICONERROR);
    return 1;
  }

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &THost::Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"CoilHostWindow";
  RegisterClassW(&windowClass);
  const HWND window =
      CreateWindowExW(0, windowClass.lpszClassName, L"Coil Host", WS_OVERLAPPEDWINDOW, 40, 40, 720,
                      560, nullptr, BuildMenu(host.plugin->Name()), instance, &host);
  host.window = window;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  // The plug-in takes its owner from the active window of the calling thread.
  SetForegroundWindow(window);
  SetActiveWindow(window);
  if (runAtStart) PostMessageW(window, kRunAtStart, 0, 0);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  host.plugin.reset();
  if (host.failure) {
    ShowFailure(host.failure);
    return 1;
  }
  return 0;
}
