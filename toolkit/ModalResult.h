// The result with which a modal form closes.
#pragma once

namespace coil {

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;  // still open
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

}  // namespace coil
