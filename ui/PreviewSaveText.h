// What the preview's Save says on the screen: the types that the Save dialog lists, one for each
// output that it offers, and the texts of its message boxes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace coil {

/// The caption of the message boxes of a save.
inline constexpr std::u16string_view kSaveCaption = u"Save";

/// The Save dialog's types in SaveOutputs' order, in the form of its filter: each a title with its
/// pattern ("Sculpt map (*.png)") and the pattern ("*.png"), each text ended by a zero, and one
/// more zero after the last.
std::u16string SaveFilter();
/// The position of output `row` in SaveFilter, from 1; 1 for an output that it does not list.
std::size_t FilterIndexOf(std::size_t row);
/// The output at position `index` of SaveFilter, from 1; the first one for a position outside it.
std::size_t OutputAtFilterIndex(std::size_t index);

/// The question before a file with `warnings` (sentences) is saved: the warnings, one a
/// paragraph, and whether to save it anyway.
std::u16string SaveAnywayQuestion(const std::vector<std::u16string>& warnings);
/// The message of a save of the file `path` that failed for `reason` (a sentence that names the
/// file if `namesFile`, else one to put after it), and that it left any file of that name as it
/// was.
std::u16string SaveFailedText(std::u16string_view path, std::u16string_view reason, bool namesFile);

}  // namespace coil
