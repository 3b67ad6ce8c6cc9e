#include "toolkit/TrackBar.h"

#include <algorithm>

namespace coil {

void TTrackBar::SetMin(int min) {
  if (min > max_ || min == min_) return;
  min_ = min;
  const bool moved = Store(position_);
  Changed();
  if (moved) FireChange();
}

void TTrackBar::SetMax(int max) {
  if (max < min_ || max == max_) return;
  max_ = max;
  const bool moved = Store(position_);
  Changed();
  if (moved) FireChange();
}

void TTrackBar::SetPosition(int position) {
  if (!Store(position)) return;
  Changed();
  FireChange();
}

void TTrackBar::SetFrequency(int frequency) {
  if (frequency == frequency_) return;
  frequency_ = frequency;
  Changed();
}

void TTrackBar::SetThumbLength(int thumbLength) {
  if (thumbLength == thumbLength_) return;
  thumbLength_ = thumbLength;
  Changed();
}

void TTrackBar::UserMoveTo(int position) {
  if (!AcceptsUserInput()) return;
  if (Store(position)) Changed();
  FireChange();
}

bool TTrackBar::Store(int position) {
  const int clamped = std::clamp(position, min_, max_);
  if (clamped == position_) return false;
  position_ = clamped;
  return true;
}

void TTrackBar::FireChange() {
  if (OnChange) OnChange(this);
}

}  // namespace coil
