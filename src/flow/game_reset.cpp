#include "flow/game_reset.h"

#include "battle/battle_scene.h"
#include "core/game_records.h"
#include "field/field_reset.h"
#include "inventory/pause_menu.h"
#include "flow/title_screen.h"
#include "puzzle/puzzle_game.h"
#include "scenes/scene_reset.h"
#include "techniques/boss_parties.h"

void ResetGameRecords() {
  ResetCoreRecords();
  ResetBattleRecords();  // the enemy slots, BattleScene and EnemyActions
  ResetBossRecords();
  ResetFieldRecords();
  ResetInventoryRecords();  // the pause menu
  ResetPuzzleRecords();
  ResetSceneRecords();  // the story-trigger log
  titleScreen = TitleScreen{};
}
