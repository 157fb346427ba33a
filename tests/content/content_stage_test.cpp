// The stand-in areas: data files in the token formats of the field, masks the size of
// their pictures, ground under every entry point of stage 0 and a walkable road between
// its exits, and the objects the game addresses by their place in the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <queue>
#include <set>

#include "content/game_folder.h"

namespace {

using namespace content_test;

struct Row {
  std::vector<int> v;
};

// The rows of a data file after its header, `width` tokens each.
std::vector<Row> DataRows(const std::string& file, size_t header, size_t width) {
  std::string text;
  EXPECT_TRUE(ReadWhole(GamePath("Data/" + file), text)) << file;
  std::vector<std::string> t = Tokens(text);
  EXPECT_GE(t.size(), header) << file;
  EXPECT_EQ((t.size() - std::min(t.size(), header)) % width, 0u) << file;
  std::vector<Row> rows;
  for (size_t i = header; i + width <= t.size(); i += width) {
    Row r;
    for (size_t k = 0; k < width; ++k) r.v.push_back(std::atoi(t[i + k].c_str()));
    rows.push_back(r);
  }
  return rows;
}

std::string AreaName(int stage, int area) { return "Stage" + std::to_string(stage) + "-" + std::to_string(area); }

std::vector<std::pair<int, int>> AllAreas() {
  std::vector<std::pair<int, int>> out;
  for (int a = 0; a <= 8; ++a) out.push_back({0, a});
  for (int a = 1; a <= 2; ++a) out.push_back({1, a});
  for (int a = 1; a <= 8; ++a) out.push_back({2, a});
  for (int a = 1; a <= 15; ++a) out.push_back({3, a});
  for (int a = 1; a <= 13; ++a) out.push_back({4, a});
  return out;
}

TEST(ContentStages, EveryAreaHasItsFilesInTheirFormats) {
  for (auto [stage, area] : AllAreas()) {
    std::string name = AreaName(stage, area);
    SCOPED_TRACE(name);
    int w = 0, h = 0, mw = 0, mh = 0;
    ASSERT_TRUE(PictureSize(GamePath("Graphic/" + name + ".png"), w, h));
    ASSERT_TRUE(PictureSize(GamePath("Graphic/" + name + "M.png"), mw, mh));
    EXPECT_EQ(w, mw);
    EXPECT_EQ(h, mh);
    EXPECT_GE(w, 640);
    EXPECT_GE(h, 480);

    // The enemy file is also counted by lines: a header line, one row a line, no blank line.
    std::string text;
    ASSERT_TRUE(ReadWhole(GamePath("Data/" + name + "_Enemy.txt"), text));
    std::vector<std::string> lines = Lines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Tokens(lines[0]).size(), 9u);
    for (const std::string& line : lines) {
      EXPECT_EQ(Tokens(line).size(), 9u) << line;
      EXPECT_LT(line.size() + 1, 100u);
    }
    std::vector<Row> enemies = DataRows(name + "_Enemy.txt", 9, 9);
    EXPECT_EQ(enemies.size() + 1, lines.size());
    EXPECT_LE(enemies.size(), 10u);
    std::vector<Row> parties = DataRows(name + "_EnemyParty.txt", 0, 4);
    EXPECT_EQ(parties.size(), enemies.size());
    for (const Row& p : parties) {
      bool empty = false;
      for (int k : p.v) {
        if (k < 0) empty = true;
        else EXPECT_FALSE(empty) << "negative places come last";
        EXPECT_LE(k, 34);
      }
      EXPECT_GE(p.v[0], 0);
    }
    std::set<int> flags;
    for (const Row& item : DataRows(name + "_Item.txt", 5, 5)) {
      EXPECT_TRUE(item.v[0] >= 0 && item.v[0] <= 4);
      EXPECT_TRUE(item.v[4] >= 0 && item.v[4] <= 191);
      EXPECT_TRUE(flags.insert(item.v[4]).second);
    }
    std::vector<Row> objects = DataRows(name + "Object.txt", 9, 9);
    EXPECT_LT(objects.size(), 98u);
    for (const Row& o : objects) {
      EXPECT_TRUE(o.v[0] >= 0 && o.v[0] <= 30);
      EXPECT_NE(o.v[0], 6);
      EXPECT_TRUE(o.v[8] >= 0 && o.v[8] <= 255);
    }
  }
}

