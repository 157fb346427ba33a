#include "flow/new_game.h"

#include <gtest/gtest.h>

#include "core/game_records.h"
#include "core/save_file.h"
#include "core/story_points.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {


class NewGame : public mirte_test::HeadlessTest {
 protected:
  NewGame() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  // A played game: every record the set-up writes holds something else.
  void Scribble() {
    PlayerState& p = playerState;
    FieldState& f = fieldState;
    p.level = 9, p.hp = 1, p.maxHp = 60, p.spirit = 0.25, p.maxSpirit = 20, p.expToNext = 3;
    p.bpMax = 12, p.bpUsed = 7, p.deckMax = 8, p.grazeFrames = 60, p.hammerPower = 5;
    p.bShotPower = 3, p.cShotPower = 4, p.skillLevel = 3, p.heroinePose = 0;
    p.money = 5000, p.currentDeck = 3, p.partnerCount = 5, p.partnerIndex = 4, p.peachCoins = 9;
    p.comboUnlocked = p.flatModeUnlocked = p.hammerGrade = p.superBoots = 1;
    p.ownedCardCount[3] = 2;
    p.deckCardCount[1][3] = 1;
    p.deckSize[1] = 1;
    p.decks[1] = {4};
    p.badges.resize(3);
    p.inventory.resize(4);
    p.storageBox.resize(2);
    p.heroX = 999, p.heroY = 888, p.heroVx = 7, p.heroVy = 6;
    f.partnerX = f.partnerY = f.partnerVx = f.partnerVy = 5;
    f.partnerBobStep = -0.05;
    for (PartnerStats& stats : partnerStats) stats = {2, 9, 9, 9};
    f.stage = 4, f.area = 12, f.storyProgress = 21, f.sideProgress = 1;
    f.storyFlags[191] = f.defeatedFlags[2999] = f.objectFlags[255] = 1;
    f.badgeExchangeBought[13] = 1;
    f.itemPurchaseCount[6] = 3;
    knownEnemyKinds[95] = 1;
    difficulty = 3;
    // A field action under way when play ended (a thrown hammer in flight).
    p.heroAction = 2, f.actionTimer = 9;
    // Values the table does not name, which a game changes all the same.
    p.flatModeActive = 1, p.jumpMenuUnlocked = 1, p.hand[0] = 7;
    p.spiritRegen = 1.25, p.guardStance = 4;
    f.waterFlag = 1, f.hudSlide = 0, f.bgmFadeStep = 4, f.trailIndex = 50;
  }
};

TEST_F(NewGame, SetsTheNewGameTable) {
  Scribble();
  SetNewGameValues();
  const PlayerState& p = playerState;
  const FieldState& f = fieldState;
  EXPECT_EQ(p.spirit, 5.0);
  EXPECT_EQ(p.hp, 10);
  EXPECT_EQ(p.maxHp, 10);
  EXPECT_EQ(p.expToNext, 20.0);
  EXPECT_EQ(p.bShotPower, 0.5);
  EXPECT_EQ(p.cShotPower, 0.5);
  EXPECT_EQ(p.heroinePose, 1);
  EXPECT_EQ(p.skillLevel, 0);
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.maxSpirit, 5);
  EXPECT_EQ(p.bpMax, 3);
  EXPECT_EQ(p.bpUsed, 0);
  EXPECT_EQ(p.deckMax, 2);
  EXPECT_EQ(p.grazeFrames, 30);
  EXPECT_EQ(p.hammerPower, 1);
  EXPECT_EQ(p.money, 100);
  EXPECT_EQ(p.currentDeck, 0);
  EXPECT_EQ(p.partnerCount, 1);
  EXPECT_EQ(p.partnerIndex, 0);
  EXPECT_EQ(p.peachCoins, 0);
  EXPECT_EQ(p.comboUnlocked + p.flatModeUnlocked + p.hammerGrade + p.superBoots, 0);
  const float skills[6] = {0.8f, 5, 4, 0.4f, 4, 10};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(skillValues[i], skills[i]) << i;
  EXPECT_EQ(difficulty, 1);
  EXPECT_EQ(p.ownedCardCount[3], 0);
  EXPECT_EQ(p.deckCardCount[1][3], 0);
  EXPECT_EQ(p.deckSize[1], 0);
  EXPECT_TRUE(p.decks[1].empty());
  EXPECT_TRUE(p.badges.empty());
  EXPECT_TRUE(p.inventory.empty());
  EXPECT_GE(p.inventory.capacity(), 10u);
  EXPECT_TRUE(p.storageBox.empty());
  EXPECT_EQ(p.heroX, 200);
  EXPECT_EQ(p.heroY, -100);
  EXPECT_EQ(p.heroVx, 0);
  EXPECT_EQ(f.partnerX, 120);
  EXPECT_EQ(f.partnerY, -130);
  EXPECT_EQ(f.partnerVx, 0);
  EXPECT_EQ(f.partnerVy, 0);
  EXPECT_EQ(f.partnerBobStep, 0.05);
  const int powers[kPartnerKinds] = {1, 3, 1, 1, 4, 0};
  for (int k = 0; k < kPartnerKinds; ++k) {
    EXPECT_EQ(partnerStats[k].rank, 0) << k;
    EXPECT_EQ(partnerStats[k].power, powers[k]) << k;
  }
  EXPECT_EQ(partnerStats[0].special2Power, 1.0);
  EXPECT_EQ(partnerStats[1].special1Power, 1.0);
  EXPECT_EQ(partnerStats[0].special1Power, 0);  // not written: as a started program has it
  EXPECT_EQ(f.stage, 0);
  EXPECT_EQ(f.area, 0);
  EXPECT_EQ(f.storyProgress, 0);
  EXPECT_EQ(f.sideProgress, 0);
  EXPECT_EQ(f.storyFlags[191] + f.defeatedFlags[2999] + f.objectFlags[255], 0);
  EXPECT_EQ(f.badgeExchangeBought[13] + f.itemPurchaseCount[6] + knownEnemyKinds[95], 0);
  // No field action runs on into the new game: the action ends with its timer.
  EXPECT_EQ(p.heroAction, 0);
  EXPECT_EQ(f.actionTimer, 0);
  // Nothing else of the played game stays either: the rest is as a started program
  // has it, the status strip hidden.
  EXPECT_EQ(p.flatModeActive, 0);
  EXPECT_EQ(p.jumpMenuUnlocked, 0);
  EXPECT_EQ(p.hand[0], 0);
  EXPECT_EQ(p.heroVy, 0);
  EXPECT_EQ(p.spiritRegen, 0);
  EXPECT_EQ(p.guardStance, 0);
  EXPECT_EQ(f.waterFlag, 0);
  EXPECT_EQ(f.hudSlide, -80);
  EXPECT_EQ(f.bgmFadeStep, 0);
  EXPECT_EQ(f.trailIndex, 0);
}

