// What a host sees of the plug-in by name: the module's file, the menu text that PluginName gives
// and the caption of the dialog that PluginExec shows. The module, the host program, the tools
// and the tests all take them from here. UTF-16, as the exports and Windows' wide calls take text.
#pragma once

namespace coil {

inline constexpr char16_t kPluginModuleFile[] = u"Coil.plg";
inline constexpr char16_t kPluginDisplayName[] = u"Coil";
inline constexpr char16_t kPluginDialogCaption[] = u"Coil Plug-in";

}  // namespace coil
