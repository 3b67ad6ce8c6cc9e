// A control peer for tests that records each state change it is told of, with what the control's
// event handlers had seen by then.
#pragma once

#include <vector>

#include "toolkit/Control.h"

namespace coil {

class TRecordingPeer : public TControlPeer {
 public:
  void StateChanged(TControl& control) override { changes.push_back(&control); }
  std::vector<TControl*> changes;
};

}  // namespace coil
