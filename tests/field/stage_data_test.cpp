/*
 * Tests that LoadStageData turns an area's enemy, item and object text files into the field
 * state's lists. Each test writes the files into an empty folder, sets the stage, area and record
 * flags, loads, and checks what the lists hold. The tests cover flags that drop or change rows,
 * indexes read from the files that fall outside their tables, rows the load adds by code for
 * particular areas, the save block a continued game starts at, and the per-area state the load
 * resets. Each load rebuilds the lists, so a test can reload one area after changing flags.
 */
#include "field/stage_data.h"

#include <gtest/gtest.h>

#include <string>

#include "core/field_pad.h"
#include "core/game_records.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class StageData : public mirte_test::HeadlessTest {
 protected:
  // The pad script holds button 32 from the start. Only the reset test reads it, to show that a
  // button held through a load does not count as a new press.
  StageData() : HeadlessTest(mirte_test::TestFolder::kEmpty, {.padScript = "5 32\n"}) {}
  // Writes the three files of an area; an empty text leaves that file missing.
  void WriteArea(int stage, int area, const std::string& enemies, const std::string& items,
                 const std::string& objects) {
    // The enemy and item files take an underscore before their suffix and the object file does
    // not, e.g. Data/Stage1-3_Enemy.txt and Data/Stage1-3Object.txt.
    std::string base = "Data/Stage" + std::to_string(stage) + "-" + std::to_string(area);
    // Each file gets a header line, so the data rows start on its second line.
    if (!enemies.empty()) folder_.Write(base + "_Enemy.txt", "kind x y speed a b c d e\n" + enemies);
    if (!items.empty()) folder_.Write(base + "_Item.txt", "kind id x y flag\n" + items);
    if (!objects.empty()) folder_.Write(base + "Object.txt", "kind x y vx vy rx ry param id\n" + objects);
  }
  // With atSaveBlock nonzero, the continued-game test shows the heroine moved to the x of the
  // area's last save block. With 0 she stays where she is.
  void Load(int stage, int area, int atSaveBlock = 0) {
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    LoadStageData(atSaveBlock);
  }
};

TEST_F(StageData, EnemiesTakeTheirKindsTraitsAndStayAwayOnceDefeated) {
  WriteArea(1, 3,
            "0 100 200 1.5 0 0 0 0 0\n"
            "1 300 150 2 0 0 0 0 0\n"
            "17 500 250 3 0 0 0 0 0\n",
            "", "");
  // A defeated flag is indexed stage * 300 + area * 10 + row: 1 * 300 + 3 * 10 + 1 = 331 marks the
  // second row of 1-3.
  fieldState.defeatedFlags[1 * 300 + 3 * 10 + 1] = 1;
  Load(1, 3);
  ASSERT_EQ(fieldState.fieldEnemies.size(), 3u);
  EXPECT_EQ(fieldState.fieldEnemyCount, 3);
  const FieldEnemy& walker = fieldState.fieldEnemies[0];
  EXPECT_DOUBLE_EQ(walker.x, 100);
  EXPECT_DOUBLE_EQ(walker.vx, -1);
  EXPECT_DOUBLE_EQ(walker.speed, 1.5);
  EXPECT_EQ(walker.interval, 10);
  // State 1 puts an enemy in the area and state 0 keeps it away; the defeated row below still
  // takes up its list entry.
  EXPECT_EQ(walker.state, 1);
  // The notice ranges come from the kind, not from the file: kind 0 gets 200 by 50 and kind 17
  // gets 600.
  EXPECT_EQ(walker.noticeRangeX, 200);
  EXPECT_EQ(walker.noticeRangeY, 50);
  // The defeated one keeps its row, so the row after it keeps its own flag.
  EXPECT_EQ(fieldState.fieldEnemies[1].state, 0);
  EXPECT_EQ(fieldState.fieldEnemies[1].flying, 1);
  EXPECT_EQ(fieldState.fieldEnemies[1].behaviour, 1);
  EXPECT_EQ(fieldState.fieldEnemies[2].state, 1);
  EXPECT_EQ(fieldState.fieldEnemies[2].behaviour, 2);
  EXPECT_EQ(fieldState.fieldEnemies[2].noticeRangeX, 600);
}

