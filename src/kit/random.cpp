// KitRandom: a Mersenne Twister, seeded by the host or from the clock; the host may
// queue exact draws ahead of it.
#include <algorithm>
#include <ctime>
#include <deque>
#include <random>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_loop.h"

namespace kit {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine;
  return engine;
}
std::deque<int>& QueuedDraws() {
  static std::deque<int> draws;
  return draws;
}
}  // namespace

void SeedRandom(bool seeded, uint32_t seed) {
  QueuedDraws().clear();
  if (!seeded) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    seed = static_cast<uint32_t>(now.tv_sec) * 1000003u ^ static_cast<uint32_t>(now.tv_nsec);
  }
  Engine().seed(seed);
}

void QueueRandomDraws(const std::vector<int>& draws) { QueuedDraws().assign(draws.begin(), draws.end()); }

}  // namespace kit

int KitRandom(int n) {
  if (n <= 0) return 0;
  std::deque<int>& queued = kit::QueuedDraws();
  if (!queued.empty()) {
    const int draw = std::clamp(queued.front(), 0, n);
    queued.pop_front();
    return draw;
  }
  return std::uniform_int_distribution<int>(0, n)(kit::Engine());
}
