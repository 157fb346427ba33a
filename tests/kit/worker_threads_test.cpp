// The kit's worker threads: every job given runs once and hands back its result or its
// exception, the threads are joined only once every job given has run, and there are as
// many threads as MIRTE_WORKERS names.
#include "kit/worker_threads.h"

#include <sched.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets MIRTE_WORKERS (unset for nullopt) while it lives, then puts back what was there.
class WorkersAsked {
 public:
  explicit WorkersAsked(std::optional<std::string> value) {
    if (const char* before = std::getenv("MIRTE_WORKERS")) before_ = before;
    if (value) {
      setenv("MIRTE_WORKERS", value->c_str(), 1);
    } else {
      unsetenv("MIRTE_WORKERS");
    }
  }
  ~WorkersAsked() {
    if (before_) {
      setenv("MIRTE_WORKERS", before_->c_str(), 1);
    } else {
      unsetenv("MIRTE_WORKERS");
    }
  }

 private:
  std::optional<std::string> before_;
};

// Runs `jobs` jobs; the first `together` of them wait until all of them are running at
// once (on as many threads), or until a minute has passed. Returns the threads used and
// whether the `together` jobs met.
struct Spread {
  size_t threads = 0;
  bool met = false;
};
Spread RunJobs(int jobs, int together) {
  std::mutex mutex;
  std::condition_variable arrived;
  int waiting = 0;
  bool met = true;
  std::set<std::thread::id> threads;
  {
    kit::WorkerThreads workers;
    std::vector<std::future<void>> done;
    for (int i = 0; i < jobs; ++i) {
      done.push_back(workers.Submit([&, i] {
        std::unique_lock<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        if (i >= together) return;
        ++waiting;
        arrived.notify_all();
        // A bound only against a hang: the jobs meet at once when there are threads enough.
        if (!arrived.wait_for(lock, std::chrono::minutes(1), [&] { return waiting >= together; })) met = false;
      }));
    }
    for (auto& job : done) job.get();
  }
  return {threads.size(), met};
}

TEST(WorkerThreads, AsManyThreadsAsMirteWorkersNames) {
  for (int count : {1, 3, 5}) {
    WorkersAsked asked(std::to_string(count));
    const Spread spread = RunJobs(200, count);
    EXPECT_TRUE(spread.met) << count;
    EXPECT_EQ(spread.threads, static_cast<size_t>(count));
  }
}

// Unset, or not a number from 1 to 16: one fewer than the cores this process may run on,
// from one to three.
TEST(WorkerThreads, OtherwiseOneFewerThanTheUsableCoresFromOneToThree) {
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  const int cores = CPU_COUNT(&set);
  const int expected = std::clamp(cores - 1, 1, 3);
  for (std::optional<std::string> value : std::initializer_list<std::optional<std::string>>{
           std::nullopt, "", "0", "17", "two", "2x", "-1"}) {
    WorkersAsked asked(value);
    const Spread spread = RunJobs(200, expected);
    EXPECT_TRUE(spread.met) << value.value_or("(unset)");
    EXPECT_EQ(spread.threads, static_cast<size_t>(expected)) << value.value_or("(unset)");
  }
}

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