// Rows are read as runs of nine numbers whatever the line breaks. For example, "0 1 2 1\n0 0 0 0
// 0\n" is one row, while a trailing run of three numbers is dropped.
TEST_F(StageData, TheEnemyCountIsTheRowsReadWhateverTheLines) {
  struct CountCase {
    const char* name;
    std::string text;
    int count;
  } cases[] = {
      {"a final line break", "0 1 2 1 0 0 0 0 0\n0 1 2 1 0 0 0 0 0\n", 2},
      {"no final line break", "0 1 2 1 0 0 0 0 0\n0 1 2 1 0 0 0 0 0", 2},
      {"blank lines", "\n0 1 2 1 0 0 0 0 0\n\n\n0 1 2 1 0 0 0 0 0\n\n", 2},
      {"a line of 150 bytes", "0 1 2 1 0 0 0 0 0" + std::string(140, ' ') + "\n", 1},
      {"a row over two lines", "0 1 2 1\n0 0 0 0 0\n", 1},
      {"a short last row", "0 1 2 1 0 0 0 0 0\n0 1 2\n", 1},
  };
  // Every case rewrites the same file and reloads, so each count comes from that load alone.
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteArea(1, 3, c.text, "", "");
    Load(1, 3);
    EXPECT_EQ(fieldState.fieldEnemyCount, c.count);
    EXPECT_EQ(fieldState.fieldEnemies.size(), static_cast<size_t>(c.count));
  }
}

// The lists are filled first so that the test can see the load empty them when no file exists.
TEST_F(StageData, MissingFilesGiveEmptyLists) {
  fieldState.fieldEnemies.resize(3);
  fieldState.fieldItems.resize(2);
  fieldState.mapObjects.resize(4);
  Load(1, 3);
  EXPECT_TRUE(fieldState.fieldEnemies.empty());
  EXPECT_EQ(fieldState.fieldEnemyCount, 0);
  EXPECT_TRUE(fieldState.fieldItems.empty());
  EXPECT_TRUE(fieldState.mapObjects.empty());
}

TEST_F(StageData, EnemyIndexesFromTheFileAreChecked) {
  // An unknown kind stays away but keeps its row; rows past the tenth have no
  // defeated flag to share with the next area.
  std::string rows = "99 1 2 1 0 0 0 0 0\n-4 1 2 1 0 0 0 0 0\n";
  // Twelve rows in all, so rows 10 and 11 lie past the ten slots an area has in defeatedFlags.
  for (int r = 2; r < 12; ++r) rows += "0 1 2 1 0 0 0 0 0\n";
  WriteArea(1, 3, rows, "", "");
  // Index 1 * 300 + 4 * 10 + 0 = 340 is also what 1 * 300 + 3 * 10 + 10 would give for row 10 of
  // area 3. Rows 10 and 11 stay present, so they are not read against it.
  fieldState.defeatedFlags[1 * 300 + 4 * 10 + 0] = 1;  // area 4, row 0: "row 10" of area 3
  Load(1, 3);
  ASSERT_EQ(fieldState.fieldEnemies.size(), 12u);
  // Kind 99 stays away and its kind is kept at 0. The negative kind on the next row stays away
  // too.
  EXPECT_EQ(fieldState.fieldEnemies[0].state, 0);
  EXPECT_EQ(fieldState.fieldEnemies[0].kind, 0);
  EXPECT_EQ(fieldState.fieldEnemies[1].state, 0);
  EXPECT_EQ(fieldState.fieldEnemies[2].state, 1);
  EXPECT_EQ(fieldState.fieldEnemies[10].state, 1);
  EXPECT_EQ(fieldState.fieldEnemies[11].state, 1);
}

