// The coil dialog's form as designed: the form, every control with its parent, place, caption and
// tab order, the track bars' ranges and the lists' items, against the figures of the design.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "testing/registry/MemoryRegistryStore.h"
#include "text/DecimalText.h"
#include "ui/uCoilDlg.h"

namespace coil {
namespace {

TEST(CoilDlgForm, IsBuiltAsDesigned) {
  TMemoryRegistryStore store;
  const TCoilDlg dlg(nullptr, store);
  EXPECT_EQ(dlg.Name(), u"CoilDlg");
  EXPECT_EQ(dlg.Caption(), u"Coil Plug-in");
  EXPECT_EQ(dlg.ClientWidth(), 340);
  EXPECT_EQ(dlg.ClientHeight(), 359);
  EXPECT_EQ(dlg.BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(dlg.BorderIcons(),
            (TBorderIcons{.SystemMenu = true, .Minimize = false, .Maximize = false}));
  EXPECT_EQ(dlg.Color(), clBtnFace);
  EXPECT_EQ(dlg.Font(), (TFont{u"Tahoma", -11, 1, clWindowText}));
  EXPECT_EQ(dlg.PixelsPerInch(), 96);
  EXPECT_EQ(dlg.Position(), TFormPosition::poOwnerFormCenter);

  // The form as designed, in creation order: name, parent, left, top, width and height at 96 dpi,
  // caption, tab order (-1: takes no focus). Each group box holds two labels and two track bars,
  // at the same places in each, numbered on from the box before; they come right after it.
  struct TRow {
    std::u16string name, parent;
    int left, top, width, height;
    std::u16string caption;
    int tabOrder;
  };
  const TRow form[] = {
      {u"Label1", u"CoilDlg", 8, 11, 45, 13, u"total coils", -1},
      {u"Label8", u"CoilDlg", 8, 71, 29, 13, u"shape", -1},
      {u"BitBtn1", u"CoilDlg", 132, 324, 75, 25, u"OK", 0},
      {u"RadioButton1", u"CoilDlg", 139, 41, 86, 17, u"clockwize coil", 1},
      {u"RadioButton2", u"CoilDlg", 231, 41, 101, 17, u"anticlockwize coil", 2},
      {u"TrackBar1", u"CoilDlg", 85, 8, 247, 22, u"", 3},
      {u"GroupBox1", u"CoilDlg", 8, 95, 324, 73, u"Width", 4},
      {u"GroupBox2", u"CoilDlg", 8, 171, 324, 73, u"Z Position", 5},
      {u"GroupBox3", u"CoilDlg", 8, 247, 324, 73, u"Diameter", 6},
      {u"ComboBox1", u"CoilDlg", 8, 39, 117, 21, u"", 7},
      {u"ComboBox2", u"CoilDlg", 43, 68, 103, 21, u"", 8},
      {u"CheckBox1", u"CoilDlg", 152, 70, 93, 17, u"Rotated", 9},
      {u"CheckBox2", u"CoilDlg", 243, 70, 89, 17, u"Crystallized", 10},
  };
  const TRow inGroupBox[] = {{u"Label", u"", 10, 15, 22, 13, u"Top:", -1},
                             {u"Label", u"", 8, 43, 38, 13, u"Bottom:", -1},
                             {u"TrackBar", u"", 72, 12, 244, 22, u"", 0},
                             {u"TrackBar", u"", 72, 40, 244, 22, u"", 1}};
  std::vector<TRow> table;
  int firstInBox = 2;  // Label2, Label3, TrackBar2 and TrackBar3 in the first box
  for (const TRow& row : form) {
    table.push_back(row);
    if (!row.name.starts_with(u"GroupBox")) continue;
    for (int i = 0; i < 4; ++i) {
      TRow inside = inGroupBox[i];
      inside.name += DecimalText(firstInBox + i % 2);
      inside.parent = row.name;
      table.push_back(inside);
    }
    firstInBox += 2;
  }
  // The dialog's fields, in the same order.
  const TComponent* fields[] = {
      dlg.Label1,    dlg.Label8,    dlg.BitBtn1,   dlg.RadioButton1, dlg.RadioButton2,
      dlg.TrackBar1, dlg.GroupBox1, dlg.Label2,    dlg.Label3,       dlg.TrackBar2,
      dlg.TrackBar3, dlg.GroupBox2, dlg.Label4,    dlg.Label5,       dlg.TrackBar4,
      dlg.TrackBar5, dlg.GroupBox3, dlg.Label6,    dlg.Label7,       dlg.TrackBar6,
      dlg.TrackBar7, dlg.ComboBox1, dlg.ComboBox2, dlg.CheckBox1,    dlg.CheckBox2};
  ASSERT_EQ(dlg.ComponentCount(), table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& row = table[i];
    SCOPED_TRACE(testing::Message() << i);
    EXPECT_EQ(&dlg.Components(i), fields[i]);
    const auto* control = dynamic_cast<const TControl*>(fields[i]);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->Parent(), nullptr);
    EXPECT_EQ(control->Name(), row.name);
    EXPECT_EQ(control->Parent()->Name(), row.parent);
    EXPECT_EQ((std::array{control->Left(), control->Top(), control->Width(), control->Height()}),
              (std::array{row.left, row.top, row.width, row.height}));
    EXPECT_EQ(control->Caption(), row.caption);
    const auto* windowed = dynamic_cast<const TWinControl*>(control);
    EXPECT_EQ(windowed ? windowed->TabOrder() : -1, row.tabOrder);
    if (const auto* label = dynamic_cast<const TLabel*>(control)) {
      EXPECT_TRUE(label->AutoSize());
    }
  }

  EXPECT_EQ(dlg.BitBtn1->Kind(), TBitBtnKind::bkOK);
  EXPECT_TRUE(dlg.BitBtn1->Default());
  EXPECT_EQ(dlg.BitBtn1->ModalResult(), mrOk);

  const struct {
    TTrackBar* track;
    int min, max, frequency;
  } tracks[] = {{dlg.TrackBar1, 1, 9, 1},   {dlg.TrackBar2, 0, 127, 5}, {dlg.TrackBar3, 0, 127, 5},
                {dlg.TrackBar4, 0, 255, 5}, {dlg.TrackBar5, 0, 255, 5}, {dlg.TrackBar6, 1, 255, 5},
                {dlg.TrackBar7, 1, 255, 5}};
  for (const auto& t : tracks) {
    EXPECT_EQ(t.track->Min(), t.min);
    EXPECT_EQ(t.track->Max(), t.max);
    EXPECT_EQ(t.track->Position(), 1);
    EXPECT_EQ(t.track->Frequency(), t.frequency);
    EXPECT_EQ(t.track->ThumbLength(), 15);
  }

  // The size list's labels: the grid's cells around and along.
  EXPECT_EQ(dlg.ComboBox1->Items(),
            (std::vector<std::u16string>{u"32x32", u"64x16", u"128x8", u"256x4", u"16x64", u"8x128",
                                         u"4x256"}));
  EXPECT_EQ(dlg.ComboBox2->Items(),
            (std::vector<std::u16string>{u"Circle", u"Triangle", u"Square", u"Pentagon", u"Hexagon",
                                         u"Heptagon", u"Octagon"}));
  for (TComboBox* list : {dlg.ComboBox1, dlg.ComboBox2}) {
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->ItemHeight(), 13);
  }

  std::vector<std::u16string> tabbed;
  for (TWinControl* c : dlg.TabOrderedControls()) tabbed.push_back(c->Name());
  EXPECT_EQ(tabbed,
            (std::vector<std::u16string>{u"BitBtn1", u"RadioButton1", u"RadioButton2", u"TrackBar1",
                                         u"GroupBox1", u"GroupBox2", u"GroupBox3", u"ComboBox1",
                                         u"ComboBox2", u"CheckBox1", u"CheckBox2"}));
}

}  // namespace
}  // namespace coil