struct Mask {
  Rgb8Picture p;
  explicit Mask(const std::string& area) { EXPECT_TRUE(ReadPngRgb(GamePath("Graphic/" + area + "M.png"), p)) << area; }
  // The first solid row at or below y in column x, or -1.
  int GroundBelow(int x, int y) const {
    for (int r = std::max(0, y); r < p.height; ++r)
      if (p.Solid(x, r)) return r;
    return -1;
  }
  // The heroine (28 wide, 90 tall) stands at (x, y) with her feet on the ground row y + 45..y + 50.
  bool CanStand(int x, int y, int fall = 0) const {
    for (int dx = -13; dx <= 13; dx += 13)
      for (int r = y - 45; r < y + 45; ++r)
        if (p.Solid(x + dx, r)) return false;
    int g = GroundBelow(x, y);
    return g >= y + 45 && g <= y + 50 + fall;
  }
};

// 0-3's top step lies this far under its way in from 0-4 (whose height the exit table
// gives), deep enough under the map's top for her and her partner to stand below the
// status strip: she drops onto it after the walk-in.
constexpr int kZeroThreeTopDrop = 62;

// Entry points (x -1 stands for the map width, y below 0 counts from the map height): the
// exit table, the new game and the scenes that put the heroine somewhere. Entries that keep
// the height of the area left use the height of the neighbour's edge (354 mostly, 336
// between stage 2 areas 7 and 8).
struct EntryPoint {
  int stage, area, x, y;
  int fall = 0;  // how far she drops after the walk-in
};
const EntryPoint kEntries[] = {
    {0, 0, -1, 303},  {0, 1, 0, 215},    {0, 1, 120, 215}, {0, 1, -1, 296},  {0, 2, 0, 370},  {0, 2, -1, 366},
    {0, 3, 0, -198},  {0, 3, -1, 72, kZeroThreeTopDrop},    {0, 4, 0, 465},   {0, 4, -1, 470},  {0, 5, 0, 457},  {0, 5, -1, 415},
    {0, 7, 0, 774},   {0, 8, -1, 373},   {1, 1, -1, 673},  {1, 2, 0, 353},   {2, 1, 0, 319},  {2, 1, -1, 238},
    {2, 2, 0, 639},   {2, 2, -1, 505},   {2, 3, 0, 457},   {2, 3, -1, 512},  {2, 4, 0, 2834}, {2, 4, -1, 354},
    {2, 5, 0, 354},   {2, 5, -1, 354},   {2, 6, 0, 354},   {2, 6, -1, 2833}, {2, 7, 0, 336},  {2, 7, -1, 336},
    {2, 8, 0, 336},   {3, 1, 0, 149},    {3, 1, -1, 239},  {3, 2, 0, 239},   {3, 2, 0, 915},  {3, 2, -1, 577},
    {3, 3, -1, 385},  {3, 4, 0, 1893},   {3, 4, -1, 1893}, {3, 5, 0, 385},   {3, 5, -1, 298}, {3, 6, 0, 302},
    {3, 6, -1, 351},  {3, 7, 0, 352},    {3, 7, -1, 352},  {3, 9, 0, 355},   {3, 9, -1, 354}, {3, 10, 0, 354},
    {3, 10, -1, 295}, {3, 11, 0, 352},   {3, 12, -1, 354}, {3, 13, 0, 354},  {3, 13, -1, 354}, {3, 14, 0, 354},
    {3, 14, -1, 354}, {3, 15, 0, 354},   {4, 1, 0, 354},   {4, 12, -1, 351}, {4, 13, 0, 351},
};

