#include "text/Rows.h"

#include <gtest/gtest.h>

namespace coil {
namespace {

using Rows = std::vector<std::string>;

// Rows of at most `width` characters; a word that no row holds is cut to `width`.
Rows Wrap(std::string_view text, std::size_t width) {
  return InRows(
      SplitPieces(text, ' '), std::string(" "),
      [width](const std::string& row) { return row.size() <= width; },
      [width](const std::string& word) {
        Rows pieces;
        for (std::size_t at = 0; at < word.size(); at += width)
          pieces.push_back(word.substr(at, width));
        return pieces;
      });
}

TEST(InRows, FillsEachRowWithWholePiecesFirstFit) {
  const struct {
    std::string_view text;
    std::size_t width;
    Rows rows;
  } cases[] = {
      {"", 5, {""}},
      {"a", 5, {"a"}},
      {"ab cd ef", 5, {"ab cd", "ef"}},
      {"ab cd ef", 8, {"ab cd ef"}},
      {"  ab   cd  ", 5, {"ab cd"}},                   // runs of separators are one
      {"abcdefgh ij", 3, {"abc", "def", "gh", "ij"}},  // a long word broken, its last piece open
      {"abcdef ij", 3, {"abc", "def", "ij"}},
      {"a abcdefg b", 3, {"a", "abc", "def", "g b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.rows) << c.text << " " << c.width;
}

}  // namespace
}  // namespace coil
