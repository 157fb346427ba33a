// The view of the underground's tutorials: the field as its frame shows it there, with
// the water over the flooded areas and the darkness of the dark ones.
#pragma once

#include <functional>

#include "scenes/scene_framework.h"

// NPCs, partner, heroine (facing, or an expression picture when not -1), objects, then
// the water overlay while it is up and the darkness unless she rides.
SceneView UndergroundView(int facing = 0, int expression = -1);
// A walking partner who stands at another height than the others (Udonge, Yugi) is put
// at the usual height for the talk, before another partner takes her place.
void StandPartnerForTalk();
// The talks with a character the scene draws itself: objects, partner, heroine (or an
// expression picture when not -1), enemies, then the character.
SceneView CharacterTalkView(std::function<void()> drawCharacter, int expression = -1);
