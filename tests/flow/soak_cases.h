// The random-play soak's cases (random_play_soak_test.cpp), shared with the trace's
// fixed runs: each case's save, its pads and the play of one of its runs.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>

#include "flow/play_rules.h"
#include "support/headless_fixture.h"

namespace soak {

// What a run has seen of the game's steps, for the pads that play with a purpose.
struct PlaySteps {
  int frame = 0;
  int lastFieldFrame = -1;  // the frame of the last field frame
  bool inGameOver = false;
  bool inSlotList = false;
  int slotListFrame = 0;    // the frame the slot list opened
  int gameOverFrame = 0;
  int savesWritten = 0;
  int gameStarts = 0;
  int gameOvers = 0;
  int dropAttacks = 0;
  int cardPlays = 0;
  int winsWithACard = 0;  // battles won in a round in which she played a card
  int chaseFrames = 0;
  bool inChase = false;  // the chase's frames run (inside one field frame)
  int chaseBattles = 0;  // doll battles the chase started
  bool FieldFrameNow() const { return lastFieldFrame == frame - 1; }
};

// What the slot list is answered with after a game over.
enum class SlotChoice { kCancel, kEmptySlot, kOwnSlot };

// How a case plays.
enum class Play {
  kRandom,       // a player's pad at random (PlayerPad)
  kBattleChain,  // battle after battle (BattleChainPad)
  kGameOver,     // save, fall, and answer the slot list (GameOverPad)
  kChase,        // into the doll chase and through its battles (ChasePad)
};

struct SoakCase {
  const char* name;
  uint32_t salt;   // each case plays its own seeds, so that the cases do not all press alike
  bool fromTitle;  // the title and the save selection played at random too
  int stage, area;
  int16_t storyProgress;
  int level;
  int partners;
  int32_t money;
  Play play = Play::kRandom;
  int slot = 1;  // the slot the game is saved in (a new game: the empty slot it starts in)
  SlotChoice firstChoice = SlotChoice::kCancel;  // the game-over cases' first answer
  bool raisesWater = false;  // a stage-4 game-over case lifts the water before it falls
};

// Test listings name a case rather than print its bytes.
void PrintTo(const SoakCase& soak, std::ostream* out);


// Every case, in the order the soak lists them.
std::span<const SoakCase> SoakCases();

// The seed of run `number` of a case (made from the number and the case's salt).
uint32_t SeedOf(const SoakCase& soak, int number);

// Saves the case's game in its slot (a new game needs none).
void WriteCaseSave(const SoakCase& soak);

// Lays `folder` out as the game folder is before any play: what earlier plays wrote at
// its top (saves, an unreadable save's kept copy, the settings) is removed and the game
// folder's own files there are copied again. Each run of a soak starts so, and plays as
// its printed line plays it alone.
void StartFromTheGameFolder(const mirte_test::TempFolder& folder);

// The first slot of `folder` without a save file, 0 when every slot has one.
int EmptySlot(const mirte_test::TempFolder& folder);

// Plays run `number` of the case over `folder` for `frames` frames: its saves written
// (the folder laid out afresh first, StartFromTheGameFolder), the kit configured headless and seeded, the game from the
// title or from the case's slot, the case's pads, `rules` kept on the game's watched
// steps and checked after every frame. `kitStarted` is called once the kit is configured
// (a watch of the drawn texts starts there). What the play reached is returned.
PlaySteps PlaySoakRun(const mirte_test::TempFolder& folder, const SoakCase& soak, int number, int frames,
                      play_rules::RuleWatch& rules, const std::function<void()>& kitStarted);

}  // namespace soak
