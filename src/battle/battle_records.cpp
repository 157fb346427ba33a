// The battle's global records, built before the program's entry in the game's
// order (after PlayerState: the enemy slots, the BattleScene, the EnemyActions).
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/enemy_defeats.h"
#include "battle/enemy_turn.h"

BattleState battleState;
BattleEnemy battleEnemies[kBattleEnemySlots];
BattleScene battleScene = MakeBattleScene();
PartnerBattleState partnerBattle;
EnemyActions enemyActions;
BattleSceneStatics battleSceneStatics;

void ResetBattleRecords() {
  battleState = BattleState{};
  for (BattleEnemy& enemy : battleEnemies) enemy = BattleEnemy{};
  battleScene = MakeBattleScene();
  partnerBattle = PartnerBattleState{};
  enemyActions = EnemyActions{};
  battleSceneStatics = BattleSceneStatics{};
  enemyTurn = EnemyTurn{};
  ResetEnemyDefeatRecords();
}