// Ten rows, four kept. Row one is dropped because its flag is set, and the others because their
// item, badge or card number or their flag lies outside its table. Flag 191 is kept and 192 is
// not.
TEST_F(StageData, PickUpsAlreadyTakenOrUnknownAreLeftOut) {
  WriteArea(1, 3, "",
            "0 2 100 200 17\n"   // taken
            "3 5 150 250 18\n"   // a card
            "0 9 1 1 19\n"       // no item type 9
            "2 31 1 1 20\n"      // badge 31
            "2 32 1 1 21\n"      // no badge 32
            "3 26 1 1 22\n"      // no card 26
            "4 0 10 20 192\n"    // flag outside storyFlags
            "5 1 1 1 23\n"       // no kind 5
            "4 0 10 20 191\n"    // a peach coin
            "1 7 1 1 24\n",      // a key item
            "");
  // The item files' flags index storyFlags, so this marks the first row as already picked up.
  fieldState.storyFlags[17] = 1;
  Load(1, 3);
  ASSERT_EQ(fieldState.fieldItems.size(), 4u);
  const FieldItem& card = fieldState.fieldItems[0];
  EXPECT_EQ(card.kind, 3);
  EXPECT_EQ(card.id, 5);
  EXPECT_DOUBLE_EQ(card.x, 150);
  EXPECT_DOUBLE_EQ(card.vx, 0);
  EXPECT_EQ(card.flag, 18);
  EXPECT_EQ(fieldState.fieldItems[1].id, 31);
  EXPECT_EQ(fieldState.fieldItems[2].flag, 191);
  EXPECT_EQ(fieldState.fieldItems[3].kind, 1);
}

// Nine of eleven rows survive. Objects check objectFlags, except the item block, whose flag 40 is
// read from storyFlags.
TEST_F(StageData, ObjectsLoadAsTheirFlagsLeftThem) {
  WriteArea(1, 3, "", "",
            "7 100 100 0 0 0 0 0 10\n"     // broken big block: left out
            "7 200 100 0 0 0 0 0 11\n"     // a big block
            "13 300 400 0 0 0 0 0 12\n"    // open lattice
            "14 400 400 0 0 0 0 2 13\n"    // pressed switch
            "14 450 400 0 0 0 0 1 14\n"    // a switch
            "17 500 300 0 0 0 0 0 15\n"    // used super block
            "1 600 300 0 0 0 0 0 40\n"     // emptied item block
            "28 650 300 0 0 0 0 0 41\n"    // a hidden block still full
            "8 700 450 0 0 0 0 2 0\n"      // a pipe lying on its side
            "8 800 450 1.5 -2 30 40 1 0\n"  // an upright pipe that swings
            "23 900 400 0 0 0 0 0 16\n");   // burnt paper wall: left out
  for (int id : {10, 12, 13, 15, 16}) fieldState.objectFlags[id] = 1;
  fieldState.storyFlags[40] = 1;
  Load(1, 3);
  const auto& o = fieldState.mapObjects;
  ASSERT_EQ(o.size(), 9u);
  EXPECT_EQ(o[0].kind, kBigBlock);
  EXPECT_EQ(o[0].halfWidth, 115);
  EXPECT_EQ(o[1].kind, kLattice);
  // The open lattice is raised by 120 from its file y of 400, and originY keeps where it started.
  EXPECT_DOUBLE_EQ(o[1].y, 280);
  EXPECT_EQ(o[1].originY, 400);
  EXPECT_EQ(o[2].kind, kPressedSwitch);
  // A pressed switch keeps no box.
  EXPECT_EQ(o[2].halfWidth, 0);
  EXPECT_EQ(o[2].halfHeight, 0);
  EXPECT_EQ(o[2].param, 2);
  EXPECT_EQ(o[3].kind, kSwitch);
  EXPECT_EQ(o[3].halfWidth, 25);
  EXPECT_EQ(o[4].kind, kUsedSuperBlock);
  EXPECT_EQ(o[5].kind, kEmptyBlock);
  EXPECT_EQ(o[5].halfWidth, 25);
  EXPECT_EQ(o[6].kind, kHiddenItemBlock);
  // A pipe's box depends on its param: lying on its side (param 2) it is 100 wide by 50 high in
  // half sizes, and upright it is 50 by 100.
  EXPECT_EQ(o[7].halfWidth, 100);
  EXPECT_EQ(o[7].halfHeight, 50);
  EXPECT_EQ(o[8].halfWidth, 50);
  EXPECT_EQ(o[8].halfHeight, 100);
  EXPECT_DOUBLE_EQ(o[8].vx, 1.5);
  EXPECT_DOUBLE_EQ(o[8].vy, -2);
  EXPECT_EQ(o[8].rangeX, 30);
  EXPECT_EQ(o[8].rangeY, 40);
  EXPECT_EQ(o[8].originX, 800);
  // The load leaves every object with no pictures and its counters at zero.
  for (const MapObject& object : o) {
    EXPECT_EQ(object.animCounter, 0);
    EXPECT_EQ(object.bumpCounter, 0);
    EXPECT_TRUE(object.pictures.empty());
  }
}

