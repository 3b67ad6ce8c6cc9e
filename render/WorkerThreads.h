// TWorkerThreads: a few threads kept to run the parts of one job at once, so that a job a frame
// (the live preview's picture, drawn in bands of rows) does not pay for starting threads: under
// Wine each start costs about a millisecond.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace coil {

class TWorkerThreads {
 public:
  /// Up to `helpers` threads besides the caller's, started when a job first needs them.
  explicit TWorkerThreads(std::int32_t helpers);
  ~TWorkerThreads();
  TWorkerThreads(const TWorkerThreads&) = delete;
  TWorkerThreads& operator=(const TWorkerThreads&) = delete;

  /// How many parts Run does at once: the caller's thread and the helpers.
  std::int32_t Width() const { return helpers_ + 1; }

  /// Runs part(0) .. part(parts - 1), at most Width() of them at once, and returns when all are
  /// done. Part 0 runs on the caller's thread; where no helper could be started, its parts run
  /// there too. `part` must not throw. Runs must not overlap: a caller on another thread first
  /// waits for the last Run to return (as the preview's paint waits for its first frame).
  void Run(std::int32_t parts, const std::function<void(std::int32_t)>& part);

 private:
  /// A helper's loop: parts first, first + stride... of each job after job `seen`.
  void Serve(std::int32_t first, std::uint64_t seen);

  std::int32_t helpers_;
  std::mutex mutex_;
  std::condition_variable started_, finished_;
  const std::function<void(std::int32_t)>* part_ = nullptr;  // the job under way
  std::int32_t parts_ = 0, stride_ = 1;
  std::uint64_t job_ = 0;     // counts the jobs, so that a helper runs each once
  std::int32_t running_ = 0;  // helpers still at the job under way
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they stop before what they use goes
};

}  // namespace coil
