/*
 * Tests how picture lists are chosen and loaded. The name tables (each stage's enemy kinds, an
 * enemy kind's file stem, a map object's pictures and a place's backdrops) are checked as plain
 * functions. LoadAllGraphics is then run against the default test folder's Graphic files. LoadAt
 * sets fieldState's stage and area, reads that area's stage data, then loads every graphic, so the
 * map objects it lists are present when Handles walks them. Handles flattens every handle in
 * spriteBank and in the field's objects into named pairs in a fixed order, so one loop checks them
 * all and two loads can be compared name by name.
 */
#include "core/sprite_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/character_pictures.h"
#include "core/enemy_pictures.h"
#include "core/game_records.h"
#include "core/stage_pictures.h"
#include "field/stage_data.h"
#include "flow/game_reset.h"
#include "kit/image_test_files.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {


// Kind 0 ends every stage's list unless the stage's own range already starts with it, as stage 0's
// range 0 to 4 does. A stage with no entry of its own, such as 7, loads kind 0 alone.
TEST(StageEnemyKinds, EachStageLoadsItsOwnKindsAndKindZero) {
  auto range = [](int first, int last) {
    std::vector<int> kinds;
    for (int kind = first; kind <= last; ++kind) kinds.push_back(kind);
    return kinds;
  };
  EXPECT_EQ(StageEnemyKinds(0), range(0, 4));
  std::vector<int> stage1 = {22, 23, 0};
  EXPECT_EQ(StageEnemyKinds(1), stage1);
  std::vector<int> stage2 = range(2, 14);
  stage2.push_back(0);
  EXPECT_EQ(StageEnemyKinds(2), stage2);
  std::vector<int> stage3 = {3, 8, 9};
  for (int kind : range(15, 21)) stage3.push_back(kind);
  stage3.push_back(0);
  EXPECT_EQ(StageEnemyKinds(3), stage3);
  std::vector<int> stage4 = range(24, 33);
  stage4.push_back(0);
  EXPECT_EQ(StageEnemyKinds(4), stage4);
  EXPECT_EQ(StageEnemyKinds(7), std::vector<int>{0});
}

// Kind 5 lies inside the table yet has no stem, 34 is one past the last kind (33, BSuika), and a
// negative kind also gives null.
TEST(StageEnemyKinds, KindFiveAndKindsPastTheTableHaveNoPictures) {
  EXPECT_EQ(EnemyStem(5), nullptr);
  EXPECT_EQ(EnemyStem(34), nullptr);
  EXPECT_EQ(EnemyStem(-1), nullptr);
  EXPECT_STREQ(EnemyStem(12), "ShanhaiE");
  EXPECT_STREQ(EnemyStem(33), "BSuika");
}

TEST(MapObjectPictures, KindsParamsPlacesAndFlagsPickThePictures) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(MapObjectPictureNames(kEmptyBlock, 0, 0, false, 2, 1), Names{"EmptyBlock.png"});
  EXPECT_EQ(MapObjectPictureNames(kSaveBlock, 0, 0, false, 0, 1).size(), 10u);
  EXPECT_EQ(MapObjectPictureNames(kSaveBlock, 0, 0, false, 0, 1)[9], "SaveBlock10.png");
  // The super block series has ten names but does not run 1 to 10: the sixth is SuperBlock6, while
  // the tenth is SuperBlock2.
  Names super = MapObjectPictureNames(kSuperBlock, 0, 0, false, 2, 1);
  ASSERT_EQ(super.size(), 10u);
  EXPECT_EQ(super[5], "SuperBlock6.png");
  EXPECT_EQ(super[9], "SuperBlock2.png");
  // For switches the second argument picks the colour, 2 for green and 3 for purple, and a pressed
  // switch takes the -Push picture. A value of 4 names no colour and gives an empty list.
  EXPECT_EQ(MapObjectPictureNames(kSwitch, 2, 0, false, 2, 1), Names{"Switch-Green.png"});
  EXPECT_EQ(MapObjectPictureNames(kPressedSwitch, 3, 0, false, 2, 1), Names{"Switch-Purple-Push.png"});
  EXPECT_EQ(MapObjectPictureNames(kSwitch, 4, 0, false, 2, 1), Names{});
  // The fourth argument picks the opened picture for a treasure box or a party ball.
  EXPECT_EQ(MapObjectPictureNames(kTreasureBox, 0, 0, true, 2, 1), Names{"TBox-open.png"});
  EXPECT_EQ(MapObjectPictureNames(kTreasureBox, 0, 0, false, 2, 1), Names{"TBox.png"});
  EXPECT_EQ(MapObjectPictureNames(kPartyBall, 0, 0, true, 2, 1), Names{"Kusudama2.png"});
  EXPECT_EQ(MapObjectPictureNames(kMapObject6, 0, 0, false, 2, 1), Names{});
  EXPECT_EQ(MapObjectPictureNames(99, 0, 0, false, 2, 1), Names{});
}

