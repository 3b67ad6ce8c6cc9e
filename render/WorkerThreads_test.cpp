#include "render/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <vector>

namespace coil {
namespace {

// Every part of every job runs once, before Run returns, whether the job has fewer parts than
// threads, as many, or more; and part 0 on the caller's thread.
TEST(TWorkerThreads, RunsEachPartOfEachJobOnceBeforeReturning) {
  for (const std::int32_t helpers : {0, 1, 3}) {
    TWorkerThreads workers(helpers);
    EXPECT_EQ(workers.Width(), helpers + 1);
    for (int job = 0; job < 40; ++job) {
      const std::int32_t parts = job % 7;  // 0 .. 6
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(parts));
      std::thread::id firstPartThread;
      workers.Run(parts, [&](std::int32_t part) {
        ++runs[static_cast<std::size_t>(part)];
        if (part == 0) firstPartThread = std::this_thread::get_id();
      });
      for (std::int32_t part = 0; part < parts; ++part) {
        EXPECT_EQ(runs[static_cast<std::size_t>(part)], 1) << helpers << " " << job << " " << part;
      }
      if (parts > 0) {
        EXPECT_EQ(firstPartThread, std::this_thread::get_id());
      }
    }
  }
}

// The helpers do share the work: in a job of as many parts as threads, each part waits (for a
// while) until all have started, which they do only if they run at once.
TEST(TWorkerThreads, RunsThePartsAtOnce) {
  TWorkerThreads workers(3);
  std::atomic<int> started = 0;
  std::atomic<bool> allMet = true;
  std::set<std::thread::id> threads;
  std::mutex mutex;
  workers.Run(4, [&](std::int32_t) {
    ++started;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    if (started < 4) allMet = false;
    const std::lock_guard lock(mutex);
    threads.insert(std::this_thread::get_id());
  });
  EXPECT_TRUE(allMet);
  EXPECT_EQ(threads.size(), 4u);
}

}  // namespace
}  // namespace coil
