// A few threads kept for the kit's work off the game thread (pictures decoded ahead):
// started at the first job and kept, so that asking for work costs a queue entry, not
// a new thread. Jobs run in the order they were given, each on whichever thread is
// free; a job's result (or its exception) comes back through its future. How many
// threads: worker_threads.cpp (MIRTE_WORKERS, when set, names the number).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kit {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  // Lets the jobs given run to their end, then joins the threads.
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  // Queues `job`; throws std::system_error when no thread can be started.
  template <typename Job>
  auto Submit(Job job) -> std::future<decltype(job())> {
    using Result = decltype(job());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    Queue([task] { (*task)(); });
    return result;
  }

 private:
  void Queue(std::function<void()> job);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace kit