TEST(ContentStages, GroundUnderEveryEntryPoint) {
  for (const EntryPoint& e : kEntries) {
    std::string name = AreaName(e.stage, e.area);
    SCOPED_TRACE(name + " entry y " + std::to_string(e.y));
    Mask m(name);
    int y = e.y < 0 ? m.p.height + e.y : e.y;
    // The walk-in has no collision: the heroine must fit across the last 134 pixels.
    int x0 = e.x < 0 ? m.p.width - 134 : e.x, x1 = e.x < 0 ? m.p.width - 14 : e.x + 134;
    if (e.x > 0) x0 = x1 = e.x;
    for (int x = std::max(x0, 14); x <= x1; x += 10) EXPECT_TRUE(m.CanStand(x, y, e.fall)) << "x " << x;
  }
}

TEST(ContentStages, StageZeroPlacesTheGameRelies) {
  // A new game drops the heroine at x 200 from above the home.
  Mask home(AreaName(0, 0));
  EXPECT_GE(home.GroundBelow(200, 0), 0);
  EXPECT_EQ(home.p.width, 640);
  // The Kedama King stands at (800, 745) in area 7.
  Mask king(AreaName(0, 7));
  int g = king.GroundBelow(800, 745);
  EXPECT_TRUE(g > 745 && g < 745 + 100);
  // The town's ground top is row 419 under the doors and the third building's pipe.
  Mask town(AreaName(0, 8));
  for (int x : {738, 1581, 2092, 1782, 1832, 1881}) EXPECT_EQ(town.GroundBelow(x, 0), 419) << x;
  EXPECT_GT(town.p.width, 2418);
  for (size_t i = 0; i < town.p.rgb.size(); i += 3)
    ASSERT_FALSE(town.p.rgb[i] == 129 && town.p.rgb[i + 1] == 69 && town.p.rgb[i + 2] == 0) << "sleeve bar in town";
}

// Walking and jumping from one edge to the other: the heroine moves up to 40 pixels
// sideways at a time, climbs at most 100 pixels and may drop any height.
TEST(ContentStages, StageZeroHasARoadBetweenItsExits) {
  for (int area : {1, 2, 3, 4, 5}) {
    std::string name = AreaName(0, area);
    SCOPED_TRACE(name);
    Mask m(name);
    auto standAt = [&m](int x) {  // every standing height in column x
      std::vector<int> ys;
      for (int r = 91; r < m.p.height; ++r)
        if (m.p.Solid(x, r) && !m.p.Solid(x, r - 1) && m.CanStand(x, r - 46)) ys.push_back(r - 46);
      return ys;
    };
    std::set<std::pair<int, int>> seen;
    std::queue<std::pair<int, int>> todo;
    for (int y : standAt(16)) {
      todo.push({16, y});
      seen.insert({16, y});
    }
    ASSERT_FALSE(todo.empty());
    bool reached = false;
    while (!todo.empty() && !reached) {
      auto [x, y] = todo.front();
      todo.pop();
      for (int step = -40; step <= 40; step += 4) {  // a walk or a jump across a riser
        int nx = x + step;
        if (step == 0 || nx < 16 || nx > m.p.width - 16) continue;
        for (int ny : standAt(nx))
          if (ny >= y - 100 && seen.insert({nx, ny}).second) {
            todo.push({nx, ny});
            if (nx >= m.p.width - 20) reached = true;
          }
      }
    }
    EXPECT_TRUE(reached);
  }
}

