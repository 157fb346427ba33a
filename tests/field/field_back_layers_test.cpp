// The layers behind and over the characters: the backdrop and map, rocks and
// pick-ups, rooms, stage objects, darkness and water; and the order a redraw of the
// whole field puts them in.
#include <gtest/gtest.h>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "drawing_test_support.h"
#include "field/field_drawing.h"

namespace {

using namespace drawing_test;

// A 640 x 480 stage picture, transparent but for one filled rectangle.
int StageWithPatch(int x1, int y1, int x2, int y2, Rgb c) {
  // The patch is given in the picture's own pixels. Every other pixel is the key colour and so
  // draws transparent, letting lower layers show through.
  return Picture(640 + 200, 480 + 200,
                 [=](int x, int y) { return x >= x1 && x < x2 && y >= y1 && y < y2 ? c : kKey; });
}

// The back picture is 600 rows high with a 120-row yellow band, under a 960-row map. At scrollY
// 480 the source y is 48 - 48 + 120 = 120, so no yellow shows. At 0 it is 72, leaving rows 72 to
// 119, 48 rows of yellow. At 200 it is 92, leaving 28 rows.
TEST_F(DrawingTest, TheBackPictureScrollsSlowerAndMeetsTheBottomOfTheMap) {
  // A back picture whose top 120 rows are yellow and the rest blue.
  spriteBank.stageBackPicture = Picture(1000, 600, [](int, int y) { return y < 120 ? kYellow : kBlue; });
  fieldState.mapHeight = 960;
  struct Case {
    int scrollY;
    int yellowRows;  // rows of the screen top that show the yellow band
  };
  // Source y = scrollY / 10 - (960 - 480) / 10 + 600 - 480.
  for (Case c : {Case{480, 0}, Case{0, 48}, Case{200, 28}}) {
    fieldState.scrollY = c.scrollY;
    KitClearScreen();
    DrawFieldBackground();
    if (c.yellowRows > 0) {
      EXPECT_TRUE(Shows(10, c.yellowRows - 1, kYellow)) << c.scrollY;
    }
    EXPECT_TRUE(Shows(10, c.yellowRows, kBlue)) << c.scrollY;
    EXPECT_TRUE(Shows(639, 479, kBlue));
  }
}

TEST_F(DrawingTest, TheMapLiesOverTheBackAndThreadsAndUnderRocksAndPickUps) {
  // With the scroll at (100, 20), the patch's picture rectangle 200..400 x 120..220 lands on
  // screen 100..300 x 100..200.
  fieldState.mapHeight = 480;
  fieldState.scrollX = 100;
  fieldState.scrollY = 20;
  spriteBank.stageBackPicture = Solid(1000, 480, kBlue);
  // The map's patch covers screen x 100 to 300, y 100 to 200.
  spriteBank.stagePicture = StageWithPatch(200, 120, 400, 220, kRed);
  FieldEnemy spider;
  spider.kind = 25;  // hangs on a thread
  spider.state = 1;
  spider.x = 250;  // screen x 150, in the patch
  spider.y = 420;
  FieldEnemy plain = spider;
  plain.kind = 0;
  plain.x = 550;
  // No enemy pictures are set, so from the enemies only the thread of kind 25 can reach the
  // screen. The plain enemy, at screen x 450, shows the back.
  fieldState.fieldEnemies = {spider, plain};
  fieldState.fieldEnemyCount = 2;
  // The rock at map (260, 160) is centred on screen (160, 140), covering x 155 to 164. The
  // pick-up, centred at screen x 165, covers 160 to 169. So x 157 is rock alone and x 162 is where
  // the pick-up lies over it.
  spriteBank.mapRocks = {MapRock{160 + 100, 140 + 20, Solid(10, 10, kGreen)}};
  FieldItem item;
  item.x = 265;  // overlaps the rock's right half
  item.y = 160;
  item.picture = Solid(10, 10, kYellow);
  fieldState.fieldItems = {item};

  DrawFieldBackground();
  EXPECT_TRUE(Shows(50, 50, kBlue)) << "the back shows where the map is transparent";
  EXPECT_TRUE(Shows(150, 110, kRed)) << "the map hides the thread";
  EXPECT_TRUE(Shows(150, 250, kWhite)) << "the thread below the map's patch";
  EXPECT_TRUE(Shows(150, 260, kWhite));
  EXPECT_TRUE(Shows(450, 250, kBlue)) << "only hanging enemies have threads";
  EXPECT_TRUE(Shows(157, 140, kGreen)) << "the rock over the map";
  EXPECT_TRUE(Shows(162, 140, kYellow)) << "the pick-up over the rock";
}

TEST_F(DrawingTest, ThePeachCoinSpinsOnceIn120Frames) {
  FieldItem coin;
  coin.kind = 4;
  coin.x = 100;
  coin.y = 100;
  // A 160-pixel picture shown 40 wide is drawn at a quarter size, centred on x 100. Pixel 85
  // therefore lies in its left half.
  coin.picture = Halves(160, 160, kRed, kBlue);  // 40 x 40 on screen
  fieldState.fieldItems = {coin};
  struct Case {
    int counter;
    bool drawn;
    Rgb left;
  };
  // The counter is set one below each case because the draw advances it before use. At 30 the coin
  // faces front (red left). At 60 and 120 it is edge-on and not drawn. At 90 it is mirrored, so
  // blue is on the left.
  for (Case c : {Case{30, true, kRed}, Case{60, false, kRed}, Case{90, true, kBlue}, Case{120, false, kRed}}) {
    fieldLayerCounters.background = c.counter - 1;
    KitClearScreen();
    DrawFieldBackground();
    if (c.drawn) {
      EXPECT_TRUE(Shows(85, 100, c.left)) << c.counter;
      EXPECT_NEAR(CountInRow(100, 0, 640, kRed) + CountInRow(100, 0, 640, kBlue), 40, 2);
    } else {
      EXPECT_EQ(CountInRow(100, 0, 640, kRed) + CountInRow(100, 0, 640, kBlue), 0) << c.counter;
    }
  }
  // From 100000 the draw's advance wraps the counter to 0.
  fieldLayerCounters.background = 100000;
  DrawFieldBackground();
  EXPECT_EQ(fieldLayerCounters.background, 0);
}

TEST_F(DrawingTest, RoomsDrawOnlyTheirOwnPictures) {
  spriteBank.stageBackPicture = Solid(1000, 600, kBlue);
  spriteBank.stagePicture = Solid(800, 600, kBlue);
  FieldItem item;
  item.x = 320;
  item.y = 400;
  item.picture = Solid(10, 10, kYellow);
  fieldState.fieldItems = {item};
  spriteBank.roomPicture = StageWithPatch(0, 200, 640, 480, kRed);  // the floor only
  spriteBank.roomBackPicture = Solid(700, 40, kGreen);
  spriteBank.roomFrontPicture = StageWithPatch(0, 0, 640, 10, kPurple);

  // In room 1 only the room picture is drawn. It is transparent above row 200, so (320, 100) stays
  // blank, and its red floor covers the spot where the pick-up would be.
  fieldState.room = 1;
  DrawFieldBackground();
  EXPECT_TRUE(Blank(320, 100)) << "neither back, map nor strips";
  EXPECT_TRUE(Shows(320, 400, kRed)) << "no pick-ups inside";
  EXPECT_TRUE(Blank(5, 5));

  // The strips are 700 x 40. With m = 4, the first lies at (-668, -6) and covers x up to 31, y up
  // to 33, so (5, 20) is green. The second starts at (26, 45), so (100, 60) is green and (20, 60)
  // is blank.
  fieldState.room = 2;
  KitClearScreen();
  DrawFieldBackground();  // counter 2: m = 4
  EXPECT_TRUE(Shows(5, 5, kPurple)) << "the front over the strips";
  EXPECT_TRUE(Shows(5, 20, kGreen)) << "the first strip at (m - 672, -6)";
  EXPECT_TRUE(Shows(100, 60, kGreen)) << "the second at (30 - m, 45)";
  EXPECT_TRUE(Blank(20, 60)) << "which starts at x 26";
  EXPECT_TRUE(Shows(320, 400, kRed));
}

class MapObjectLayerTest : public DrawingTest {
 protected:
  // Appends an object and returns its index.
  size_t Add(int kind, int param, int x, int y, PictureList pictures) {
    MapObject object;
    object.kind = kind;
    object.param = static_cast<int8_t>(param);
    object.x = x;
    object.y = y;
    object.pictures = std::move(pictures);
    fieldState.mapObjects.push_back(object);
    return fieldState.mapObjects.size() - 1;
  }
};

TEST_F(MapObjectLayerTest, KindsAndParametersTurnOrHideTheObjects) {
  // Quarters red, green, blue, yellow (top-left, top-right, bottom-left,
  // bottom-right), 80 x 80: 40 x 40 on screen at half size.
  auto quarters = [] { return PictureList{Quarters(80, 80, kRed, kGreen, kBlue, kYellow)}; };
  struct Case {
    int kind, param, riding;
    bool drawn;
    Rgb topLeft;  // the colour shown in the top-left quarter
  };
  const Case cases[] = {
      {kEmptyBlock, 3, 0, true, kRed},
      {kPipe, 0, 0, true, kRed},
      {kPipe, 1, 0, true, kYellow},   // half a turn
      {kPipe, 2, 0, true, kGreen},    // a quarter turn back
      {kPipe, 3, 0, true, kBlue},     // a quarter turn on
      {kPipe, 4, 0, false, kRed},
      {kValve, 0, 0, true, kRed},
      {kValve, 1, 0, true, kBlue},    // upside down
      {kValve, 2, 0, false, kRed},
      {kWall, 1, 0, true, kBlue},
      {kLongWall, 0, 0, true, kRed},
      {kLongWall, 2, 0, false, kRed},
      {kHiddenItemBlock, 0, 0, false, kRed},
      {kHiddenItemBlock, 0, 1, true, kRed},
  };
  for (const Case& c : cases) {
    fieldState.mapObjects.clear();
    fieldState.riding = static_cast<uint8_t>(c.riding);
    size_t object = Add(c.kind, c.param, 200, 200, quarters());
    KitClearScreen();
    DrawMapObjects();
    if (c.drawn) {
      EXPECT_TRUE(Shows(190, 190, c.topLeft)) << c.kind << " " << c.param;
      // At full size the picture would reach x 160, so a blank at x 175 proves half size.
      EXPECT_TRUE(Blank(200 - 25, 200)) << "half size";
    } else {
      EXPECT_TRUE(Blank(190, 190)) << c.kind << " " << c.param;
    }
    // The animation counter advances on every call, whether the kind and parameter draw the object
    // or hide it.
    EXPECT_EQ(fieldState.mapObjects[object].animCounter, 1) << "counted even when not drawn";
  }
}

TEST_F(MapObjectLayerTest, EachPictureShowsForThreeCallsAndDoorsAreFullSize) {
  size_t lift = Add(kLift, 0, 100, 100, {Solid(40, 40, kRed), Solid(40, 40, kGreen)});
  Add(kDoor, 0, 300, 100, {Solid(40, 40, kBlue)});
  // With two pictures each shows for three calls. The counter runs 0 to 5 and wraps, so after
  // seven calls it reads 1 and the seventh call shows red again.
  const Rgb expected[] = {kRed, kRed, kRed, kGreen, kGreen, kGreen, kRed};
  for (int call = 0; call < 7; ++call) {
    KitClearScreen();
    DrawMapObjects();
    EXPECT_TRUE(Shows(100, 100, expected[call])) << call;
  }
  EXPECT_EQ(fieldState.mapObjects[lift].animCounter, 1);
  // At half size the 40-pixel door would start at x 290. Blue at x 282 shows it drawn full size.
  EXPECT_TRUE(Shows(300 - 18, 100, kBlue)) << "a door at scale 1";
  Add(kSignboard, 0, 500, 100, {});  // a kind with no pictures here: nothing, no harm
  DrawMapObjects();
}

TEST_F(MapObjectLayerTest, InsideARoomDoorsAndTheRestAreTwoSeparateCalls) {
  size_t door = Add(kDoor, 0, 100, 100, {Solid(40, 40, kBlue)});
  Add(kPipe, 1, 300, 100, {Quarters(80, 80, kRed, kGreen, kBlue, kYellow)});
  Add(kValve, 1, 500, 100, {Quarters(80, 80, kRed, kGreen, kBlue, kYellow)});
  // Call 0 draws everything but doors, and call 1 only doors. A valve with parameter 1, upside
  // down in the field, stands upright in a room, while a pipe keeps its half turn.
  DrawRoomObjects(0);
  EXPECT_TRUE(Blank(100, 100));
  EXPECT_TRUE(Shows(290, 90, kYellow)) << "pipes keep their turn";
  EXPECT_TRUE(Shows(490, 90, kRed)) << "other objects stand upright";
  KitClearScreen();
  DrawRoomObjects(1);
  EXPECT_TRUE(Shows(100, 100, kBlue));
  EXPECT_TRUE(Blank(290, 90));
  EXPECT_EQ(fieldState.mapObjects[door].animCounter, 2) << "both calls count every object";
  EXPECT_EQ(fieldState.mapObjects[1].animCounter, 2);
  DrawRoomObjects(1);
  // One picture gives a counter range of 0 to 2, so the third call wraps it to 0.
  EXPECT_EQ(fieldState.mapObjects[door].animCounter, 0) << "one picture: the count wraps at 3";
}

TEST_F(DrawingTest, DarknessLeavesASquareAroundTheHeroine) {
  playerState.heroX = 300;
  playerState.heroY = 240;
  fieldState.scrollX = 0;
  // The darkness picture is 120 x 120, black outside a circle of radius 50 and transparent inside.
  // It is centred on the heroine at scale 1.
  spriteBank.blindPicture = Picture(120, 120, [](int x, int y) {
    return (x - 60) * (x - 60) + (y - 60) * (y - 60) > 50 * 50 ? Rgb{0, 0, 0} : kKey;
  });
  KitDrawBox(0, 0, 640, 480, KitGetColor(kRed.r, kRed.g, kRed.b), 1);
  DrawDarkness();
  EXPECT_TRUE(Shows(300, 240, kRed));
  EXPECT_TRUE(Shows(340, 240, kRed));
  // The corner (55, 55) from her is about 78 pixels away: inside the picture but outside the
  // circle, so it is black. Points 61 away lie past the picture's edge, and the screen corners
  // still read black, so the darkness covers the whole screen outside the picture.
  EXPECT_TRUE(Blank(300 + 55, 240 + 55)) << "the spotlight's corner";
  for (auto [x, y] : {std::pair{300 + 61, 240}, {300 - 61, 240}, {300, 240 + 61}, {300, 240 - 61},
                      {10, 10}, {630, 470}})
    EXPECT_TRUE(Blank(x, y)) << x << " " << y;
}

TEST_F(DrawingTest, WaterCoversOnlyItsTwoAreasWhileTheWaterIsUp) {
  spriteBank.waterOverlay = Solid(1000, 1000, kCyan);
  struct Case {
    int stage, area, water;
    bool drawn;
  };
  // Only stage 4 areas 5 and 9 with the water flag set draw the overlay. The wrong flag, wrong
  // area or wrong stage each leave the screen untouched.
  for (Case c : {Case{4, 5, 1, true}, Case{4, 9, 1, true}, Case{4, 5, 0, false}, Case{4, 6, 1, false},
                 Case{3, 5, 1, false}}) {
    fieldState.stage = static_cast<int16_t>(c.stage);
    fieldState.area = static_cast<int16_t>(c.area);
    fieldState.waterFlag = static_cast<uint8_t>(c.water);
    KitClearScreen();
    DrawStageOverlay();
    EXPECT_EQ(Shows(320, 240, kCyan), c.drawn) << c.stage << "-" << c.area;
  }
}

// Sizes shrink upward: the back and the red patch (half 50), the block (160 at half size, half
// 40), the enemy (240 at a quarter, half 30), the partner (half 20) and the heroine (half 10).
// Sampling at +15, +25, +35, +45 and +55 then finds each layer on top of the one drawn before it.
TEST_F(DrawingTest, AFieldRedrawStacksMapObjectsEnemiesPartnerHeroineAndDarkness) {
  // Everything at one spot, each picture a little smaller than the one under it.
  playerState.heroX = playerState.heroY = 200;
  fieldState.partnerX = fieldState.partnerY = 200;
  fieldState.mapHeight = 480;
  spriteBank.stageBackPicture = Solid(1000, 480, kBlue);
  spriteBank.stagePicture = StageWithPatch(150, 150, 250, 250, kRed);
  MapObject block;
  block.kind = kEmptyBlock;
  block.x = block.y = 200;
  block.pictures = {Solid(160, 160, kPurple)};  // 80 x 80
  fieldState.mapObjects = {block};
  FieldEnemy enemy;
  enemy.x = enemy.y = 200;
  enemy.state = 1;
  fieldState.fieldEnemies = {enemy};
  fieldState.fieldEnemyCount = 1;
  spriteBank.enemyA[0][0] = {Solid(240, 240, kGreen)};                 // 60 x 60
  spriteBank.partnerLists[0][0] = {Solid(160, 160, kCyan)};            // 40 x 40
  spriteBank.heroinePoses[0] = {Solid(80, 80, kYellow)};              // 20 x 20
  spriteBank.blindPicture = Solid(120, 120, kKey);
  fieldState.darkMode = 1;

  DrawFieldBackground();
  KitSetScaleFilter(1);
  DrawMapObjects();
  DrawFieldEnemies();
  DrawFieldPartner(0, 0, 0, 0, 0, 0);
  DrawFieldHeroine(0, 0, 0, 0, 0);
  KitSetScaleFilter(0);
  DrawStageOverlay();
  // Darkness is drawn last, only in dark mode and only on foot. Its transparent 120-pixel picture
  // leaves a 60-pixel half-width window, so +65 is black.
  if (fieldState.darkMode && !fieldState.riding) DrawDarkness();

  EXPECT_TRUE(Shows(200, 200, kYellow));
  EXPECT_TRUE(Shows(200 + 15, 200, kCyan));
  EXPECT_TRUE(Shows(200 + 25, 200, kGreen));
  EXPECT_TRUE(Shows(200 + 35, 200, kPurple));
  EXPECT_TRUE(Shows(200 + 45, 200, kRed));
  EXPECT_TRUE(Shows(200 + 55, 200, kBlue));
  EXPECT_TRUE(Blank(200 + 65, 200)) << "the dark beyond 60 pixels";
}

}  // namespace
