#include "ui/PreviewLayout.h"

#include <algorithm>

#include "text/DecimalText.h"
#include "text/Rows.h"
#include "toolkit/PixelScale.h"

namespace coil {
namespace {

constexpr std::u16string_view kEllipsis = u"\u2026";

// Design pixels at 96 per inch.
constexpr int kMargin = 6;
constexpr int kMapSide = 72;
// Narrower than this beside the map, the status goes under it.
constexpr int kMinStatusWidth = 110;
// The coil keeps at least this high before the status lines give up wrapping.
constexpr int kMinCoilHeight = 64;

// The toggles' row: its text's height and this above and below it; the fields are as high.
constexpr int kTogglePadding = 3;
// Room on either side of a toggle's label, and between the hint and the first toggle: little,
// so that the short titles keep their room beside the Save button at every resolution.
constexpr int kToggleLabelMargin = 1;
// Room on either side of the Save button's label.
constexpr int kButtonPadding = 4;

// The fields: between a label and its field, between the two fields in one row, between their
// rows; their arrows' width; a field's frame and margins about its text.
constexpr int kLabelGap = 4;
constexpr int kFieldsGap = 12;
constexpr int kFieldRowGap = 4;
constexpr int kArrowsWidth = 16;
constexpr int kEditPadding = 8;
// What the prim's field shows in full at the least, and what the detail's field is made for.
constexpr std::u16string_view kPrimSample = u"0.5 x 0.5 x 2";
constexpr std::u16string_view kDetailSample = u"8.25";

// The rows of every line: wrapped, or shortened to one row each.
std::vector<TStatusLine> Rows(const std::vector<TStatusLine>& status, int width, bool wrap,
                              const TTextWidth& textWidth) {
  std::vector<TStatusLine> rows;
  for (const TStatusLine& line : status) {
    if (!wrap) {
      rows.push_back({Shortened(line.Text(), width, textWidth), line.warning});
      continue;
    }
    for (std::u16string& row : Wrapped(line, width, textWidth)) {
      rows.push_back({std::move(row), line.warning});
    }
  }
  return rows;
}

// The hint and a toggle for each level, side by side across `row`: each label the longest kind
// that lets every one fit, each toggle as wide as its label and a share of the room left over.
void PlaceToggles(const TPixelRect& row, int margin, const TTextWidth& textWidth,
                  TPreviewLayout& layout) {
  const int hintWidth = textWidth(kLevelKeyHint) + margin;
  layout.hint = {row.left, row.top, std::min(hintWidth, row.width), row.height};
  const int left = layout.hint.left + layout.hint.width;
  const int room = std::max(0, row.left + row.width - left);
  // Kind 0: the digit and the title; 1: the digit and the short title; 2: the digit alone.
  const auto label = [](const TLevelInfo& info, int kind, int digit) {
    std::u16string text = DecimalText(digit);
    if (kind < 2) {
      text += u' ';
      text += kind == 0 ? info.title : info.shortTitle;
    }
    return text;
  };
  std::vector<std::u16string> labels;
  std::vector<int> widths;
  int needed = 0;
  for (int kind = 0; kind < 3; ++kind) {
    labels.clear(), widths.clear(), needed = 0;
    for (int i = 0; i < kLevelCount; ++i) {
      labels.push_back(label(kLevels[i], kind, i + 1));
      widths.push_back(textWidth(labels.back()) + 2 * margin);
      needed += widths.back();
    }
    if (needed <= room) break;
  }
  const int spare = std::max(0, room - needed);
  layout.toggles.clear();
  int from = left, extra = 0;
  for (int i = 0; i < kLevelCount; ++i) {
    const int share = spare * (i + 1) / kLevelCount - extra;
    extra += share;
    const int width = i + 1 < kLevelCount ? widths[i] + share : row.left + row.width - from;
    layout.toggles.push_back(
        {kLevels[i].level, {from, row.top, std::max(0, width), row.height}, labels[i]});
    from += width;
  }
}

// The widths of the fields' parts in pixels.
struct TFieldWidths {
  int labelGap, fieldsGap, arrows, primField, detailField;
};

// The fields across `room` pixels from `left`, in rows `height` high (the second `rowGap` under
// the first) that end at `bottom`: the full labels where both fit one row with them, else the
// short ones, else each field in a row of its own; the prim's field takes the room left. Returns
// the rows' top.
int PlaceFields(int left, int room, int bottom, int height, int rowGap, const TFieldWidths& w,
                const TTextWidth& textWidth, TPreviewLayout& layout) {
  const auto oneRow = [&](int kind) {
    return textWidth(kPrimLabels[kind]) + w.labelGap + w.primField + w.arrows + w.fieldsGap +
           textWidth(kDetailLabels[kind]) + w.labelGap + w.detailField + w.arrows;
  };
  const auto column = [&](int kind) {
    return std::max(textWidth(kPrimLabels[kind]), textWidth(kDetailLabels[kind]));
  };
  const int rows = oneRow(1) <= room ? 1 : 2;
  const int top = bottom - rows * height - (rows - 1) * rowGap;
  const int kind = rows == 1 ? (oneRow(0) <= room ? 0 : 1)
                             : (column(0) + w.labelGap + w.primField + w.arrows <= room ? 0 : 1);
  const auto place = [&](TSettingField& field, std::u16string_view label, int x, int y,
                         int labelWidth, int fieldWidth) {
    field.label = std::u16string(label);
    field.labelRect = {x, y, textWidth(label), height};
    field.edit = {x + labelWidth + w.labelGap, y, std::max(1, fieldWidth), height};
    field.arrows = {field.edit.left + field.edit.width, y, w.arrows, height};
  };
  if (rows == 1) {
    const int spare = room - oneRow(kind);
    const int primLabel = textWidth(kPrimLabels[kind]);
    place(layout.prim, kPrimLabels[kind], left, top, primLabel, w.primField + spare);
    const TPixelRect& arrows = layout.prim.arrows;
    place(layout.detail, kDetailLabels[kind], arrows.left + arrows.width + w.fieldsGap, top,
          textWidth(kDetailLabels[kind]), w.detailField);
  } else {
    const int labels = column(kind);
    const int fields = room - labels - w.labelGap - w.arrows;
    place(layout.prim, kPrimLabels[kind], left, top, labels, fields);
    place(layout.detail, kDetailLabels[kind], left, top + height + rowGap, labels,
          std::min(w.detailField, fields));
  }
  return top;
}

}  // namespace

std::u16string Shortened(std::u16string_view text, int width, const TTextWidth& textWidth) {
  if (textWidth(text) <= width) return std::u16string(text);
  std::u16string cut(text);
  do {
    cut.pop_back();
  } while (!cut.empty() && textWidth(std::u16string(cut) + std::u16string(kEllipsis)) > width);
  while (!cut.empty() && cut.back() == u' ') cut.pop_back();
  return cut + std::u16string(kEllipsis);
}

std::vector<std::u16string> Wrapped(std::u16string_view text, int width,
                                    const TTextWidth& textWidth) {
  return InRows(
      SplitPieces(text, u' '), std::u16string(u" "),
      [&](const std::u16string& row) { return textWidth(row) <= width; },
      [&](const std::u16string& word) { return std::vector{Shortened(word, width, textWidth)}; });
}

std::vector<std::u16string> Wrapped(const TStatusLine& line, int width,
                                    const TTextWidth& textWidth) {
  return InRows(
      line.items, std::u16string(u" "),
      [&](const std::u16string& row) { return textWidth(row) <= width; },
      [&](const std::u16string& item) { return Wrapped(item, width, textWidth); });
}

std::optional<TLevel> LevelAt(const TPreviewLayout& layout, int x, int y) {
  for (const TLevelToggle& toggle : layout.toggles) {
    const TPixelRect& r = toggle.rect;
    if (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height) {
      return toggle.level;
    }
  }
  return std::nullopt;
}

TPreviewLayout PreviewLayout(int width, int height, int pixelsPerInch,
                             const std::vector<TStatusLine>& status, const TTextWidth& textWidth,
                             int rowHeight) {
  const auto scaled = [pixelsPerInch](int design) { return ScalePixels(design, pixelsPerInch); };
  width = std::max(1, width);
  const int margin = scaled(kMargin);
  const int mapSide = scaled(kMapSide);
  const int besideLeft = margin + mapSide + margin;
  const bool beside = width - besideLeft - margin >= scaled(kMinStatusWidth);
  const int statusLeft = beside ? besideLeft : margin;
  const int statusWidth = std::max(1, width - statusLeft - margin);

  // The fields at the bottom, in rows as high as the toggles' row.
  const int togglesHeight = rowHeight + 2 * scaled(kTogglePadding);
  const int inner = std::max(1, width - 2 * margin);
  const int editPadding = scaled(kEditPadding);
  const TFieldWidths fieldWidths{scaled(kLabelGap), scaled(kFieldsGap), scaled(kArrowsWidth),
                                 textWidth(kPrimSample) + editPadding,
                                 textWidth(kDetailSample) + editPadding};
  TPreviewLayout layout;
  const int settingsBottom = height - margin;
  const int settingsTop = PlaceFields(margin, inner, settingsBottom, togglesHeight,
                                      scaled(kFieldRowGap), fieldWidths, textWidth, layout);
  const int fieldsHeight = settingsBottom - settingsTop;
  layout.settings = {margin, settingsTop, inner, fieldsHeight};

  // The band under the coil for the toggles, the map and these rows, and the fields.
  const auto band = [&](std::size_t rows) {
    const int text = static_cast<int>(rows) * rowHeight;
    return togglesHeight +
           (beside ? margin + std::max(mapSide, text) + margin
                   : margin + mapSide + margin + text + margin) +
           fieldsHeight + margin;
  };
  layout.rowHeight = rowHeight;
  layout.rows = Rows(status, statusWidth, true, textWidth);
  if (height - band(layout.rows.size()) < scaled(kMinCoilHeight)) {
    layout.rows = Rows(status, statusWidth, false, textWidth);
  }
  const int coilHeight = std::max(1, height - band(layout.rows.size()));
  layout.levels = {margin, coilHeight, inner, togglesHeight};
  const int saveWidth = textWidth(kSaveLabel) + 2 * scaled(kButtonPadding);
  layout.save = {layout.levels.left + std::max(0, inner - saveWidth), coilHeight,
                 std::min(saveWidth, inner), togglesHeight};
  const TPixelRect toggles = {margin, coilHeight, std::max(0, inner - saveWidth - margin),
                              togglesHeight};
  PlaceToggles(toggles, scaled(kToggleLabelMargin), textWidth, layout);
  const int mapTop = coilHeight + togglesHeight + margin;
  const int statusTop = beside ? mapTop : mapTop + mapSide + margin;
  layout.coil = {0, 0, width, coilHeight};
  layout.map = {margin, mapTop, mapSide, mapSide};
  layout.status = {statusLeft, statusTop, statusWidth,
                   std::max(1, static_cast<int>(layout.rows.size()) * rowHeight)};
  return layout;
}

}  // namespace coil
