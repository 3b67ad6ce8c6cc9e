/*
 * Pins the texts of the Save dialog's type list and message boxes, and the mapping both ways
 * between rows of kOutputKinds and the dialog's filter index.
 */
#include "ui/PreviewSaveText.h"

#include <gtest/gtest.h>

#include "formats/OutputTable.h"
#include "ui/PreviewSave.h"

namespace coil {
namespace {

using namespace std::string_literals;

TEST(PreviewSaveText, TheSaveDialogListsATypeForEachOutputOfferedInItsOrder) {
  // The s suffix keeps the embedded nulls, which part the list's entries; a plain literal would be
  // cut at the first.
  EXPECT_EQ(SaveFilter(),
            u"Sculpt map (*.png)\0*.png\0Wavefront OBJ (*.obj)\0*.obj\0STL (*.stl)\0*.stl\0"
            u"glTF binary (*.glb)\0*.glb\0COLLADA (*.dae)\0*.dae\0\0"s);
  const std::vector<std::size_t> rows = SaveOutputs();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(FilterIndexOf(rows[i]), i + 1);
    EXPECT_EQ(OutputAtFilterIndex(i + 1), rows[i]);
  }
  // The picture of the coil is not offered; nor is a type past the list's end.
  for (std::size_t row = 0; row < kOutputCount; ++row) {
    if (kOutputKinds[row].saveTitle.empty()) {
      EXPECT_EQ(FilterIndexOf(row), 1u);
    }
  }
  // Index 0 and an index past the end both fall back to the first output.
  EXPECT_EQ(OutputAtFilterIndex(0), rows.front());
  EXPECT_EQ(OutputAtFilterIndex(rows.size() + 1), rows.front());
}

TEST(PreviewSaveText, TheMessageBoxesSayWhatIsWrongAndWhere) {
  EXPECT_EQ(SaveAnywayQuestion({u"The mesh is empty.", u"The turns overlap."}),
            u"The mesh is empty.\n\nThe turns overlap.\n\nSave it anyway?");
  // With true the reason already names the path, so it is only capitalised and closed; with false
  // the text leads with the path.
  EXPECT_EQ(SaveFailedText(u"C:\\coil.stl", u"cannot write 'C:\\coil.stl': Access denied", true),
            u"Cannot write 'C:\\coil.stl': Access denied.\n\n"
            u"Nothing was saved; a file of that name is as it was.");
  EXPECT_EQ(SaveFailedText(u"C:\\coil.stl", u"out of memory", false),
            u"Cannot save 'C:\\coil.stl': out of memory.\n\n"
            u"Nothing was saved; a file of that name is as it was.");
}

}  // namespace
}  // namespace coil
