// A whole field battle for each partner: the game continued from a save that names
// the partner, the kedama of stage 0 area 1 met, the first move handed to the partner
// with L, and the partner's basic attack, from the pad, wins it.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/enemy_pictures.h"
#include "core/sprite_bank.h"
#include "field/battle_handover.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"

namespace {

// The slide-in, L (the partner moves first), A (the basic attack), A (its target);
// then whatever the attack asks is left undone, and A taps through the results.
std::string PartnerOpensWithItsBlow() {
  std::string script = "135 -\n1 L\n30 -\n1 A\n10 -\n1 A\n700 -\n";
  for (int i = 0; i < 60; ++i) script += "1 A\n5 -\n";
  return script;
}

class PartnerFieldBattle : public mirte_test::HeadlessTest {
 protected:
  // A save at the meadow with all five partners and `partner` walking; a kedama of 1 HP.
  void ContinueWith(int partner) {
    ResetGameRecords();
    folder_.Write("Data/EnemyList.txt",
                  "name level hp strike b bhits c chits defence altitude\n"
                  "ヨワイケダマ 1 1 1 0 0 0 0 0 0\n");
    SetNewGameValues();
    fieldState.stage = 0;
    fieldState.area = 1;
    playerState.partnerCount = 5;
    playerState.partnerIndex = partner;
    folder_.Write("savefile1.pat", EncodeSaveFile());
    ResetGameRecords();
    Start({.padScript = PartnerOpensWithItsBlow(), .seed = 5});
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    fieldState.continueGame = 1;
    StartGameState();
    // The kedama's picture, as play loads it: its height sets the enemy's place and the
    // doll's reach (with no picture it stands below the running doll's floor).
    LoadEnemyPictures(spriteBank, 0);
    playerState.heroX = 640;
    playerState.heroY = 270;
  }
};

TEST_F(PartnerFieldBattle, EachPartnersBlowWinsTheBattle) {
  for (int partner = kPartnerIku; partner <= kPartnerYugi; ++partner) {
    SCOPED_TRACE(partner);
    ContinueWith(partner);
    ASSERT_EQ(playerState.partnerIndex, partner);
    ASSERT_EQ(fieldState.fieldEnemies[0].kind, 0);
    EXPECT_EQ(StartFieldBattle(0, kPlainContact), kBattleWon);
    EXPECT_EQ(battleState.defeatedCount, 1);
    EXPECT_EQ(battleState.partnerFirst, 1);  // the heroine never moved
    EXPECT_EQ(playerState.hp, playerState.maxHp);
  }
}

}  // namespace