// Stage 0 area 8 is the town, whose standing character is checked below. There the third argument,
// the door's position in the object list, picks the house, and position 5 has none. Elsewhere the
// place decides, so position 5 in area 0 gives Iku's door and stage 3 area 7 gives no door.
TEST(MapObjectPictures, DoorsGoByPlaceAndInTheTownByListPosition) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(MapObjectPictureNames(kDoor, 0, 5, false, 0, 0), Names{"Iku-HouseDoor.png"});
  EXPECT_EQ(MapObjectPictureNames(kDoor, 0, 2, false, 0, 8), Names{"Paru-HouseDoor.png"});
  EXPECT_EQ(MapObjectPictureNames(kDoor, 0, 3, false, 0, 8), Names{"Nitori-Door.png"});
  EXPECT_EQ(MapObjectPictureNames(kDoor, 0, 4, false, 0, 8), Names{"Boroya-Door.png"});
  EXPECT_EQ(MapObjectPictureNames(kDoor, 0, 5, false, 0, 8), Names{});
  EXPECT_EQ(MapObjectPictureNames(kDoor, 0, 0, false, 3, 12), Names{"Erin-Door.png"});
  EXPECT_EQ(MapObjectPictureNames(kDoor, 0, 0, false, 3, 7), Names{});
}

// Only areas 5 and 9 of stage 4 have a water overlay, and an empty string means none. Several
// places reuse another area's back picture: stage 4 area 1, for example, takes Stage0-3B.
TEST(StageBackdrops, EachPlaceHasItsBackdrops) {
  struct Case {
    int stage, area;
    bool sky;
    const char* far;
    const char* back;
    const char* water;
  };
  const Case cases[] = {
      {0, 3, true, "Back01.png", "Stage0-3B.png", ""},
      {1, 2, false, "Back02.png", "Stage1-1B.png", ""},
      {2, 2, true, "Back01.png", "Stage2-2B.png", ""},
      {2, 3, false, "Back03.png", "Stage2-3B.png", ""},
      {3, 5, false, "Back04.png", "Stage3-1B.png", ""},
      {3, 6, false, "Back05.png", "Stage3-6B.png", ""},
      {4, 1, true, "Back01.png", "Stage0-3B.png", ""},
      {4, 5, false, "Back06.png", "Stage4-2B.png", "Stage4-5W.png"},
      {4, 9, false, "Back06.png", "Stage4-2B.png", "Stage4-9W.png"},
      {4, 6, false, "Back06.png", "Stage4-2B.png", ""},
  };
  for (const Case& c : cases) {
    BackdropNames names = StageBackdropNames(c.stage, c.area);
    EXPECT_EQ(names.skyAndClouds, c.sky) << c.stage << "-" << c.area;
    EXPECT_EQ(names.farBackground, c.far) << c.stage << "-" << c.area;
    EXPECT_EQ(names.backPicture, c.back) << c.stage << "-" << c.area;
    EXPECT_EQ(names.waterOverlay, c.water) << c.stage << "-" << c.area;
  }
}

