// A small battle laid out in the test for the heroine's techniques: a headless kit
// with a pad script, enemies of 64 x 96 pixels standing at x 400, 500, ... on the
// heroine's line, the heroine at home (140, 314) and the partner behind her.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace technique_test {

// An enemy list: "name level hp strike b bHits c cHits defence altitude" for the kinds
// of `rows`; every kind not named is a weak kedama.
inline std::string EnemyListText(const std::map<int, std::string>& rows) {
  std::string text = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) {
    auto row = rows.find(kind);
    text += (row != rows.end() ? row->second : "E 1 1 1 0 0 0 0 0 0") + "\n";
  }
  return text;
}

// n copies of a script line.
inline std::string Repeat(const std::string& lines, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += lines;
  return out;
}

class TechniqueBattle : public mirte_test::HeadlessTest {
 protected:
  TechniqueBattle() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}

  // Restarts the kit with a script (the window closes when it ends) and lays out the
  // battle afresh; the frames presented at the flips `screenshots` names are saved.
  void Start(const std::string& script, int enemies = 2, uint32_t seed = 1,
             const std::map<int, std::string>& screenshots = {}) {
    Start({.padScript = script, .seed = seed, .screenshots = screenshots}, enemies);
  }
  // The same with the kit's options given whole (a pad provider that watches the
  // battle frame by frame, for one).
  void Start(mirte_test::HeadlessOptions options, int enemies) {
    ResetGameRecords();
    HeadlessTest::Start(std::move(options));
    gameConfig = kDefaultGameConfig;
    spriteBank.enemyA[0][0] = {KitMakeImage(64, 96)};
    for (int kind = 0; kind < 3; ++kind) spriteBank.partnerLists[kind][0] = {KitMakeImage(40, 160)};
    BattleState& b = battleState;
    b.enemyCount = enemies;
    b.battlePhase = 0;
    for (int i = 0; i < enemies; ++i) {
      BattleEnemy& e = battleEnemies[i];
      e.alive = 1;
      e.removed = 0;
      e.hp = e.maxHp = 100;
      e.kind = 0;
      e.x = e.homeX = static_cast<float>(400 + 100 * i);
      e.y = e.homeY = 314;
    }
    for (int i = enemies; i < kBattleEnemySlots; ++i) battleEnemies[i].removed = 1;
    PlayerState& p = playerState;
    p.homeX = 140;
    p.homeY = 314;
    p.heroX = 140;
    p.heroY = 314;
    p.heroVx = 8;
    p.hp = p.maxHp = 10;
    p.spirit = p.maxSpirit = 5;
    p.drawPile = {1, 2, 3, 4, 5, 6};
    p.partnerCount = 3;
    partnerBattle.partnerHomeX = 60;
    partnerBattle.partnerBattleX = 60;
    partnerBattle.partnerBattleY = 300;
  }
};

}  // namespace technique_test
