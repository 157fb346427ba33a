// KitRandom: a Mersenne Twister, seeded by the host or from the clock.
#include <ctime>
#include <random>

#include "kit/kit.h"
#include "kit/kit_loop.h"

namespace kit {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine;
  return engine;
}
}  // namespace

void SeedRandom(bool seeded, uint32_t seed) {
  if (!seeded) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    seed = static_cast<uint32_t>(now.tv_sec) * 1000003u ^ static_cast<uint32_t>(now.tv_nsec);
  }
  Engine().seed(seed);
}

}  // namespace kit

int KitRandom(int n) {
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int>(0, n)(kit::Engine());
}
