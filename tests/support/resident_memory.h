// The resident memory of this process in bytes, from /proc/self/statm (-1 when unread).
#pragma once

#include <unistd.h>

#include <cstdio>

namespace mirte_test {

inline long ResidentBytes() {
  long pages = 0, resident = 0;
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return -1;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = -1;
  std::fclose(statm);
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace mirte_test