// A flag index outside its table reads as clear, so the big block and item block stay whole. Pipe
// ids count rows from 1 here: 5 names row 4 and 4 names row 3, and that pair is kept. A link to
// the pipe itself, to a non-pipe or past the list becomes 0.
TEST_F(StageData, ObjectIndexesFromTheFileAreChecked) {
  WriteArea(1, 3, "", "",
            "44 100 100 0 0 0 0 0 0\n"     // no kind 44: an inert object
            "7 200 100 0 0 0 0 0 300\n"    // a flag outside objectFlags reads clear
            "1 300 100 0 0 0 0 0 -5\n"     // a flag outside storyFlags reads clear
            "8 400 450 0 0 0 0 0 5\n"      // linked to pipe 4
            "8 500 450 0 0 0 0 0 4\n"      // linked to pipe 3
            "8 600 450 0 0 0 0 0 6\n"      // linked to itself
            "8 700 450 0 0 0 0 0 1\n"      // linked to a block
            "8 800 450 0 0 0 0 0 99\n");   // linked past the list
  Load(1, 3);
  const auto& o = fieldState.mapObjects;
  ASSERT_EQ(o.size(), 8u);
  // An unknown kind is loaded as an inert object with no box.
  EXPECT_EQ(o[0].kind, kMapObject6);
  EXPECT_EQ(o[0].halfWidth, 0);
  EXPECT_EQ(o[1].kind, kBigBlock);
  EXPECT_EQ(o[2].kind, kItemBlock);
  EXPECT_EQ(o[3].id, 5);
  EXPECT_EQ(o[4].id, 4);
  EXPECT_EQ(o[5].id, 0);
  EXPECT_EQ(o[6].id, 0);
  EXPECT_EQ(o[7].id, 0);
}

// Load(1, 3, 1) moves her to 700, the x of the second and last save block, while her y stays at
// 222.
TEST_F(StageData, AContinuedGameStartsAtTheLastSaveBlock) {
  WriteArea(1, 3, "", "", "3 300 100 0 0 0 0 0 0\n3 700 100 0 0 0 0 0 0\n");
  playerState.heroX = 50;
  playerState.heroY = 222;
  Load(1, 3, 0);
  EXPECT_DOUBLE_EQ(playerState.heroX, 50);
  Load(1, 3, 1);
  EXPECT_DOUBLE_EQ(playerState.heroX, 700);
  EXPECT_DOUBLE_EQ(playerState.heroY, 222);
}

// Town area 0-8 adds three doors with fixed places and a 53 by 58 half box after the two file
// rows, at indexes 2 to 4, plus one character.
TEST_F(StageData, TheTownHasItsDoorsAndCharacter) {
  WriteArea(0, 8, "", "", "8 60 419 0 0 0 0 0 0\n3 905 269 0 0 0 0 0 0\n");
  Load(0, 8);
  const auto& o = fieldState.mapObjects;
  ASSERT_EQ(o.size(), 5u);
  const double doors[3][2] = {{738, 361}, {1581, 361}, {2092, 357}};
  for (int d = 0; d < 3; ++d) {
    EXPECT_EQ(o[2 + d].kind, kDoor);
    EXPECT_DOUBLE_EQ(o[2 + d].x, doors[d][0]);
    EXPECT_DOUBLE_EQ(o[2 + d].y, doors[d][1]);
    EXPECT_EQ(o[2 + d].halfWidth, 53);
    EXPECT_EQ(o[2 + d].halfHeight, 58);
  }
  ASSERT_EQ(fieldState.fieldNpcs.size(), 1u);
  EXPECT_DOUBLE_EQ(fieldState.fieldNpcs[0].x, 1000);
  EXPECT_DOUBLE_EQ(fieldState.fieldNpcs[0].y, 343);
  EXPECT_EQ(fieldState.fieldNpcs[0].facing, 0);
}

