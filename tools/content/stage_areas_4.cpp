// The stand-in areas of stage 4 (underground): a network of pipes at the list positions
// the pipe table addresses, with blocks in between.
#include "area_builder.h"
#include "core/item_data.h"
#include "core/story_points.h"

#include <algorithm>

using namespace area_kit;

namespace {

constexpr int kGround = 400;  // the heroine stands at y 354
constexpr int kPipeMouthAbove = 100;  // a standing pipe's mouth above the ground
constexpr int kFloorBlockHalf = 25;   // half the side of a floor block's box
// 4-1's lower floor, where its pipe's mouth and Yugi's lid meet (the lid's centre at
// y 800), and the ledge the lid rests on until her scene.
constexpr int kLowerFloor = 850;
constexpr int kLidX = 1200;
constexpr int kLidLedge = 560;
// The floors of the deep-water basins of 4-5 and 4-9, well below the lines where she
// sinks (her y 429, 430 and 502, 46 above the ground she stands on).
constexpr int kBasin5 = 560;
constexpr int kBasin9Left = 570;
constexpr int kBasin9Right = 640;
// The pick-ups on the basins' floors (storyFlags entries).
constexpr int kFlagWaterPrize5 = 185;
constexpr int kFlagWaterPrize9Left = 186;
constexpr int kFlagWaterPrize9Right = 187;
constexpr int kFlagSpiritDrink12 = 188;  // 4-12's spirit drink before Suika's battle
constexpr int kFlagLargePeach12 = 189;   // and its large peach
// The ledges over the basins' far sides, out of reach of a jump from anywhere but the
// floating object while the water is up (her jump rises at most 138 pixels and carries
// her at most 6 pixels a frame): their tops 300, their near ends far from the steps.
constexpr int kWaterLedge = 300;
constexpr int kWaterLedge5End = 460;
constexpr int kWaterLedge9End = 620;
// The floating objects' places: a short hop from the lower dry step beside each basin.
constexpr int kLift5X = 530;
constexpr int kLift9X = 690;
// 4-5's heal block: clear of the crystals (x 1290 to 1391) and 150 short of the save block.
constexpr int kHealBlock5X = 1450;
// storyFlags of the pick-ups the levers and gates open the way to: the cards and peach
// coins on the ledges (water up), the coins on the basins' floors (water down), behind
// 4-8's gates and on 4-6's prize ledge.
constexpr int kFlagLedgeCard5 = 75, kFlagLedgeCoins5 = 76;    // 76, 77
constexpr int kFlagBasinCoin5 = 78;
constexpr int kFlagLedgeCard9 = 79, kFlagLedgeCoins9 = 80;    // 80, 81
constexpr int kFlagBasinCoin9Right = 82, kFlagBasinCoin9Left = 83;
constexpr int kFlagGateCoins8 = 84;                            // 84, 85
constexpr int kFlagBallLedgeCoins6 = 86;                       // 86, 87, 88
constexpr int kCard18 = 18, kCard19 = 19;
// 4-6: the floor, the pedestal the ball's block lands on (25 high, the block's own half
// height, so that the block lands at the signboard's height) and the prize's ledge.
constexpr int kBallFloor = 760;
constexpr int kBallPedestalX0 = 1090;
constexpr int kBallLedgeX = 1160;
constexpr int kBallLedge = 565;
// Switch ids: the event each runs (it raises the lattice at that place in the list), and
// its objectFlags entry; and the lattices' objectFlags entries, which keep them raised.
constexpr int kEventRaiseObject2 = 4, kEventRaiseObject1 = 8, kEventRaiseObject9 = 37;
constexpr int kLowerNookLatticeId = 104, kFarWayLatticeId = 108, kWatcherNookLatticeId = 137;
constexpr int kInnerNookLatticeId = 138;
// 4-2's lattice that switch 37 only marks open: its centre this far above the map's top,
// where neither it nor its raised place shows.
constexpr int kOutOfSightAbove = -300;
constexpr int kFlagWatcherNookCoin = 176;  // storyFlags: 4-2's peach coin
constexpr int kFlagLowerNookCoin = 178;     // storyFlags: 4-1's coin

// A flat area whose objects 0 .. n-1 are pipes at the given positions, the water's lever
// at `lever` (none when -1) and blocks elsewhere, spaced 160 pixels apart from x 250.
AreaBuilder PipeArea(int area, int width, std::vector<int> pipes, int count, int lever = -1) {
  AreaBuilder b(4, area, width, 480);
  b.Floor(0, width, kGround);
  for (int i = 0; i < count; ++i) {
    int x = 250 + 160 * i;
    if (std::find(pipes.begin(), pipes.end(), i) != pipes.end()) {
      b.Pipe(x);
    } else {
      b.Block(i == lever ? kLeverSwitch : kEmptyBlock, x);
    }
  }
  return b;
}

}  // namespace

