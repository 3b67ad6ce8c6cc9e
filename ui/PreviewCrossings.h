// TCrossingSearch: whether the consumers' meshes of a coil cross themselves, looked for away from
// the preview's frames. The search takes milliseconds a level; a frame has 16 in all, and a
// dragged thumb asks for a new coil every frame, so the preview draws at once with the last
// answer it has and takes the new one when it comes.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "sculptmap/MapConsumers.h"

namespace coil {

class TCrossingSearch {
 public:
  /// Whether each level but the grid crosses itself, in the order of TConsumerMeshes::levels.
  using TCrossings = std::array<bool, kLevelCount - 1>;
  struct TAnswer {
    std::uint64_t question = 0;  // 0: none yet
    TCrossings crosses{};
  };

  /// On a thread of its own (`inBackground`), started at the first question; else each question
  /// is answered as it is asked.
  explicit TCrossingSearch(bool inBackground);
  /// Ends the search's thread, after the question it is on.
  ~TCrossingSearch();
  TCrossingSearch(const TCrossingSearch&) = delete;
  TCrossingSearch& operator=(const TCrossingSearch&) = delete;

  /// Asks about the levels of `meshes` (copied), as question number `question`, greater than the
  /// last: a question that the search has not begun is dropped for it.
  void Ask(std::uint64_t question, const TConsumerMeshes& meshes);
  /// The answer to the latest question that has been answered.
  TAnswer Latest() const;

 private:
  struct TQuestion {
    std::uint64_t number;
    std::array<std::vector<TIntPoint>, kLevelCount - 1> channels;
    std::array<std::vector<TIndexTriangle>, kLevelCount - 1> faces;
    std::array<bool, kLevelCount - 1> asked;  // built, and no sphere
  };
  static TAnswer Answered(const TQuestion& question);
  void Run();

  const bool inBackground_;
  mutable std::mutex mutex_;
  std::condition_variable asked_;
  std::optional<TQuestion> next_;
  TAnswer latest_;
  bool ending_ = false;
  std::thread thread_;  // last: started once the rest is there
};

}  // namespace coil