// No files are written for 3-15; the character comes from the load's own code.
TEST_F(StageData, PlacesAddWhatTheGamePlacesByCode) {
  // Stage 3 area 15: a character facing the other way.
  Load(3, 15);
  ASSERT_EQ(fieldState.fieldNpcs.size(), 1u);
  EXPECT_DOUBLE_EQ(fieldState.fieldNpcs[0].x, 508);
  EXPECT_EQ(fieldState.fieldNpcs[0].facing, 1);

  // Stage 0 area 7 before the Kedama King is beaten: it waits alone.
  WriteArea(0, 7, "0 100 100 1 0 0 0 0 0\n", "", "");
  // At story point 1 the 0-7 file's enemy is replaced by a lone kind 4 at (800, 745). At point 2
  // the file's row is back.
  fieldState.storyProgress = 1;
  Load(0, 7);
  ASSERT_EQ(fieldState.fieldEnemies.size(), 1u);
  EXPECT_EQ(fieldState.fieldEnemyCount, 1);
  EXPECT_EQ(fieldState.fieldEnemies[0].kind, 4);
  EXPECT_DOUBLE_EQ(fieldState.fieldEnemies[0].x, 800);
  EXPECT_DOUBLE_EQ(fieldState.fieldEnemies[0].y, 745);
  EXPECT_EQ(fieldState.fieldEnemies[0].state, 1);
  EXPECT_TRUE(fieldState.fieldNpcs.empty());
  fieldState.storyProgress = 2;
  Load(0, 7);
  EXPECT_EQ(fieldState.fieldEnemies[0].kind, 0);

  // Stage 2 area 6: the black box until story point 6.
  fieldState.storyProgress = 5;
  Load(2, 6);
  ASSERT_EQ(fieldState.mapObjects.size(), 1u);
  EXPECT_EQ(fieldState.mapObjects[0].kind, kBlackBox);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[0].y, 1174);
  EXPECT_EQ(fieldState.mapObjects[0].halfWidth, 0);
  fieldState.storyProgress = 6;
  Load(2, 6);
  EXPECT_TRUE(fieldState.mapObjects.empty());

  // The dark areas of stage 4.
  for (int area : {1, 3, 4, 7, 10}) {
    Load(4, area);
    EXPECT_EQ(fieldState.darkMode, area == 1 ? 0 : 1) << area;
  }
}

TEST_F(StageData, SwitchesAndWaterLeaveParticularAreasChanged) {
  std::string three = "14 100 400 0 0 0 0 0 13\n14 200 400 0 0 0 0 1 14\n8 300 450 0 0 0 0 0 0\n";
  WriteArea(3, 7, "", "", three);
  // With flags 13 and 14 clear, 3-7 loads its three rows unchanged.
  Load(3, 7);
  EXPECT_EQ(fieldState.mapObjects.size(), 3u);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[2].y, 450);
  // With both switch flags set, 3-7 gains a sleeve bar at (295, 60), and its third object rises
  // from 450 to 250.
  fieldState.objectFlags[13] = fieldState.objectFlags[14] = 1;
  Load(3, 7);
  ASSERT_EQ(fieldState.mapObjects.size(), 4u);
  EXPECT_EQ(fieldState.mapObjects[3].kind, kSleeveBar);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].x, 295);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[3].y, 60);
  EXPECT_EQ(fieldState.mapObjects[3].halfWidth, 18);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[2].y, 250);

  WriteArea(3, 9, "", "", three);
  // In 3-9, flag 18 raises the third object to 270 while originY keeps its file y of 450.
  fieldState.objectFlags[18] = 1;
  Load(3, 9);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[2].y, 270);
  EXPECT_EQ(fieldState.mapObjects[2].originY, 450);

  WriteArea(4, 5, "", "", three);
  Load(4, 5);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[2].y, 450);
  // In 4-5 the water flag lowers the third object from 450 to 429.
  fieldState.waterFlag = 1;
  Load(4, 5);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[2].y, 429);

  // Stage 4 area 9 moves object 3, which this file lacks: nothing happens.
  WriteArea(4, 9, "", "", three);
  Load(4, 9);
  EXPECT_EQ(fieldState.mapObjects.size(), 3u);

  // Flag 22 gives 3-6 a door at x 700 even though no object file was written for it.
  fieldState.objectFlags[22] = 1;
  Load(3, 6);
  ASSERT_EQ(fieldState.mapObjects.size(), 1u);
  EXPECT_EQ(fieldState.mapObjects[0].kind, kDoor);
  EXPECT_DOUBLE_EQ(fieldState.mapObjects[0].x, 700);
}

