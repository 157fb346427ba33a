// The practice battle: a kedama of 1000 HP that nothing can hurt for long, the lessons
// behind the left A, and the heroine as she was afterwards.
#include "battle/battle_frame.h"
#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_scene.h"
#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "core/game_config.h"
#include "core/message_windows.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/scripted_battle_loop.h"
#include "techniques/scripted_battles.h"

namespace {

// Used as both hp and maxHp of the single practice enemy, which PracticeEnemyTurn refills after
// each enemy turn.
constexpr int16_t kPracticeHp = 1000;

void ShowIntroPages() {
  static const char* const kPages[6][2] = {
      {"プラクティスモードでは、バトルの練習ができます　", "ここで基本を身につけておきましょう　"},
      {"こちらの攻撃だけでなく、敵の攻撃時にAを押すことで　　", "発動するガードやグレイズは非常に重要になります　"},
      {"詳しくは←＋Aコマンドでマニュアルを　", "ご覧ください　"},
      {"プラクティスモードはメニューのコンフィグから　", "いつでも利用できます　"},
      {"今後も新しいワザを試したいときなどに　", "活用してください　"},
      {"プラクティスモードから抜けたいときは　", "←＋Dコマンドで逃げてください　"},
  };
  PadEdges pad = PadEdges::Settled();
  // Each of the six two-line pages waits for A; there is no way back.
  for (const auto& page : kPages) {
    NarrationWindow("　", "　", "　", 1, 0);
    while (BattleWindowOpen()) {
      DrawBattleScene();
      DrawHeroine(0);
      DrawEnemies();
      DrawPartner(0);
      NarrationWindow(page[0], page[1], "　", 0, 0);
      pad.Read();
      // Only A moves to the next page; Settle keeps that press from carrying into the next page.
      if (pad.Pressed(gameConfig.padA)) {
        PlaySlot(kSeSelect);
        pad.Settle();
        break;
      }
      pad.Roll();
      KitFlip();
    }
  }
}

// After an enemy turn that was not skipped, and its round start: everything full again.
void PracticeEnemyTurn() {
  BattleState& b = battleState;
  // skipped is read before the phase runs, because RunBattlePhase can change it.
  const bool skipped = b.skipEnemyPhase != 0;
  RunBattlePhase(kBattlePractice);
  // A skipped turn or a lost battle gets no refill.
  if (skipped || b.lost) return;
  PlayerState& p = playerState;
  p.spirit = p.maxSpirit;
  p.hp = p.maxHp;
  battleEnemies[0].hp = battleEnemies[0].maxHp;
}

}  // namespace

uint8_t RunBattlePractice(uint8_t showIntro) {
  PlayerState& p = playerState;
  // spirit and hp are saved here and put back at the end, so nothing spent in practice is kept.
  const double spirit = p.spirit;
  const int32_t hp = p.hp;
  p.hp = p.maxHp;
  battleEnemies[0].kind = 0;
  battleState.enemyCount = 1;
  SetUpBattle();
  battleScene.leftCommandNames[0] = "マニュアル";
  // Set after SetUpBattle, so the 1000 overrides whatever the setup gave enemy kind 0.
  battleEnemies[0].hp = battleEnemies[0].maxHp = kPracticeHp;
  RunBattleIntro();
  // Only the value 1 shows the pages.
  if (showIntro == 1) ShowIntroPages();
  battleState.battlePhase = 0;

  BossMusic none;
  // The enemyTurn hook replaces the plain enemy phase, so the refill runs each round.
  const EntryPlan plan{.mode = kBattlePractice, .rewardMode = 1, .enemyTurn = PracticeEnemyTurn};
  RunEntryLoop(plan, none);

  ReleaseBattleGraphics();
  p.hp = hp;
  p.spirit = spirit;
  // The left command name changed above is put back.
  battleScene.leftCommandNames[0] = "アイテム";
  // Practice always reports a win.
  return kBattleWon;
}
