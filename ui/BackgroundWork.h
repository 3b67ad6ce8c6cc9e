// TBackgroundWork: a question that takes longer than a frame, answered away from the preview's
// frames on a thread of its own, while the last answer stands in: the preview draws at once and
// takes the new answer when it comes. A question that the thread has not begun is dropped for a
// newer one. Without a thread (or when asked so, for the tests and the tools) each question is
// answered as it is asked.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace coil {

template <typename TQuestion, typename TAnswer>
class TBackgroundWork {
 public:
  /// The answer to question number `question`; 0 and a default answer before the first.
  struct TLatest {
    std::uint64_t question = 0;
    TAnswer answer{};
  };
  /// What answers a question. What it throws counts as the default answer: nothing may leave the
  /// thread.
  using TWork = std::function<TAnswer(const TQuestion&)>;

  /// On a thread of its own (`inBackground`), started at the first question.
  TBackgroundWork(bool inBackground, TWork work)
      : inBackground_(inBackground), work_(std::move(work)) {}
  /// Ends the thread, after the question it is on.
  ~TBackgroundWork() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      ending_ = true;
    }
    asked_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  TBackgroundWork(const TBackgroundWork&) = delete;
  TBackgroundWork& operator=(const TBackgroundWork&) = delete;

  /// Asks `question` as number `number`, greater than the last.
  void Ask(std::uint64_t number, TQuestion question) {
    if (inBackground_ && !thread_.joinable()) {
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (...) {
        // No thread: answered here, as without one.
      }
    }
    if (!thread_.joinable()) {
      TLatest answered{number, Answered(question)};
      const std::lock_guard<std::mutex> lock(mutex_);
      latest_ = std::move(answered);
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      next_.emplace(number, std::move(question));
    }
    asked_.notify_one();
  }

  /// The answer to the latest question that has been answered.
  TLatest Latest() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return latest_;
  }

 private:
  TAnswer Answered(const TQuestion& question) const {
    try {
      return work_(question);
    } catch (...) {
      return TAnswer{};  // out of memory: nothing is known
    }
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      asked_.wait(lock, [this] { return ending_ || next_; });
      if (ending_) return;
      const std::pair<std::uint64_t, TQuestion> question = std::move(*next_);
      next_.reset();
      lock.unlock();
      TLatest answered{question.first, Answered(question.second)};
      lock.lock();
      latest_ = std::move(answered);
    }
  }

  const bool inBackground_;
  const TWork work_;
  mutable std::mutex mutex_;
  std::condition_variable asked_;
  std::optional<std::pair<std::uint64_t, TQuestion>> next_;
  TLatest latest_;
  bool ending_ = false;
  std::thread thread_;  // last: started once the rest is there
};

}  // namespace coil
