// Setting up a battle: the party of a field encounter, the heroine's battle values,
// the technique menus and badge flags from the equipped badges, the card pile and
// opening hand, the enemies' statistics and their places on the screen.
#pragma once

#include <cstdint>

#include "core/player_state.h"

// Reads row `partyRow` of the current area's party file into the enemy slots,
// sets enemyCount and runs SetUpBattle.
void LoadEnemyParty(int8_t partyRow);

// Builds the battle from the kinds in slots 0 to enemyCount - 1 (enemyCount is kept
// within 0 to 8); every other slot is emptied (not alive, removed).
void SetUpBattle();

// ---- the steps of the set-up ----------------------------------------------------------

// The battle's counters started afresh for a new party: target, defeated count, who
// acts first, the skip and flee marks, the shield, the loss, round 1 and the heroine's
// command. The second party of a two-party battle starts with this alone; SetUpBattle
// also clears the round's guards and marks.
void StartBattleCounters();

// Empties both technique menus, clears the badge flags and applies every equipped
// badge in the order of the owned list (rows, flags, heroineDefence,
// jumpMenuUnlocked, which is cleared first), then the boomerang row when hammerGrade is above 0. A menu
// keeps at most kTechniqueRows rows; rows past that are left out.
void ApplyEquippedBadges();

// Refills the DrawPile from the current Deck and shuffles it, keeps at most one card
// badge (17 to 22) whose card is in the pile and deals the opening cards
// (the card badge's card, and one more with badge 12).
void PrepareCards();

// The card a card badge (17 to 22) deals; 0 for any other badge.
int CardOfCardBadge(int badgeId);

// Places the partner from the height of its first standing picture.
void PlacePartner();

// The width and height a slot takes up in the placement (before the eighth).
void PlacementSize(int slot, int& width, int& height);
// Places slots enemyCount - 1 down to 0 from the right edge (x 540) and sets their
// homes.
void PlaceEnemies();
