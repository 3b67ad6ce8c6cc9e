// InRows: pieces of text laid out in rows the way a paragraph is wrapped, as coilgen's help wraps
// its words at a number of columns and the dialog's preview its status at a width in pixels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace coil {

/// `text` split at every `separator`, the empty pieces between separators that follow each other
/// left out.
template <class Char>
std::vector<std::basic_string<Char>> SplitPieces(std::basic_string_view<Char> text,
                                                 Char separator) {
  std::vector<std::basic_string<Char>> pieces;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find(separator, at), text.size());
    if (end > at) pieces.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

/// `pieces` in rows, first fit: a piece joins the row open, after `separator`, while the row
/// `fits` (a string -> bool); otherwise the row is closed and the piece begins the next through
/// `begin` (a piece -> the rows it fills alone, the last of them left open), which may break or
/// shorten a piece that no row holds. Always at least one row, empty for no pieces.
template <class String, class Fits, class Begin>
std::vector<String> InRows(const std::vector<String>& pieces, const String& separator, Fits fits,
                           Begin begin) {
  std::vector<String> rows;
  String row;
  bool open = false;
  for (const String& piece : pieces) {
    if (open) {
      String longer = row + separator + piece;
      if (fits(longer)) {
        row = std::move(longer);
        continue;
      }
      rows.push_back(std::move(row));
    }
    std::vector<String> alone = begin(piece);
    row = std::move(alone.back());
    alone.pop_back();
    rows.insert(rows.end(), alone.begin(), alone.end());
    open = true;
  }
  rows.push_back(std::move(row));
  return rows;
}

}  // namespace coil
