// What the loop, random and file pieces of the kit share.
#pragma once

#include <cstdint>
#include <string>

namespace kit {

// Seeds KitRandom with `seed`, or from the clock when not `seeded`.
void SeedRandom(bool seeded, uint32_t seed);
// Headless: moves the virtual clock on without a flip (a blocking sound's length).
// Nothing happens with a window, where time passes by itself.
void AdvanceVirtualClock(double ms);
// A Shift-JIS text as UTF-8 (for the caption and file names); ASCII is kept as it is.
std::string ShiftJisToUtf8(const std::string& text);

}  // namespace kit
