#include "core/data_numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

double Held(double value, const NumberRange& range) {
  if (value >= range.low && value <= range.high) return value;
  if (!range.clamp) return range.fallback;
  return value < range.low ? range.low : range.high;
}

}  // namespace

int32_t DataInt(const char* token, const NumberRange& range) {
  if (!token) return static_cast<int32_t>(range.fallback);
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(token, &end, 10);
  if (end == token) return static_cast<int32_t>(range.fallback);
  // A number past 64 bits comes back as the largest one of its sign, which is
  // outside every range and so is held like any other number outside.
  return static_cast<int32_t>(Held(static_cast<double>(value), range));
}

double DataReal(const char* token, const NumberRange& range) {
  if (!token) return range.fallback;
  char* end = nullptr;
  double value = std::strtod(token, &end);
  if (end == token || !std::isfinite(value)) return range.fallback;
  return Held(value, range);
}
