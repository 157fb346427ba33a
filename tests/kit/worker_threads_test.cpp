// The kit's worker threads: every job given runs once and hands back its result or its
// exception, and the threads are joined only once every job given has run.
#include "kit/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <vector>

namespace {

TEST(WorkerThreads, EveryJobRunsOnceAndHandsBackItsResult) {
  kit::WorkerThreads workers;
  std::vector<std::future<int>> results;
  for (int i = 0; i < 100; ++i) results.push_back(workers.Submit([i] { return i * i; }));
  std::future<int> failing = workers.Submit([]() -> int { throw std::runtime_error("bad picture"); });
  for (int i = 0; i < 100; ++i) EXPECT_EQ(results[i].get(), i * i);
  EXPECT_THROW(failing.get(), std::runtime_error);
}

TEST(WorkerThreads, TheThreadsAreJoinedOnlyOnceEveryJobHasRun) {
  std::atomic<int> done = 0;
  {
    kit::WorkerThreads workers;
    for (int i = 0; i < 200; ++i) workers.Submit([&done] { done.fetch_add(1); });
  }
  EXPECT_EQ(done.load(), 200);
}

}  // namespace
