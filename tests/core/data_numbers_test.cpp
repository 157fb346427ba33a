#include "core/data_numbers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr NumberRange kQuantity = Clamped(-10, 10, 3);
constexpr NumberRange kIndex = IndexOr(0, 9, -1);

TEST(DataNumbers, TokensAreReadAsAtoiAndAtofWouldButHeldToTheirRange) {
  struct Case {
    const char* token;
    int32_t quantity, index;
    double real;
  } cases[] = {
      {"7", 7, 7, 7},
      {"-4", -4, -1, -4},
      {"12.75", 10, -1, 10},
      {"2.5", 2, 2, 2.5},       // a whole number takes the part before the point
      {"5abc", 5, 5, 5},        // and, as atoi, stops at what is not a digit
      {"abc", 3, -1, 3},        // no number: the fallback
      {"", 3, -1, 3},
      {"nan", 3, -1, 3},        // not finite: the fallback
      {"-inf", 3, -1, 3},
      {"infinity", 3, -1, 3},
      {"1e300", 1, 1, 10},      // huge but finite: held to the end
      {"-1e400", -1, -1, 3},    // past a double: infinite, so the fallback
      {"2147483648", 10, -1, 10},
      {"-2147483649", -10, -1, -10},
      {"99999999999999999999999", 10, -1, 10},
      {"-99999999999999999999999", -10, -1, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(DataInt(c.token, kQuantity), c.quantity);
    EXPECT_EQ(DataInt(c.token, kIndex), c.index);
    EXPECT_DOUBLE_EQ(DataReal(c.token, kQuantity), c.real);
  }
  EXPECT_EQ(DataInt(nullptr, kIndex), -1);
  EXPECT_TRUE(std::isfinite(DataReal("nan", Clamped(0, 1))));
}

}  // namespace