std::vector<StageArea> StageFourAreas() {
  std::vector<StageArea> areas;
  {  // 4-1: from the destination menu and the town, down steps to pipe 0, which goes
     // down to 4-2. Its mouth is flush with the floor, sunk in a pit; object 1 is the push
     // block that Yugi's scene drops onto it as a lid (at y 800, its foot on the floor),
     // and that rests on a ledge above the pipe whenever the area loads. Past the pipe,
     // switch 4 raises the lattice (object 2) of the nook at the right end, where a peach
     // coin lies.
    AreaBuilder b(4, 1, 1600, 1100);
    b.Floor(0, 760, kGround).Stairs(760, 1100, kGround, kLowerFloor, 45);
    b.Floor(1100, kLidX - 50, kLowerFloor).Floor(kLidX - 50, kLidX + 50, kLowerFloor + 100);
    b.Floor(kLidX + 50, 1600, kLowerFloor);
    b.Object(kPipe, kLidX, kLowerFloor + 100);
    b.Slab(kLidX - 60, kLidX + 60, kLidLedge, 20).Object(kPushBlock, kLidX, kLidLedge - 50);
    b.LatticeDoor(1480, kLowerNookLatticeId, kLidLedge + 100);
    b.Entry(false, 354, false).Block(kSaveBlock, 300).Block(kItemBlock, 550, 1, 152);
    b.Item(4, 0, 1550, kLowerFloor - 30, kFlagLowerNookCoin);
    b.OnGround(kSwitch, 1380, 25, 0, kEventRaiseObject2, kLidLedge + 100);
    b.Enemy(28, 1560, 1.0, {28, -1, -1, -1});  // a walker kept in the nook by the lattice: no shots at her while she moves the lid
    areas.push_back(b.Done());
  }
  {  // 4-2: pipe 0 back up, pipe 6 on to 4-3
    // The watcher and its spider wait at the far end of a long road, in a nook. Past pipe
    // 6 switch 8 raises the lattice (object 1) that bars the far part; there switch 37
    // pans to the right end and raises the lattice (object 9) of the nook, where a peach
    // coin lies. The lattice the same switch marks open without moving it (object 2)
    // stands above the map's top, out of sight: nothing she sees waits for the area to
    // load again.
    AreaBuilder b(4, 2, 3000, 480);
    b.Floor(0, 3000, kGround);
    b.Pipe(250).LatticeDoor(1900, kFarWayLatticeId).Object(kLattice, 2900, kOutOfSightAbove, 0, kInnerNookLatticeId);
    b.Block(kEmptyBlock, 570).Block(kEmptyBlock, 730).Block(kEmptyBlock, 890).Pipe(250 + 160 * 6);
    b.Block(kSaveBlock, 1450).OnGround(kSwitch, 1750, 25, 1, kEventRaiseObject1);
    b.LatticeDoor(2700, kWatcherNookLatticeId).Item(4, 0, 2960, kGround - 30, kFlagWatcherNookCoin);
    b.OnGround(kSwitch, 2250, 25, 3, kEventRaiseObject9);
    // In the field the spider stands for the pair: the watcher sees 3000 pixels every
    // way, the whole area, and shot a heroine who stood ten seconds under the save block
    // 6 times and one who stood at pipe 6's foot 9 times. The spider sees 360 pixels and
    // keeps to its place in the nook, looking one way and the other: from there it sees
    // none of the places where the road stops her, however long she stays in the area.
    // Touched, it brings the watcher into the battle all the same.
    b.Enemy(25, 2800, 0.0, {27, 25, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 4-3 (dark): right of the pipes, off the way between them, the lever (object 3)
     // lets the water of 4-5 and 4-9 flow: she comes into 4-5 by pipe 1 with it up.
    AreaBuilder b = PipeArea(3, 1280, {0, 1, 2}, 4, 3);
    b.Block(kSaveBlock, 900).Item(4, 0, 1100, 330, 153);
    b.Enemy(28, 1200, 1.0, {28, 26, -1, -1});  // in battle with an orb of defence that dashes
    areas.push_back(b.Done());
  }
  {  // 4-4 (dark)
    AreaBuilder b = PipeArea(4, 1280, {0}, 1);
    b.Block(kSaveBlock, 600).Block(kItemBlock, 900, 2, 154);
    b.Enemy(29, 1000, 1.0, {29, 29, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 4-5: the pipes and the save block stand on dry ground right of x 808; the water's
     // lever stands one pipe away, in 4-3, so that she comes in with the water up and the
     // lift afloat (the area places it as it loads). Left of x 808 lies a basin, deep
     // water while the water is up (she sinks there
     // once her middle is below y 429). Its floor lies well below that line, so she is
     // under it before she lands and never stands in the water; two dry steps, shallow at
     // most, lead down to it. A pick-up, a peach coin and a sentry wait on the floor:
     // with the water down she walks in and jumps back up the steps. Object 2, a lift,
     // rests on the floor and floats at y 429 while the water is up, a hop from the lower
     // step: from it she jumps onto the ledge over the basin's far side, where card 18 and
     // two peach coins lie. Four crystals between pipe 0 and the way on to 4-6 show the
     // colour order of its switches.
    AreaBuilder b(4, 5, 2100, 640);
    b.Floor(0, 600, kBasin5).Floor(600, 680, 470).Floor(680, 760, 435).Floor(760, 2100, kGround);
    // The save block hangs over the flat road between the crystals and pipe 1, a run-up
    // clear of either pipe, where no jump onto a pipe's mouth starts under it. The heal
    // block (object 4), the underground's first, hangs on the same road between the
    // crystals and the save block: from Yugi's battle in 4-1 to 4-12 no other heals
    // her, and rough players came to 4-7's battle with 2 to 6 HP, saved there first and
    // lost it again after every load.
    b.Pipe(950).Pipe(1900).Object(kLift, kLift5X, kBasin5 - 20).Block(kSaveBlock, 1600);
    b.Block(kHealBlock, kHealBlock5X);
    b.Item(0, 3, 120, kBasin5 - 60, kFlagWaterPrize5).Item(4, 0, 330, kBasin5 - 60, kFlagBasinCoin5);
    b.Slab(0, kWaterLedge5End, kWaterLedge);
    b.Item(3, kCard18, 80, kWaterLedge - 30, kFlagLedgeCard5);
    b.Item(4, 0, 200, kWaterLedge - 30, kFlagLedgeCoins5).Item(4, 0, 320, kWaterLedge - 30, kFlagLedgeCoins5 + 1);
    b.Enemy(25, 260, 0.0, {25, -1, -1, -1}, 500);  // a sentry over the basin's floor
    StageArea a = b.Done();
    a.water = {{0, 808, 429, a.height}};
    const Rgb colours[4] = {{40, 200, 80}, {150, 60, 200}, {220, 40, 40}, {40, 90, 230}};  // green, purple, red, blue
    // Between pipe 0 and the save block, clear of pipe 1.
    for (int k = 0; k < 4; ++k) a.decor.push_back({1290 + 27 * k, kGround - 60, 1310 + 27 * k, kGround, colours[k]});
    areas.push_back(a);
  }
  {  // 4-6: the colour-order puzzle. Switches 3 to 6 stand on the floor; the party ball
     // (object 7) hangs over a low pedestal beside a high ledge that holds the prize, out
     // of reach of a jump from the floor, the pedestal or a switch. The right order drops
     // object 8, a block hidden at the map's top, from the ball onto the pedestal (it lands
     // at the height of object 2, the signboard with the hint), a step up to the ledge.
     // The guard waits out of sight outside the map's left edge until a wrong order lets
     // it out of the ball; beating it sends the prize down to the floor at (143, 690).
    AreaBuilder b(4, 6, 1600, 800);
    b.Floor(0, kBallPedestalX0, kBallFloor).Floor(kBallPedestalX0, kBallLedgeX, kBallFloor - 25);
    b.Floor(kBallLedgeX, 1600, kBallLedge);
    // The save block hangs between the pipes and the switches, a run-up clear of both.
    b.Pipe(200).Pipe(360).OnGround(kSignboard, 540, 50);
    for (int p = 0; p < 4; ++p) b.OnGround(kSwitch, 750 + 100 * p, 25, p, 24);
    const int ballX = (kBallPedestalX0 + kBallLedgeX) / 2;
    b.Object(kPartyBall, ballX, 380, 0, 60).Object(kEmptyBlock, ballX, 25).Block(kSaveBlock, 593);
    b.Item(0, 3, 1400, kBallLedge - 60, kFlagBallPrize);
    for (int k = 0; k < 3; ++k) b.Item(4, 0, 1260 + 120 * k, kBallLedge - 30, kFlagBallLedgeCoins6 + k);
    StageArea a = b.Done();
    a.enemies.push_back({32, -200, 380, 1.0, {32, -1, -1, -1}});
    areas.push_back(a);
  }
  {  // 4-7 (dark): pipes 1, 5, 6 and 8; left of pipe 1, off the way between the pipes,
     // the lever (object 0) lets the water flow: she comes into 4-9 by pipe 5 or 8 with
     // it up.
    AreaBuilder b = PipeArea(7, 1700, {1, 5, 6, 8}, 9, 0);
    b.Block(kSaveBlock, 120);  // by the left wall, a run-up clear of pipe 1
    b.Enemy(30, 500, 1.0, {30, 27, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 4-8: pipe 0 where 4-7's pipe 6 stands (the camera is kept). Gates 3, 5 and 11
     // stand side by side on the road as one door, shut between the lever and the prize;
     // the lever slides them 210 pixels right, past itself: the way on to the prize and
     // pipe 1 opens and the way back to pipe 0 shuts until it is worked again. Object 9's
     // param holds their place.
    AreaBuilder b(4, 8, 1700, 480);
    b.Floor(0, 1700, kGround);
    const int gateY = kGround - 200;  // a gate is 400 high: it stands on the road
    const int doorX = 725;            // the door's left gate; the lever stands midway between
                                      // the shut door's right side and the open door's left
    // The save block hangs a run-up clear of pipe 0.
    b.Pipe(250 + 160 * 6).Pipe(250).Block(kSaveBlock, 500);
    b.Object(kWall, doorX, gateY).Block(kEmptyBlock, 440).Object(kWall, doorX + 20, gateY);
    b.Block(kLeverSwitch, doorX + 125).Block(kItemBlock, 600, 3, 155).Block(kEmptyBlock, 1150);
    b.Block(kEmptyBlock, 1550).Block(kEmptyBlock, 1600).Object(kWall, doorX + 40, gateY);
    b.Item(4, 0, 100, kGround - 30, kFlagGateCoins8).Item(4, 0, 470, kGround - 30, kFlagGateCoins8 + 1);  // past the gates
    areas.push_back(b.Done());
  }
  {  // 4-9: the pipes and the save block on dry ground in the middle (the water's lever
     // stands one pipe away, in 4-7, so that she comes in with the water up and the lift
     // afloat); a
     // basin at each side, deep water while the water is up (left of x 965 below y 430,
     // right of x 1732 below y 502), each with a pick-up on its floor and dry steps down
     // to it. Object 3, a lift, rests on the left floor and floats at y 430 while the
     // water is up, a hop from the lower left step: from it she jumps onto the ledge over
     // the left basin's far side, where card 19 and two peach coins lie. A walker keeps
     // to the left floor; a peach coin lies on each floor.
    // The save block hangs over the road between pipe 0 and pipe 1, a run-up clear of both.
    constexpr int kOn = 300;  // the dry road's and the right basin's shift to the right
    AreaBuilder b(4, 9, 2200 + kOn, 700);
    b.Floor(0, 760, kBasin9Left).Floor(760, 840, 470).Floor(840, 920, 435).Floor(920, 1700 + kOn, kGround);
    b.Floor(1700 + kOn, 1780 + kOn, 472).Floor(1780 + kOn, 1860 + kOn, 545).Floor(1860 + kOn, 2200 + kOn, kBasin9Right);
    b.Pipe(1150).Pipe(1400 + kOn).Pipe(1575 + kOn).Object(kLift, kLift9X, kBasin9Left - 20);
    b.Block(kSaveBlock, 1425);
    b.Item(0, 2, 150, kBasin9Left - 60, kFlagWaterPrize9Left).Item(0, 4, 2100 + kOn, kBasin9Right - 60, kFlagWaterPrize9Right);
    b.Item(4, 0, 300, kBasin9Left - 60, kFlagBasinCoin9Left).Item(4, 0, 1980 + kOn, kBasin9Right - 60, kFlagBasinCoin9Right);
    b.Slab(0, kWaterLedge9End, kWaterLedge);
    b.Item(3, kCard19, 100, kWaterLedge - 30, kFlagLedgeCard9);
    b.Item(4, 0, 300, kWaterLedge - 30, kFlagLedgeCoins9).Item(4, 0, 480, kWaterLedge - 30, kFlagLedgeCoins9 + 1);
    b.Enemy(31, 350, 1.0, {31, -1, -1, -1}, 500);
    StageArea a = b.Done();
    a.water = {{0, 965, 430, a.height}, {1732 + kOn, a.width, 502, a.height}};
    areas.push_back(a);
  }
  {  // 4-10 (dark): five pipes; pipe 2, the way on to 4-12 and the last room, is
     // covered by a floor block (object 6) that only the boots' drop attack breaks, so
     // the boots chest of 4-11 comes first
    AreaBuilder b = PipeArea(10, 1280, {0, 1, 2, 3, 4}, 5);
    b.Block(kSaveBlock, 1150).Object(kFloorBlock, 250 + 160 * 2, kGround - kPipeMouthAbove - kFloorBlockHalf);
    b.Enemy(28, 810, 0.0, {28, 30, -1, -1});  // a sentry under the pipes' tops, out of the save block's sight
    areas.push_back(b.Done());
  }
  {  // 4-11: the boots chest is object 6; its key lies at its foot, where she stands to
     // open it (a key further back was jumped over on the way, and the chest stayed shut).
     // The empty blocks stand left of the item block: its peach drifts right.
    AreaBuilder b = PipeArea(11, 1600, {0}, 1);
    b.Block(kSaveBlock, 450).Block(kEmptyBlock, 600).Block(kEmptyBlock, 650);
    b.Block(kItemBlock, 800, 1, 156).Block(kEmptyBlock, 750).OnGround(kTreasureBox, 1300, 25, 0, 71);  // objectFlags 71: it stays open
    b.Item(1, 1, 1250, 340, kFlagBootsChestKey);
    b.Block(kSuperBlock, 1480, 0, kYugisSuperBlockId);  // past the chest: Yugi's rank-up
    areas.push_back(b.Done());
  }
  {  // 4-12: one screen wide; pipe 2 is where the heroine comes from 4-10; a heal block
     // before Suika's battle beyond the right edge, past the save block from the pipe, so
     // that the way to the save block does not pass under it (120 short of the right edge,
     // a player who came back to it a little late walked on over the edge into the battle
     // unhealed; between the save block and the pipe, she bumped it again and again on her
     // way to save; wedged between the pipe and a block, she stood fast); the save block a
     // run-up clear of the pipe; the two blocks well apart (80 apart, a heroine who
     // bumped the heal block's near edge stood fast under the save block's); a large
     // peach and a spirit drink on the floor between the pipe and the right edge, picked
     // up on the way to Suika's battle (again after a game over: she starts again from
     // the save block). The peach: Suika's chains drain the spirit that the heroine's
     // shots and her partner's moves need, and a heroine left with the hammer alone, her
     // blows stopped at random, dealt 1 to 3 a round against Suika's three heals of 30;
     // the battle went on 35 to 60 rounds, and of ten rough players with 40 or 45 HP at
     // most, two lost it twice each.
    AreaBuilder b(4, 12, 640, 480);
    b.Floor(0, 640, 397).Entry(true, 351, false);
    b.Block(kHealBlock, 60).Block(kSaveBlock, 190).Pipe(380);
    b.Item(0, kItemLargePeach, 470, 397 - 60, kFlagLargePeach12);
    b.Item(0, kItemPotion, 540, 397 - 60, kFlagSpiritDrink12);
    areas.push_back(b.Done());
  }
  {  // 4-13: the end of the underground
    AreaBuilder b(4, 13, 1280, 480);
    b.Floor(0, 1280, 397).Entry(false, 351, false);
    b.Block(kSaveBlock, 400).Block(kHiddenItemBlock, 700, 4, 40).Block(kHealBlock, 1000);
    b.Enemy(32, 1100, 0.0, {32, 31, -1, -1});
    areas.push_back(b.Done());
  }
  return areas;
}
