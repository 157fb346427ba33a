// The global records, defined here in the order the game builds them; they are
// destroyed in the reverse order when the program ends. None of them saves anything
// when destroyed.
//
//   1 PlayerState (and the records kept beside it)
//   2 the eight BattleEnemy slots        (battle)
//   3 BattleScene                        (battle)
//   4 EnemyActions                       (battle)
//   5 FieldState
//   6 the two map-probe records          (field)
//   7 the scene object                   (scenes)
//   8 SpriteBank                         (core screens)
//   9 the pause-menu state               (inventory)
// GameConfig, SoundBank, the main loop's statics and the puzzle record are plain data.
#include "core/game_records.h"

#include "battle/battle_scene.h"
#include "core/sprite_bank.h"
#include "flow/title_screen.h"
#include "field/chase_set_piece.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/switches.h"
#include "puzzle/puzzle_game.h"

PlayerState playerState;
PartnerStats partnerStats[kPartnerKinds];
float skillValues[6];
uint8_t knownEnemyKinds[kEnemyKindSlots];
uint8_t difficulty;

FieldState fieldState;

GameConfig gameConfig;
SoundBank soundBank;
MainLoopStatics mainLoopStatics;

void ResetGameRecords() {
  playerState = PlayerState{};
  for (PartnerStats& stats : partnerStats) stats = PartnerStats{};
  for (float& value : skillValues) value = 0;
  for (uint8_t& known : knownEnemyKinds) known = 0;
  difficulty = 0;
  ResetBattleRecords();  // the enemy slots, BattleScene and EnemyActions
  fieldState = FieldState{};
  gameConfig = GameConfig{};
  soundBank = SoundBank{};
  mainLoopStatics = MainLoopStatics{};
  ResetSpriteBank();
  ResetFieldLayerCounters();
  titleScreen = TitleScreen{};
  ResetFieldFrameStatics();  // the double-tap times and the landing shake
  ResetSwitchStatics();      // the order of the pressed switches and the colour switch
  chaseStatics = ChaseStatics{};
  ResetChaseOperations();
  ResetPuzzleRecords();
}
