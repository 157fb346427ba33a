// A hash of the kit's back buffer (FNV-1a over its 16-bit words): two draws that leave
// the same screen give the same hash.
#pragma once

#include <cstdint>

#include "kit/kit_host.h"

namespace mirte_test {

inline uint64_t ScreenHash() {
  uint64_t hash = 14695981039346656037ull;
  const uint16_t* screen = kit::BackBuffer();
  for (int i = 0; i < kit::kScreenWidth * kit::kScreenHeight; ++i) hash = (hash ^ screen[i]) * 1099511628211ull;
  return hash;
}

}  // namespace mirte_test
