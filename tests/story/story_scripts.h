// The story run's pad scripts (this folder; their order is the legs' of story_legs.h),
// played with seed 1.
#pragma once

#include <string>

inline constexpr unsigned kStorySeed = 1;

// The text of a script of this folder ("" when it cannot be read).
std::string ReadStoryScript(const std::string& name);
