// The story run's pad scripts (this folder), in the order the story plays them from a
// new game to its end, with seed 1.
#pragma once

#include <string>

inline constexpr const char* kStoryScripts[] = {
    "new_game.pad",         "to_the_king.pad",      "to_the_town.pad",         "to_the_spirit.pad",
    "to_shanghai.pad",      "to_the_black_box.pad", "to_the_chase.pad",        "to_the_magic_forest.pad",
    "to_where_next.pad",    "to_udonge.pad",        "to_the_hammer_chest.pad", "to_eientei.pad",
    "to_mokou.pad",         "to_erin.pad",          "to_eientei_again.pad",    "to_yugi.pad",
    "to_the_dark_area.pad", "to_the_water.pad",     "to_the_boots_chest.pad",  "to_the_finale.pad",
};
inline constexpr unsigned kStorySeed = 1;

// The text of a script of this folder ("" when it cannot be read).
std::string ReadStoryScript(const std::string& name);