TEST(ContentStages, StageZeroObjectsTheGameAddresses) {
  auto objects = [](int area) { return DataRows(AreaName(0, area) + "Object.txt", 9, 9); };
  constexpr int kPipe = 8, kDoor = 9, kSaveBlock = 3;
  // Home: object 0 is the door of the bed.
  ASSERT_GE(objects(0).size(), 1u);
  EXPECT_EQ(objects(0)[0].v[0], kDoor);
  // Area 5: object 5 is the pipe to the cave, inside the camera column 1130..1770.
  auto five = objects(5);
  ASSERT_GE(five.size(), 6u);
  EXPECT_EQ(five[5].v[0], kPipe);
  EXPECT_EQ(five[5].v[8], 0);
  EXPECT_TRUE(five[5].v[1] > 1130 + 50 && five[5].v[1] < 1770 - 50);
  // The cave: object 0 is its pipe, in the top-left screen.
  auto six = objects(6);
  ASSERT_GE(six.size(), 1u);
  EXPECT_EQ(six[0].v[0], kPipe);
  EXPECT_TRUE(six[0].v[1] < 640 - 50 && six[0].v[2] < 480);
  // Area 7: pipe 0 in the bottom-right screen, no enemy rows (the game places the king).
  int w = 0, h = 0;
  ASSERT_TRUE(PictureSize(GamePath("Graphic/Stage0-7.png"), w, h));
  auto seven = objects(7);
  ASSERT_GE(seven.size(), 1u);
  EXPECT_EQ(seven[0].v[0], kPipe);
  EXPECT_GE(seven[0].v[1], w - 640 + 50);
  EXPECT_GE(seven[0].v[2], h - 480);
  EXPECT_TRUE(DataRows("Stage0-7_Enemy.txt", 9, 9).empty());
  // The town: exactly two objects, pipe 0 at the far left; the game adds doors 2, 3 and 4.
  auto town = objects(8);
  ASSERT_EQ(town.size(), 2u);
  EXPECT_EQ(town[0].v[0], kPipe);
  EXPECT_LE(town[0].v[1], 110);
  // Every area a save block; field enemies, and their parties, only of the kinds loaded
  // for stage 0.
  for (int area = 0; area <= 8; ++area) {
    bool save = false;
    for (const Row& o : objects(area)) save = save || o.v[0] == kSaveBlock;
    EXPECT_TRUE(save) << "area " << area;
    for (const Row& e : DataRows(AreaName(0, area) + "_Enemy.txt", 9, 9)) EXPECT_TRUE(e.v[0] >= 0 && e.v[0] <= 3);
    for (const Row& p : DataRows(AreaName(0, area) + "_EnemyParty.txt", 0, 4))
      for (int k : p.v) EXPECT_TRUE(k <= 4) << "party kind " << k;
  }
}

// The meadow (stage 0 area 1) is the first ground a new player walks, from the prologue's
// arrival at x 0: she walks, jumps and meets its walker over 1200 pixels at least
// before any enemy that fires can see her, and coming back from the hills at the right
// edge she arrives out of its sight too. Stage 0's firing kinds are the flying pixie (1)
// and the orb (3); both see 320 pixels ahead.
TEST(ContentStages, TheMeadowLeavesANewPlayerGroundToLearnOnBeforeItsShooter) {
  constexpr int kSight = 320, kLearningStretch = 1200, kArrivalX = 0;
  const std::string name = AreaName(0, 1);
  Mask meadow(name);
  int shooters = 0;
  for (const Row& e : DataRows(name + "_Enemy.txt", 9, 9)) {
    if (e.v[0] != 1 && e.v[0] != 3) continue;
    ++shooters;
    const int x = e.v[1];
    SCOPED_TRACE("a shooter of kind " + std::to_string(e.v[0]) + " at x " + std::to_string(x));
    EXPECT_GE(x - kSight - kArrivalX, kLearningStretch);
    EXPECT_GT(meadow.p.width - x, kSight) << "in sight of the arrival from the hills";
  }
  EXPECT_GE(shooters, 1) << "the meadow keeps its shooter, further on";
}

TEST(ContentStages, BackPicturesCoverTheirScroll) {
  for (auto [stage, area] : AllAreas()) {
    if (stage != 0) continue;
    int w = 0, h = 0, bw = 0, bh = 0;
    ASSERT_TRUE(PictureSize(GamePath("Graphic/" + AreaName(0, area) + ".png"), w, h));
    ASSERT_TRUE(PictureSize(GamePath("Graphic/" + AreaName(0, area) + "B.png"), bw, bh));
    EXPECT_GE(bw, 640 + (w - 640) / 2) << area;
    EXPECT_GE(bh, 480 + (h - 480) / 10) << area;
  }
}

}  // namespace
