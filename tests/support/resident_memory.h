// The resident memory of this process in bytes, from /proc/self/statm (-1 when unread).
#pragma once

#include <unistd.h>

#include <cstdio>

namespace mirte_test {

// Under ThreadSanitizer the resident memory also counts the shadow memory the sanitizer
// maps beside what the process touches, so that a bound on what one step adds to it
// cannot be checked there.
#if defined(__SANITIZE_THREAD__)
constexpr bool kResidentCountsShadow = true;
#elif defined(__has_feature)
constexpr bool kResidentCountsShadow = __has_feature(thread_sanitizer);
#else
constexpr bool kResidentCountsShadow = false;
#endif

inline long ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return -1;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
  std::fclose(statm);
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace mirte_test
