// The battle entry of each SceneBattle of the story-trigger table, through a table so
// that a test can stand in for an entry.
#pragma once

#include <cstdint>

#include "scenes/story_triggers.h"

constexpr int kSceneBattleCount = static_cast<int>(SceneBattle::kSuika) + 1;

// Runs one battle and returns its BattleResult; nullptr for a row without one.
using SceneBattleEntry = uint8_t (*)();

struct SceneBattleEntries {
  SceneBattleEntry entry[kSceneBattleCount] = {};
};
extern SceneBattleEntries sceneBattleEntries;

// The entry of a battle (nullptr when it has none).
SceneBattleEntry SceneBattleEntryOf(SceneBattle battle);
// The real entries again.
void ResetSceneBattleEntries();
