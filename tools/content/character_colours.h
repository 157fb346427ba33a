// The characters' body colours, chosen so that any two who meet in one battle or one
// scene tell apart at a glance (tests/content/character_colours_test.cpp says who meets
// whom and measures them as the game draws them).
#pragma once
#include <string>

#include "canvas.h"

// The body colour of a character by its lower-case name ("mirte", "alice", "goriate"),
// or `otherwise` for one the table does not list.
Rgb CharacterColour(const std::string& character, Rgb otherwise);
