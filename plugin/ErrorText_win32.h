// The text of the error that ends PluginExec, as the host reads it: zero-terminated UTF-16 in a
// fixed buffer of the module's, since reporting an error must not need memory that may have run
// out.
#pragma once

#include <string_view>

namespace coil {

/// Sets the text from the exception being handled; call it in a catch block. A registry error's
/// text goes as it is, unit for unit; another exception's what() is read as UTF-8. At most 1000
/// units are kept, never half a surrogate pair.
void SetErrorTextFromCurrentException() noexcept;

/// The text, valid until the next SetErrorTextFromCurrentException.
std::wstring_view ErrorText() noexcept;

}  // namespace coil
