#include "render/WorkerThreads.h"

#include <system_error>

namespace coil {

TWorkerThreads::TWorkerThreads(std::int32_t helpers) : helpers_(helpers < 0 ? 0 : helpers) {}

TWorkerThreads::~TWorkerThreads() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void TWorkerThreads::Run(std::int32_t parts, const std::function<void(std::int32_t)>& part) {
  if (parts <= 1) {
    if (parts == 1) part(0);
    return;
  }
  // Jobs start one at a time, so job_ can be read here unlocked.
  while (static_cast<std::int32_t>(threads_.size()) < helpers_ &&
         static_cast<std::int32_t>(threads_.size()) + 1 < parts) {
    try {
      const auto first = static_cast<std::int32_t>(threads_.size()) + 1;
      threads_.emplace_back([this, first, seen = job_] { Serve(first, seen); });
    } catch (const std::system_error&) {
      helpers_ = static_cast<std::int32_t>(threads_.size());  // the caller does the rest
    }
  }
  const auto helpers = static_cast<std::int32_t>(threads_.size());
  {
    const std::lock_guard lock(mutex_);
    part_ = &part, parts_ = parts, stride_ = helpers + 1;
    ++job_;
    running_ = helpers;
  }
  started_.notify_all();
  // With a stride of the threads at work: the caller takes parts 0, stride, 2 stride..., helper
  // i parts i, i + stride...
  for (std::int32_t p = 0; p < parts; p += helpers + 1) part(p);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return running_ == 0; });
  part_ = nullptr;
}

void TWorkerThreads::Serve(std::int32_t first, std::uint64_t seen) {
  std::uint64_t done = seen;
  std::unique_lock lock(mutex_);
  for (;;) {
    started_.wait(lock, [&] { return stopping_ || job_ != done; });
    if (stopping_) return;
    done = job_;
    const auto* part = part_;
    const std::int32_t parts = parts_, stride = stride_;
    lock.unlock();
    for (std::int32_t p = first; p < parts; p += stride) (*part)(p);
    lock.lock();
    if (--running_ == 0) finished_.notify_one();
  }
}

}  // namespace coil
