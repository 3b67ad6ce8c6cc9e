// TTrackBar: a horizontal track bar with tick marks below the track, whose position always lies
// within Min..Max.
#pragma once

#include "toolkit/Control.h"

namespace coil {

class TTrackBar : public TWinControl {
 public:
  /// The steps of the arrow keys and of the page keys.
  static constexpr int kLineSize = 1;
  static constexpr int kPageSize = 2;

  using TWinControl::TWinControl;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  /// Each keeps Position within Min..Max, clamping it; a Min above Max or a Max below Min is
  /// ignored. OnChange fires when Position changes.
  void SetMin(int min);
  void SetMax(int max);
  void SetPosition(int position);

  /// The distance between tick marks, in positions.
  int Frequency() const { return frequency_; }
  void SetFrequency(int frequency);
  /// The thumb's length across the track, in pixels.
  int ThumbLength() const { return thumbLength_; }
  void SetThumbLength(int thumbLength);

  /// The user moved the thumb to `position` (clamped into range): OnChange fires even when the
  /// position stays the same. Ignored while the control does not accept user input.
  void UserMoveTo(int position);

  TNotifyEvent OnChange;

 private:
  /// Clamps `position` into range and stores it, telling no one; true when Position changed.
  bool Store(int position);
  void FireChange();

  int min_ = 0;
  int max_ = 10;
  int position_ = 0;
  int frequency_ = 1;
  int thumbLength_ = 20;
};

}  // namespace coil
