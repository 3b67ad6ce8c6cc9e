#include "ui/PreviewCrossings.h"

#include <utility>

namespace coil {

TCrossingSearch::TCrossingSearch(bool inBackground) : inBackground_(inBackground) {}

TCrossingSearch::~TCrossingSearch() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  asked_.notify_one();
  if (thread_.joinable()) thread_.join();
}

TCrossingSearch::TAnswer TCrossingSearch::Answered(const TQuestion& question) {
  TAnswer answer{question.number, {}};
  for (std::size_t i = 0; i < answer.crosses.size(); ++i) {
    answer.crosses[i] = question.asked[i] && Crosses(question.channels[i], question.faces[i]);
  }
  return answer;
}

void TCrossingSearch::Ask(std::uint64_t question, const TConsumerMeshes& meshes) {
  TQuestion asked{question, {}, {}, {}};
  for (std::size_t i = 0; i < meshes.levels.size(); ++i) {
    const TLevelMesh& level = meshes.levels[i];
    asked.asked[i] = level.Built() && !level.placeholder;
    if (!asked.asked[i]) continue;
    asked.channels[i] = level.channels;
    asked.faces[i] = level.faces;
  }
  if (inBackground_ && !thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (...) {
      // No thread: answered here, as without one.
    }
  }
  if (!thread_.joinable()) {
    const TAnswer answer = Answered(asked);
    const std::lock_guard<std::mutex> lock(mutex_);
    latest_ = answer;
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    next_ = std::move(asked);
  }
  asked_.notify_one();
}

TCrossingSearch::TAnswer TCrossingSearch::Latest() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return latest_;
}

void TCrossingSearch::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    asked_.wait(lock, [this] { return ending_ || next_; });
    if (ending_) return;
    const TQuestion question = std::move(*next_);
    next_.reset();
    lock.unlock();
    TAnswer answer{question.number, {}};
    try {
      answer = Answered(question);
    } catch (...) {
      // Out of memory: no crossing is known. Nothing may leave the thread.
    }
    lock.lock();
    latest_ = answer;
  }
}

}  // namespace coil
