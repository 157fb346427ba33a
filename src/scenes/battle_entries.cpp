/*
 * Maps each story-trigger battle name to the scripted battle that runs it and hands that battle's
 * result straight back to the scene.
 */
#include "scenes/battle_entries.h"

#include "battle/battle_kinds.h"
#include "techniques/scripted_battles.h"

uint8_t RunBattleEntry(SceneBattle battle) {
  switch (battle) {
    case SceneBattle::kPractice: return RunBattlePractice(1);
    case SceneBattle::kKedamaKing: return RunKedamaKingBattle();
    case SceneBattle::kDolls: return RunDollBattle3(kPlainContact);
    case SceneBattle::kBlackBox: return RunBlackBoxBattle();
    case SceneBattle::kSpirit: return RunSpiritBattle();
    case SceneBattle::kAlice: return RunAliceBattle();
    case SceneBattle::kKaguya1: return RunKaguyaBattle1();
    case SceneBattle::kKaguya2: return RunKaguyaBattle2();
    case SceneBattle::kYugi: return RunYugiBattle();
    case SceneBattle::kSuika: return RunSuikaBattle();
    // Neither of these starts a battle here; both leave the switch and report the kBattleWon value
    // below.
    case SceneBattle::kNone:
    case SceneBattle::kDollChase: break;
  }
  return kBattleWon;
}
