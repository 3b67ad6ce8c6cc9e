#include "toolkit/Control.h"

#include <gtest/gtest.h>

#include "testing/toolkit/TestPeer.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Label.h"
#include "toolkit/TrackBar.h"

namespace coil {
namespace {

TEST(Control, FormOwnsItsControlsInCreationOrderAndParentsListTheirChildren) {
  TForm form(nullptr);
  auto* label = form.CreateComponent<TLabel>(&form);
  auto* group = form.CreateComponent<TGroupBox>(&form);
  auto* inner = form.CreateComponent<TCheckBox>(group);
  auto* track = form.CreateComponent<TTrackBar>(&form);

  ASSERT_EQ(form.ComponentCount(), 4u);
  EXPECT_EQ(&form.Components(0), label);
  EXPECT_EQ(&form.Components(2), inner);
  EXPECT_EQ(&form.Components(3), track);
  EXPECT_EQ(form.Controls(), (std::vector<TControl*>{label, group, track}));
  EXPECT_EQ(group->Controls(), (std::vector<TControl*>{inner}));
  EXPECT_EQ(inner->Parent(), group);
  EXPECT_EQ(inner->Owner(), &form);
  EXPECT_EQ(inner->ParentForm(), &form);
  EXPECT_EQ(form.Parent(), nullptr);
}

TEST(Control, TabOrderSortsTheFocusableChildrenAndKeepsCreationOrderOnTies) {
  TForm form(nullptr);
  auto* a = form.CreateComponent<TCheckBox>(&form);
  form.CreateComponent<TLabel>(&form);
  auto* b = form.CreateComponent<TTrackBar>(&form);
  auto* c = form.CreateComponent<TGroupBox>(&form);
  auto* d = form.CreateComponent<TCheckBox>(&form);
  a->SetTabOrder(2);
  b->SetTabOrder(0);
  c->SetTabOrder(1);
  d->SetTabOrder(1);
  EXPECT_EQ(form.TabOrderedControls(), (std::vector<TWinControl*>{b, c, d, a}));
}

TEST(Control, ADisabledParentKeepsUserActionsFromItsChildren) {
  TForm form(nullptr);
  auto* group = form.CreateComponent<TGroupBox>(&form);
  auto* box = form.CreateComponent<TCheckBox>(group);
  EXPECT_TRUE(box->AcceptsUserInput());
  group->SetEnabled(false);
  EXPECT_TRUE(box->Enabled());
  EXPECT_FALSE(box->AcceptsUserInput());
  box->UserClick();
  EXPECT_FALSE(box->Checked());
}

TEST(Control, ThePeerHearsOfEachRealChangeOnly) {
  TForm form(nullptr);
  auto* label = form.CreateComponent<TLabel>(&form);
  TRecordingPeer peer;
  label->SetPeer(&peer);
  label->SetCaption(u"top: 20");
  label->SetCaption(u"top: 20");
  label->SetBounds(1, 2, 3, 4);
  label->SetBounds(1, 2, 3, 4);
  label->SetEnabled(false);
  EXPECT_EQ(peer.changes.size(), 3u);
  label->SetPeer(nullptr);
  label->SetCaption(u"top: 21");
  EXPECT_EQ(peer.changes.size(), 3u);
  EXPECT_EQ(label->Caption(), u"top: 21");
}

TEST(Control, TheFormsObserverHearsOfEveryControlsChangeBeforeItsEvent) {
  struct TRecordingObserver : TFormObserver {
    void FormShown(TForm&, void*) noexcept override {}
    void FormHiding(TForm&) noexcept override {}
    void FormMoved(TForm&, const TScreenRect&) noexcept override {}
    void ControlChanged(TControl& control) noexcept override { heard.push_back(&control); }
    std::vector<TControl*> heard;
  } observer;
  TForm form(nullptr);
  auto* box = form.CreateComponent<TGroupBox>(&form);
  auto* track = form.CreateComponent<TTrackBar>(box);
  track->SetMax(10);
  form.SetObserver(&observer);
  std::size_t heardBeforeEvent = 0;
  track->OnChange = [&](TObject*) { heardBeforeEvent = observer.heard.size(); };
  track->UserMoveTo(4);
  EXPECT_EQ(observer.heard, (std::vector<TControl*>{track}));
  EXPECT_EQ(heardBeforeEvent, 1u);
  box->SetCaption(u"Width");
  form.SetCaption(u"Coil Plug-in");
  EXPECT_EQ(observer.heard, (std::vector<TControl*>{track, box, &form}));
  form.SetObserver(nullptr);
  track->UserMoveTo(5);
  EXPECT_EQ(observer.heard.size(), 3u);
}

TEST(Control, ComponentsAreDestroyedWithTheirOwnerLastFirst) {
  static std::vector<int> destroyed;
  struct TTracked : TComponent {
    TTracked(TComponent* owner, int number) : TComponent(owner), id(number) {}
    ~TTracked() override { destroyed.push_back(id); }
    int id;
  };
  destroyed.clear();
  {
    TComponent owner(nullptr);
    owner.CreateComponent<TTracked>(1);
    owner.CreateComponent<TTracked>(2);
  }
  EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace coil
