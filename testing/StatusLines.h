// The preview's status lines in the tests: a line written as its items between bars, and a line
// printed as text where an expectation fails.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ui/PreviewStatus.h"

namespace coil {

/// The line of the items between the bars of `items`: Line(u"Grid:|1089 points (33 x 33)", false).
inline TStatusLine Line(std::u16string_view items, bool warning) {
  std::vector<std::u16string> parts;
  for (std::size_t at = 0;;) {
    const std::size_t bar = std::min(items.find(u'|', at), items.size());
    parts.emplace_back(items.substr(at, bar - at));
    if (bar == items.size()) break;
    at = bar + 1;
  }
  return TStatusLine::Items(std::move(parts), warning);
}

/// Where a status line differs, shown as text, its items between bars.
inline void PrintTo(const TStatusLine& line, std::ostream* os) {
  *os << (line.warning ? "warning \"" : "\"");
  for (const std::u16string& item : line.items) {
    if (&item != &line.items.front()) *os << '|';
    for (char16_t c : item) *os << (c < 0x80 ? static_cast<char>(c) : '?');
  }
  *os << '"';
}

}  // namespace coil
