// The kit's worker threads: one fewer than the cores the process may run on, at least
// one and at most three, so that the game thread keeps a core of its own. MIRTE_WORKERS
// names another number, from 1 to 16 (the tests give each test its share of the cores).
#include "kit/worker_threads.h"

#include <sched.h>

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace kit {
namespace {

// The cores this process may run on (fewer than the machine's under taskset).
unsigned UsableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
  return std::thread::hardware_concurrency();
}

unsigned WorkerCount() {
  if (const char* asked = std::getenv("MIRTE_WORKERS")) {
    unsigned count = 0;
    const char* end = asked + std::strlen(asked);
    auto [stop, error] = std::from_chars(asked, end, count);
    if (error == std::errc() && stop == end && count >= 1 && count <= 16) return count;
  }
  const unsigned cores = UsableCores();
  return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
}

}  // namespace

WorkerThreads::~WorkerThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerThreads::Queue(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (threads_.empty()) {
      const unsigned count = WorkerCount();
      // A thread that cannot be started throws; those started already serve.
      while (threads_.size() < count) threads_.emplace_back([this] { Work(); });
    }
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerThreads::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) break;  // stopping, with every job done
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
  // A decode may leave data of SDL's with the thread (its last error): SDL frees it for
  // the threads it starts itself only.
  SDL_TLSCleanup();
}

}  // namespace kit
