// Core's global records: the player's, the field's, the settings, the sound bank
// and the main loop's statics (the sprite bank is defined beside its loader). The
// other layers define their records beside their code; ResetGameRecords (src/flow)
// resets every layer's.
#include "core/game_records.h"

#include "core/sprite_bank.h"

PlayerState playerState;
PartnerStats partnerStats[kPartnerKinds];
float skillValues[6];
uint8_t knownEnemyKinds[kEnemyKindSlots];
uint8_t difficulty;

FieldState fieldState;

GameConfig gameConfig;
SoundBank soundBank;
MainLoopStatics mainLoopStatics;

void ResetCoreRecords() {
  playerState = PlayerState{};
  for (PartnerStats& stats : partnerStats) stats = PartnerStats{};
  for (float& value : skillValues) value = 0;
  for (uint8_t& known : knownEnemyKinds) known = 0;
  difficulty = 0;
  fieldState = FieldState{};
  gameConfig = GameConfig{};
  soundBank = SoundBank{};
  mainLoopStatics = MainLoopStatics{};
  ResetSpriteBank();
}