// Per-area fields are set to odd values to show which ones the load resets and which it keeps.
TEST_F(StageData, ResetsThePerAreaState) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  p.heroX = 500, p.heroY = 300, p.heroVx = 4, p.heroinePose = 3;
  f.running = 1, f.walkCounter = 9, f.leftMargin = 3, f.pickUpReach = 4, f.gravity = 7;
  f.graceTimer = 50, f.falling = 1, f.airborne = 1, f.hudShown = 1, f.fragmentsLive = 1;
  f.partnerAbilityTimer = 6, f.pushCounter = 8, f.grabbedBlock = 2, f.room = 3, f.facing = 1;
  f.prevFacing = 1, f.partnerFacing = 1, f.turnCounter = 4, f.partnerAbilityState = 2;
  f.shotAlive = 1, f.actionTimer = 12, f.darkMode = 1, f.riding = 1;
  f.heroTrail[0][5] = 3, f.heroTrail[1][99] = 4;
  f.fieldBullets.resize(3);
  f.fieldNpcs.resize(2);
  f.fragmentBursts.resize(1);
  // The map size set here places the block fragments: 1000 + 100 = 1100 and 600 + 100 = 700, as
  // the loop below checks.
  f.mapWidth = 1000, f.mapHeight = 600;
  spriteBank.npcPictures = {{KitMakeImage(4, 4)}};
  // Processing messages once lets the script's held button register before the load.
  KitProcessMessages();  // the pad script holds a button from the first frame
  Load(1, 3);
  EXPECT_EQ(p.heroinePose, 1);
  EXPECT_DOUBLE_EQ(p.heroVx, 0);
  // The partner is put behind her: 500 - 80 = 420 and 300 - 30 = 270, with facing reset to 0
  // (right).
  EXPECT_DOUBLE_EQ(f.partnerX, 420);
  EXPECT_DOUBLE_EQ(f.partnerY, 270);
  EXPECT_DOUBLE_EQ(f.partnerBobStep, 0.05);
  EXPECT_EQ(f.running, 0);
  EXPECT_EQ(f.walkCounter, 0);
  EXPECT_EQ(f.leftMargin, 16);
  EXPECT_EQ(f.pickUpReach, 28);
  EXPECT_FLOAT_EQ(f.gravity, 1.5f);
  EXPECT_EQ(f.graceTimer, 0);
  EXPECT_EQ(f.falling + f.airborne + f.fragmentsLive, 0);
  EXPECT_EQ(f.hudShown, 1) << "the status strip stays as the player set it";
  EXPECT_EQ(f.partnerAbilityTimer + f.pushCounter + f.grabbedBlock + f.room, 0);
  EXPECT_EQ(f.facing + f.prevFacing + f.partnerFacing + f.turnCounter, 0);
  EXPECT_EQ(f.partnerAbilityState + f.shotAlive + f.actionTimer + f.darkMode + f.riding, 0);
  EXPECT_DOUBLE_EQ(f.heroTrail[0][5], 0);
  EXPECT_DOUBLE_EQ(f.heroTrail[1][99], 0);
  EXPECT_TRUE(f.fieldBullets.empty());
  EXPECT_TRUE(f.fieldNpcs.empty());
  EXPECT_TRUE(spriteBank.npcPictures.empty());
  // fragmentBursts is the one list the load leaves as it was.
  EXPECT_EQ(f.fragmentBursts.size(), 1u);  // a burst still flying falls on
  for (const BlockFragment& fragment : f.blockFragments) {
    EXPECT_DOUBLE_EQ(fragment.x, 1100);
    EXPECT_DOUBLE_EQ(fragment.y, 700);
  }
  // Held(32) is still true, yet the field pad reports no press: the load counts the held button as
  // already seen.
  EXPECT_EQ(ReadFieldPad(), 0);  // a button held through the load is no new press in the field
  EXPECT_TRUE(f.pad.Held(32));
}

}  // namespace