class LoadAllGraphicsTest : public mirte_test::HeadlessTest {
 protected:
  void LoadAt(int stage, int area) {
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    LoadStageData(0);  // the area's objects and pick-ups, as a move to another stage reads them
    LoadAllGraphics();
  }
  // Every handle the bank holds, with the place it sits in.
  std::vector<std::pair<std::string, int>> Handles() {
    const SpriteBank& b = spriteBank;
    std::vector<std::pair<std::string, int>> out;
    auto list = [&out](const std::string& name, const PictureList& pictures) {
      // Each entry is named after its list and index, so a failing check says which picture it
      // was.
      for (size_t i = 0; i < pictures.size(); ++i) out.push_back({name + "[" + std::to_string(i) + "]", pictures[i]});
    };
    for (int i = 0; i < kHeroinePoseLists; ++i) list("pose" + std::to_string(i), b.heroinePoses[i]);
    for (int i = 0; i < kHeroineActionRows; ++i) list("action" + std::to_string(i), b.heroineActions[i]);
    list("victory", b.heroineVictory);
    for (int k = 0; k < kPartnerListKinds; ++k) {
      for (int i = 0; i < kPartnerLists; ++i) list("partner" + std::to_string(k) + "." + std::to_string(i), b.partnerLists[k][i]);
      for (int i = 0; i < kPartnerAttackLists; ++i) list("attack" + std::to_string(k) + "." + std::to_string(i), b.partnerAttacks[k][i]);
      list("partnerVictory" + std::to_string(k), b.partnerVictory[k]);
    }
    for (int k = 0; k < kEnemyPictureKinds; ++k) {
      for (int i = 0; i < kEnemyLists; ++i) {
        list("enemyA" + std::to_string(k) + "." + std::to_string(i), b.enemyA[k][i]);
        list("enemyB" + std::to_string(k) + "." + std::to_string(i), b.enemyB[k][i]);
      }
      list("bBullet" + std::to_string(k), b.enemyBBullets[k]);
      list("cBullet" + std::to_string(k), b.enemyCBullets[k]);
    }
    list("explosions", b.explosions);
    // Object pictures live in fieldState's map objects rather than in the bank, so they depend on
    // the stage data LoadAt read.
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i) list("object" + std::to_string(i), fieldState.mapObjects[i].pictures);
    for (size_t i = 0; i < b.mapRocks.size(); ++i) out.push_back({"rock" + std::to_string(i), b.mapRocks[i].picture});
    for (size_t i = 0; i < b.npcPictures.size(); ++i) list("npc" + std::to_string(i), b.npcPictures[i]);
    const std::pair<const char*, int> singles[] = {
        {"black", b.blackPicture}, {"back", b.stageBackPicture}, {"!", b.exclamationPicture},
        {"?", b.questionPicture}, {"getItem", b.getItemWindow}, {"menu", b.menuWindow},
        {"check", b.objectCheckPicture}, {"coin", b.peachCoinPicture}, {"message", b.messageWindow},
        {"alart", b.alartWindow}, {"momo", b.momoPicture}, {"momoD", b.momoDPicture},
        {"capture", b.capturePicture}, {"next", b.nextMark}, {"fukidashi", b.fukidashiPicture},
        {"blind", b.blindPicture}, {"blindH", b.blindHPicture}, {"white", b.heroineWhitePicture},
        {"hammer", b.thrownHammerPicture}, {"fire", b.ridingFirePicture}, {"water", b.waterOverlay},
        {"far", b.farBackground}, {"sky", b.skyPicture}, {"cloud1", b.cloudPictures[0]},
        {"cloud2", b.cloudPictures[1]}, {"stage", b.stagePicture}};
    for (const auto& [name, handle] : singles) out.push_back({name, handle});
    for (int i = 0; i < kCardPictures; ++i) out.push_back({"card" + std::to_string(i), b.cardPictures[i]});
    for (int i = 0; i < 4; ++i) out.push_back({"gauge" + std::to_string(i), b.cardGaugePictures[i]});
    for (int i = 0; i < 5; ++i) out.push_back({"rp" + std::to_string(i), b.rpPictures[i]});
    for (int i = 0; i < 4; ++i) out.push_back({"rating" + std::to_string(i), b.ratingPictures[i]});
    // Fonts are named from F1, one past the array index.
    for (int i = 0; i < kFontCount; ++i) out.push_back({"F" + std::to_string(i + 1), b.fonts[i]});
    return out;
  }
};

// A whole load takes a while in a sanitizer build, so each test loads few times.
TEST_F(LoadAllGraphicsTest, EveryStageLoadsItsPicturesFromTheGameFolder) {
  // One place for each of stages 0 to 4, each loaded once.
  const std::pair<int, int> places[] = {{0, 8}, {1, 1}, {2, 4}, {3, 15}, {4, 5}};
  for (const auto& [stage, area] : places) {
    LoadAt(stage, area);
    EXPECT_GT(fieldState.mapWidth, 0) << stage << "-" << area;  // the area's map was built
    for (const auto& [name, handle] : Handles())
      EXPECT_NE(handle, -1) << name << " at stage " << stage << " area " << area;
    // Exactly the stage's enemy kinds have pictures.
    std::vector<int> kinds = StageEnemyKinds(stage);
    for (int kind = 0; kind < kEnemyPictureKinds; ++kind) {
      // A kind needs both a place in the stage's list and a stem. A kind without a stem, such as
      // 5, would stay empty even if a list held it.
      bool wanted = std::find(kinds.begin(), kinds.end(), kind) != kinds.end() && EnemyStem(kind);
      EXPECT_EQ(!spriteBank.enemyA[kind][0].empty(), wanted) << "kind " << kind << " stage " << stage;
    }
    // The small Suikas share two bullets.
    EXPECT_EQ(spriteBank.enemyBBullets[28].size(), stage == 4 ? 2u : 0u);
    // An absent overlay is handle 0, not -1, which is why the Handles check above passes at stages
    // 0 to 3.
    EXPECT_EQ(spriteBank.waterOverlay != 0, stage == 4) << stage;
  }
}

