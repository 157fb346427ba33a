/*
 * Tests the readers of an area's text files under Data: first the path builders, then the enemy,
 * item, object and party readers, each fed files written into an empty test folder. The three row
 * readers skip the header and cut the tokens that follow into fixed-size rows, whatever the line
 * breaks, dropping a short final row. The party reader instead takes one line per row.
 * Out-of-range numbers are clamped, unknown kinds and ids become -1, and a missing file reads as
 * empty with one line on stderr.
 */
#include "core/stage_files.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

class StageFiles : public mirte_test::HeadlessTest {
 protected:
  StageFiles() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
};

TEST_F(StageFiles, PathsNameStageThenArea) {
  // The object file name has no underscore before Object, unlike the other three.
  EXPECT_EQ(EnemyFilePath(3, 12), ".\\Data\\Stage3-12_Enemy.txt");
  EXPECT_EQ(ItemFilePath(0, 8), ".\\Data\\Stage0-8_Item.txt");
  EXPECT_EQ(ObjectFilePath(4, 9), ".\\Data\\Stage4-9Object.txt");
  EXPECT_EQ(EnemyPartyFilePath(2, 6), ".\\Data\\Stage2-6_EnemyParty.txt");
}

TEST_F(StageFiles, EnemyRowsAreNineTokensWhereverTheLinesBreak) {
  folder_.Write("Data/Stage1-3_Enemy.txt",
                "kind x y speed a b c d e\r\n"
                "3 120 340.5 1.5 0 0 0 0 0\r\n"
                "\r\n\r\n"
                "17 900 200\n 2.25 9 9 9 9 9\n"
                "\n"
                "8 10 20 0.5 0 0");  // cut short: dropped
  // The row that runs over a line break still counts, and blank lines add nothing. The trailing
  // six-token row is dropped, which leaves two rows.
  std::vector<EnemyFileRow> rows = ReadEnemyFile(EnemyFilePath(1, 3));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, 3);
  EXPECT_DOUBLE_EQ(rows[0].x, 120);
  EXPECT_DOUBLE_EQ(rows[0].y, 340.5);
  EXPECT_DOUBLE_EQ(rows[0].speed, 1.5);
  EXPECT_EQ(rows[1].kind, 17);
  EXPECT_DOUBLE_EQ(rows[1].speed, 2.25);
}

TEST_F(StageFiles, ItemRowsAreFiveTokens) {
  folder_.Write("Data/Stage1-3_Item.txt", "kind id x y flag\n0 2 100 200 17\n3 5 7.5 8 30\n4 0 1 2\n");
  std::vector<ItemFileRow> rows = ReadItemFile(ItemFilePath(1, 3));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, 0);
  EXPECT_EQ(rows[0].id, 2);
  EXPECT_EQ(rows[0].flag, 17);
  EXPECT_DOUBLE_EQ(rows[1].x, 7.5);
  EXPECT_EQ(rows[1].flag, 30);
}

TEST_F(StageFiles, ObjectRowsTakePositionsAsWholeNumbers) {
  folder_.Write("Data/Stage1-3Object.txt",
                "kind x y vx vy rx ry param id\n"
                "4 100.9 200.2 1.5 -0.5 80 0 0 0\n"
                "8 300 400 0 0 0 0 -1 3\n\n\n");
  std::vector<ObjectFileRow> rows = ReadObjectFile(ObjectFilePath(1, 3));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, 4);
  EXPECT_EQ(rows[0].x, 100);  // atoi reads the whole part
  EXPECT_EQ(rows[0].y, 200);
  EXPECT_DOUBLE_EQ(rows[0].vx, 1.5);
  EXPECT_DOUBLE_EQ(rows[0].vy, -0.5);
  EXPECT_EQ(rows[0].rangeX, 80);
  EXPECT_EQ(rows[1].param, -1);
  EXPECT_EQ(rows[1].id, 3);
}

