#include "toolkit/TrackBar.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/toolkit/TestPeer.h"
#include "toolkit/Form.h"

namespace coil {
namespace {

struct TrackCase {
  const char* name;
  std::function<void(TTrackBar&)> act;
  int min, max, position, events, peerChanges;
};

class TrackBarCases : public testing::TestWithParam<TrackCase> {};

// Every case starts at Min 0, Max 10, Position 5.
TEST_P(TrackBarCases, ClampsIgnoresInvertedRangesAndFiresOnChange) {
  const TrackCase& c = GetParam();
  TForm form(nullptr);
  auto* track = form.CreateComponent<TTrackBar>(&form);
  track->SetPosition(5);
  int events = 0;
  TRecordingPeer peer;
  track->SetPeer(&peer);
  std::size_t peerChangesAtEvent = 0;
  track->OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, track);
    peerChangesAtEvent = peer.changes.size();
    ++events;
  };
  c.act(*track);
  EXPECT_EQ(peer.changes.size(), static_cast<std::size_t>(c.peerChanges));
  if (events) {
    EXPECT_EQ(peerChangesAtEvent, peer.changes.size()) << "the peer hears first";
  }
  EXPECT_EQ(track->Min(), c.min);
  EXPECT_EQ(track->Max(), c.max);
  EXPECT_EQ(track->Position(), c.position);
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrackBarCases,
    testing::Values(
        TrackCase{"PositionInRange", [](TTrackBar& bar) { bar.SetPosition(7); }, 0, 10, 7, 1, 1},
        TrackCase{"SamePosition", [](TTrackBar& bar) { bar.SetPosition(5); }, 0, 10, 5, 0, 0},
        TrackCase{"PositionAboveMax", [](TTrackBar& bar) { bar.SetPosition(20); }, 0, 10, 10, 1, 1},
        TrackCase{"PositionBelowMin", [](TTrackBar& bar) { bar.SetPosition(-3); }, 0, 10, 0, 1, 1},
        TrackCase{"MaxClampsPosition", [](TTrackBar& bar) { bar.SetMax(3); }, 0, 3, 3, 1, 1},
        TrackCase{"MaxAbovePosition", [](TTrackBar& bar) { bar.SetMax(8); }, 0, 8, 5, 0, 1},
        TrackCase{"MaxEqualToMin", [](TTrackBar& bar) { bar.SetMax(0); }, 0, 0, 0, 1, 1},
        TrackCase{"MaxBelowMinIgnored", [](TTrackBar& bar) { bar.SetMax(-1); }, 0, 10, 5, 0, 0},
        TrackCase{"MinClampsPosition", [](TTrackBar& bar) { bar.SetMin(7); }, 7, 10, 7, 1, 1},
        TrackCase{"MinBelowPosition", [](TTrackBar& bar) { bar.SetMin(-5); }, -5, 10, 5, 0, 1},
        TrackCase{"MinAboveMaxIgnored", [](TTrackBar& bar) { bar.SetMin(11); }, 0, 10, 5, 0, 0},
        TrackCase{"UserMoveStays", [](TTrackBar& bar) { bar.UserMoveTo(5); }, 0, 10, 5, 1, 0},
        TrackCase{"UserMove", [](TTrackBar& bar) { bar.UserMoveTo(8); }, 0, 10, 8, 1, 1},
        TrackCase{"UserMoveClamped", [](TTrackBar& bar) { bar.UserMoveTo(99); }, 0, 10, 10, 1, 1},
        TrackCase{"DisabledIgnoresUser",
                  [](TTrackBar& bar) {
                    bar.SetEnabled(false);
                    bar.UserMoveTo(8);
                  },
                  0, 10, 5, 0, 1}),
    [](const testing::TestParamInfo<TrackCase>& tested) { return tested.param.name; });

TEST(TrackBar, AHandlerSeesTheNewPosition) {
  TForm form(nullptr);
  auto* track = form.CreateComponent<TTrackBar>(&form);
  std::vector<int> seen;
  track->OnChange = [&](TObject*) { seen.push_back(track->Position()); };
  track->SetPosition(9);
  track->SetMax(4);
  track->SetMin(6);  // above Max: ignored
  track->UserMoveTo(2);
  EXPECT_EQ(seen, (std::vector<int>{9, 4, 2}));
}

}  // namespace
}  // namespace coil