TEST_F(LoadAllGraphicsTest, TheListsHaveTheirFrameCountsAndALoadReplacesThemAll) {
  LoadAt(0, 8);
  const SpriteBank& b = spriteBank;
  // A count of zero marks a list this place loads empty. Handles adds nothing for such lists, so
  // only these counts would catch one that came out empty when it should hold frames.
  const size_t poses[] = {17, 2, 0, 2, 1, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < kHeroinePoseLists; ++i) EXPECT_EQ(b.heroinePoses[i].size(), poses[i]) << i;
  const size_t actions[] = {3, 2, 4, 4, 8, 2, 4, 2, 2, 1, 1, 4, 3, 3, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < kHeroineActionRows; ++i) EXPECT_EQ(b.heroineActions[i].size(), actions[i]) << i;
  EXPECT_EQ(b.heroineVictory.size(), 4u);
  EXPECT_EQ(b.partnerLists[0][0].size(), 8u);
  EXPECT_EQ(b.partnerLists[1][6].size(), 1u);  // the doll's white flash
  EXPECT_EQ(b.partnerLists[4][0].size(), 13u);
  EXPECT_EQ(b.partnerAttacks[0][0].size(), 5u);
  EXPECT_EQ(b.partnerVictory[0].size(), 6u);
  for (int i = 0; i < kPartnerLists; ++i) EXPECT_TRUE(b.partnerLists[5][i].empty());
  EXPECT_EQ(b.explosions.size(), 9u);
  ASSERT_EQ(b.npcPictures.size(), 1u);  // the town's standing character
  EXPECT_EQ(b.npcPictures[0].size(), 6u);
  EXPECT_EQ(b.enemyA[0][0].size(), 2u);
  EXPECT_EQ(b.enemyA[0][6].size(), 1u);
  EXPECT_EQ(b.enemyA[0][10].size(), 1u);

  // The names are taken before the second load and compared in order. A reload must therefore
  // yield the same lists with the same lengths, not merely valid handles.
  std::vector<std::pair<std::string, int>> first = Handles();
  // This handle comes from the first load. After the reload its size query fails, which shows the
  // old pictures were deleted rather than left loaded.
  int oldPose = spriteBank.heroinePoses[0][0];
  // Set to a nonzero value so the check below shows that the load resets the hurt timer.
  spriteBank.hurtTimer = 12;
  LoadAt(0, 8);
  std::vector<std::pair<std::string, int>> second = Handles();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].first, second[i].first);
  int width = 0, height = 0;
  EXPECT_EQ(KitGetImageSize(oldPose, &width, &height), -1);  // the earlier pictures are gone
  EXPECT_EQ(spriteBank.hurtTimer, 0);
}

TEST_F(LoadAllGraphicsTest, ANumberedSeriesEndsAtItsFirstMissingFileThenTakesItsExtraFrames) {
  // Bakegasa (kind 8) has standing frames 1 to 4 and two extra frames.
  LoadEnemyPictures(spriteBank, 8);
  EXPECT_EQ(spriteBank.enemyA[8][0].size(), 4u + 2u);
  std::filesystem::remove(folder_.Join("Graphic/Bakegasa4.png"));
  // The bank is cleared between the two loads, so the second count comes from the second load
  // alone. With Bakegasa4 gone the series stops at 3, and the two extra frames still follow.
  ClearEnemyPictures(spriteBank);
  LoadEnemyPictures(spriteBank, 8);
  EXPECT_EQ(spriteBank.enemyA[8][0].size(), 3u + 2u);
  // Goliath's actions: its series and three named frames.
  LoadEnemyPictures(spriteBank, 13);
  EXPECT_EQ(spriteBank.enemyB[13][0].size(), 3u + 3u);
}

TEST_F(LoadAllGraphicsTest, TheHammerRowFollowsTheHammerGrade) {
  // A distinctly sized upgraded hammer frame shows which file was read.
  imagetest::WritePng(folder_.Join("Graphic/Mirte-NAttack1S.png"), 3, 5, std::vector<imagetest::Rgba>(15, {1, 2, 3}));
  int width = 0, height = 0;
  LoadHeroinePictures(spriteBank, 0);
  KitGetImageSize(spriteBank.heroineActions[0][0], &width, &height);
  EXPECT_NE(width, 3);
  // Grade 1 reads the file with the S suffix into the same row, replacing the grade 0 frame.
  LoadHeroinePictures(spriteBank, 1);
  KitGetImageSize(spriteBank.heroineActions[0][0], &width, &height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 5);
}

TEST_F(LoadAllGraphicsTest, ResetGraphicsDeletesThePicturesAndTheRocks) {
  // A rock holds its picture handle directly. ResetGraphics must both empty the rock list and
  // delete that picture, which the failed size query shows.
  int picture = KitLoadImage(".\\Graphic\\Rock1.png");
  spriteBank.mapRocks.push_back({10, 20, picture});
  ResetGraphics();
  EXPECT_TRUE(spriteBank.mapRocks.empty());
  int width = 0, height = 0;
  EXPECT_EQ(KitGetImageSize(picture, &width, &height), -1);
}

}  // namespace