TEST_F(NewGame, AContinuedGameLeavesNothingOfThePreviousOne) {
  // The slot holds a small game: no badges, no items, no cards, saved in stage 1.
  SetNewGameValues();
  fieldState.stage = 1;
  fieldState.area = 2;
  fieldState.saveSlot = 2;
  ASSERT_TRUE(WriteSaveFile());

  Scribble();
  fieldState.saveSlot = 2;
  fieldState.continueGame = 1;
  StartGameState();
  const PlayerState& p = playerState;
  EXPECT_EQ(fieldState.stage, 1);
  EXPECT_EQ(fieldState.area, 2);
  EXPECT_TRUE(p.badges.empty());
  EXPECT_TRUE(p.inventory.empty());
  EXPECT_TRUE(p.storageBox.empty());
  EXPECT_EQ(p.money, 100);
  EXPECT_EQ(p.ownedCardCount[3], 0);
  EXPECT_EQ(fieldState.defeatedFlags[2999], 0);
  EXPECT_EQ(p.superBoots, 0);  // follows the loaded story point, not the last game
}

TEST_F(NewGame, AGameSavedAtStoryPointEightMovesToTheTown) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(6, 2, 7, kStoryAliceBeaten));
  fieldState.saveSlot = 6;
  fieldState.continueGame = 1;
  StartGameState();
  EXPECT_EQ(fieldState.stage, 0);
  EXPECT_EQ(fieldState.area, 8);
  EXPECT_EQ(playerState.comboUnlocked, 1);
  EXPECT_EQ(playerState.flatModeUnlocked, 1);
  EXPECT_EQ(playerState.hammerGrade, 0);
}

// A slot that cannot be read after all (gone, or damaged since the selection read it)
// starts a new game, prologue and all, rather than new values standing on a save block.
TEST_F(NewGame, AMissingOrUnreadableSlotStartsANewGame) {
  folder_.Write("savefile4.pat", "1794\n268\n5893\n");
  for (int slot : {5, 4}) {
    Scribble();
    fieldState.saveSlot = static_cast<int8_t>(slot);
    fieldState.continueGame = 1;
    StartGameState();
    EXPECT_EQ(playerState.level, 1) << slot;
    EXPECT_EQ(fieldState.stage, 0) << slot;
    EXPECT_EQ(fieldState.continueGame, 0) << slot;
  }
}

TEST_F(NewGame, ReadsTheCardNamesAndTheHeldPad) {
  folder_.Write("Data/CardList.txt", "Fire Ice\n");
  Start({.padScript = "3 A\n"});
  StartGameState();
  EXPECT_STREQ(playerState.cardNames[0], "Fire");
  EXPECT_STREQ(playerState.cardNames[1], "Ice");
  EXPECT_STREQ(playerState.cardNames[2], "");
  EXPECT_EQ(fieldState.pad.prev, 16);
}

}  // namespace