TEST_F(StageFiles, HostileNumbersAreHeldToWhatTheFieldCanUse) {
  // Reals that are not finite or far off the map, and whole numbers at the ends of
  // 32 bits, as a damaged or crafted file may hold them.
  folder_.Write("Data/Stage1-3_Enemy.txt",
                "kind x y speed a b c d e\n"
                "3 nan inf 1e300 0 0 0 0 0\n"
                "99 -1e300 12.5 -inf 0 0 0 0 0\n"
                "x 1e999 200 -40 0 0 0 0 0\n");
  std::vector<EnemyFileRow> enemies = ReadEnemyFile(EnemyFilePath(1, 3));
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(enemies[0].kind, 3);
  // Non-finite reals become 0, while finite ones past the range are clamped: positions to ±16384
  // and speeds to ±32. The value 1e999, too large for a double, also ends as 0, like inf, rather
  // than being clamped.
  EXPECT_EQ(enemies[0].x, 0);
  EXPECT_EQ(enemies[0].y, 0);
  EXPECT_EQ(enemies[0].speed, 32);
  // An unknown kind, or a token that is not a number such as x, becomes -1.
  EXPECT_EQ(enemies[1].kind, -1);  // a kind the game does not have
  EXPECT_EQ(enemies[1].x, -16384);
  EXPECT_EQ(enemies[1].y, 12.5);
  EXPECT_EQ(enemies[1].speed, 0);
  EXPECT_EQ(enemies[2].kind, -1);
  EXPECT_EQ(enemies[2].x, 0);
  EXPECT_EQ(enemies[2].speed, -32);

  folder_.Write("Data/Stage1-3Object.txt",
                "kind x y vx vy rx ry param id\n"
                "2147483647 2147483647 -2147483648 nan 1e9 99999999999 -5 300 9999\n"
                "4 -99999 50 -1e300 inf -2147483648 7 -200 255\n");
  std::vector<ObjectFileRow> objects = ReadObjectFile(ObjectFilePath(1, 3));
  ASSERT_EQ(objects.size(), 2u);
  // Whole numbers follow the same limits. Positions and ranges clamp to ±16384, even past 32 bits,
  // and param clamps to -128..127. An id beyond the flags, such as 9999, becomes -1, while 255 is
  // kept.
  EXPECT_EQ(objects[0].kind, -1);
  EXPECT_EQ(objects[0].x, 16384);
  EXPECT_EQ(objects[0].y, -16384);
  EXPECT_EQ(objects[0].vx, 0);
  EXPECT_EQ(objects[0].vy, 32);
  EXPECT_EQ(objects[0].rangeX, 16384);
  EXPECT_EQ(objects[0].rangeY, -5);
  EXPECT_EQ(objects[0].param, 127);
  EXPECT_EQ(objects[0].id, -1);  // no flag the game has
  EXPECT_EQ(objects[1].x, -16384);
  EXPECT_EQ(objects[1].vx, -32);
  EXPECT_EQ(objects[1].vy, 0);
  EXPECT_EQ(objects[1].rangeX, -16384);
  EXPECT_EQ(objects[1].param, -128);
  EXPECT_EQ(objects[1].id, 255);

  folder_.Write("Data/Stage1-3_Item.txt", "kind id x y flag\n4 0 1e300 nan 191\n0 9999 1 2 192\n-7 1 1 1 -1\n");
  std::vector<ItemFileRow> items = ReadItemFile(ItemFilePath(1, 3));
  ASSERT_EQ(items.size(), 3u);
  // Item flags up to 191 are kept, and 192 already becomes -1, as do an id of 9999 and a negative
  // kind.
  EXPECT_EQ(items[0].x, 16384);
  EXPECT_EQ(items[0].y, 0);
  EXPECT_EQ(items[0].flag, 191);
  EXPECT_EQ(items[1].id, -1);
  EXPECT_EQ(items[1].flag, -1);
  EXPECT_EQ(items[2].kind, -1);

  folder_.Write("Data/Stage1-3_EnemyParty.txt", "2147483648 -99999999999999999999 abc 3\n");
  int kinds[4];
  // In a party row, values outside 32 bits and tokens that are not numbers count as empty places,
  // so only 3 is counted, and it is moved to the front.
  EXPECT_EQ(ReadEnemyParty(1, 3, 0, kinds), 1);
  EXPECT_EQ(kinds[0], 3);
}

// A missing file leaves its area without what it holds, and says so in one line.
TEST_F(StageFiles, MissingFilesReadAsEmptyAndSayOneLineEach) {
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadEnemyFile(EnemyFilePath(9, 9)).empty());
  EXPECT_TRUE(ReadItemFile(ItemFilePath(9, 9)).empty());
  EXPECT_TRUE(ReadObjectFile(ObjectFilePath(9, 9)).empty());
  int kinds[4];
  EXPECT_EQ(ReadEnemyParty(9, 9, 0, kinds), 0);
  // The messages name each file with forward slashes, although the paths passed in used
  // backslashes.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "mirte: Data/Stage9-9_Enemy.txt is missing: the area goes without its field enemies\n"
            "mirte: Data/Stage9-9_Item.txt is missing: the area goes without its pick-ups\n"
            "mirte: Data/Stage9-9Object.txt is missing: the area goes without its objects\n"
            "mirte: Data/Stage9-9_EnemyParty.txt is missing: the area goes without the enemies of its battles\n");
  // A file that is there but holds no rows is an area without them, and says nothing.
  folder_.Write("Data/Stage1-3_Enemy.txt", "kind x y\n");  // even the header is short
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ReadEnemyFile(EnemyFilePath(1, 3)).empty());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(StageFiles, PartyRowsAreFourPlacesWithKindsPackedToTheFront) {
  folder_.Write("Data/Stage1-3_EnemyParty.txt",
                "3 5 -1 -1\n"
                "-1 2 35 4\n"  // an empty place first and a kind the game does not have
                "0 0 0 0\n"
                "7 8");  // cut short
  // Each row index reads one line. Empty places (-1) and unknown kinds are left out, the kinds
  // found are packed to the front and the rest are set to -1. A line shorter than four places
  // still counts, unlike in the token-based readers.
  struct PartyCase {
    int row;
    int count;
    int kinds[4];
  } cases[] = {
      {0, 2, {3, 5, -1, -1}},
      {1, 2, {2, 4, -1, -1}},
      {2, 4, {0, 0, 0, 0}},
      {3, 2, {7, 8, -1, -1}},
      {4, 0, {-1, -1, -1, -1}},
      {-1, 0, {-1, -1, -1, -1}},
  };
  for (const PartyCase& c : cases) {
    SCOPED_TRACE(c.row);
    // Prefilled with 9 so every place the reader writes shows up. Rows past the end, or a negative
    // row, give 0 and all -1.
    int kinds[4] = {9, 9, 9, 9};
    EXPECT_EQ(ReadEnemyParty(1, 3, c.row, kinds), c.count);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(kinds[i], c.kinds[i]) << i;
  }
  int kinds[4] = {9, 9, 9, 9};
  // A missing file also gives 0 and still sets the places to -1.
  EXPECT_EQ(ReadEnemyParty(9, 9, 0, kinds), 0);
  EXPECT_EQ(kinds[0], -1);
}

}  // namespace
