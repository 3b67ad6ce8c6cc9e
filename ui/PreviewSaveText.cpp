/*
 * Builds the Save dialog's filter and the texts of the message boxes around a save. The filter and
 * both index functions walk SaveOutputs in the same order, which is what keeps a position in the
 * dialog tied to its output.
 */
#include "ui/PreviewSaveText.h"

#include "formats/OutputTable.h"
#include "text/Widened.h"
#include "ui/PreviewSave.h"

namespace coil {
namespace {

// `text` with a capital first letter and a full stop at its end.
std::u16string Sentence(std::u16string text) {
  // Only a to z are raised; another first character, or an empty text, stays as it is.
  if (!text.empty() && text.front() >= u'a' && text.front() <= u'z') {
    text.front() = static_cast<char16_t>(text.front() - u'a' + u'A');
  }
  if (!text.empty() && text.back() != u'.') text += u'.';
  return text;
}

}  // namespace

std::u16string SaveFilter() {
  std::u16string filter;
  // Appended piece by piece: GCC 12 warns falsely of an overlapping copy in operator+.
  for (const std::size_t row : SaveOutputs()) {
    std::u16string pattern = u"*";
    pattern += Widened(kOutputKinds[row].extension);
    ((filter += kOutputKinds[row].saveTitle) += u" (") += pattern;
    ((filter += u')') += u'\0') += pattern;
    // Added as a single character, since a string literal would end at its first zero and add
    // nothing.
    filter += u'\0';
  }
  filter += u'\0';
  return filter;
}

std::size_t FilterIndexOf(std::size_t row) {
  const std::vector<std::size_t> rows = SaveOutputs();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Windows counts filters from 1, so the first row gives 1.
    if (rows[i] == row) return i + 1;
  }
  return 1;
}

std::size_t OutputAtFilterIndex(std::size_t index) {
  const std::vector<std::size_t> rows = SaveOutputs();
  // Falling back to the first row relies on at least one output being on offer.
  return index >= 1 && index <= rows.size() ? rows[index - 1] : rows.front();
}

std::u16string SaveAnywayQuestion(const std::vector<std::u16string>& warnings) {
  std::u16string text;
  for (const std::u16string& warning : warnings) text += warning + u"\n\n";
  return text + u"Save it anyway?";
}

std::u16string SaveFailedText(std::u16string_view path, std::u16string_view reason,
                              bool namesFile) {
  std::u16string failure;
  // With path a.png and reason "disk full" the text becomes "Cannot save 'a.png': disk full."; a
  // reason that names the file opens the text and gets the capital itself.
  if (!namesFile) ((failure += u"Cannot save '") += path) += u"': ";
  failure = Sentence(failure += reason);
  return failure += u"\n\nNothing was saved; a file of that name is as it was.";
}

}  // namespace coil
