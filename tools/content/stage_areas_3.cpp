// The stand-in areas of stage 3 (the bamboo forest and the mansion). Areas 1 and 2 have a
// high road that leads on and low roads that loop back; the mansion's areas 9 to 15 meet
// at the common height 354.
#include "area_builder.h"
#include "core/story_points.h"

using namespace area_kit;

namespace {

constexpr int kJoint = 354;  // the heroine's y where areas keep her height
constexpr int kHammerChestId = 70;  // objectFlags entries: the chest stays open,
constexpr int kHammerGateId = 72;   // the block stays broken
// Blocks and rocks that stay broken (objectFlags), and the cards behind them (storyFlags).
constexpr int kHollowRockId = 211, kRoadBlockId = 212, kNookBlockId = 213;
constexpr int kHollowCardFlag = 181, kNookCardFlag = 182;
constexpr int kHollowCoinFlag = 106;  // storyFlags: the peach coin beside 3-3's card
// 3-14's band of valves, and its levers' distance from its centre: a lever stands clear
// of the band's 250 pixels, so that no turn stamps the band onto her as she bumps it.
constexpr int kValveBandX = 800;
constexpr int kLeverFromBand = 190;
// The levers hang higher than a block: a hop on the way does not work one, a full jump
// under it does.
constexpr int kLeverLift = 230;
// A band of two valves laid one over the other, standing on the floor: the lower valve's
// centre stands this far above the floor (a valve reaches 125 below its centre), the
// upper's 50 higher. Its steps are 50 wide and 50 high, the lowest 100 over the floor,
// the middle one 200 and the high end 300, out of a jump's reach.
constexpr int kBandLowValve = 125, kBandHighValve = 175, kBandHalfWidth = 125;
constexpr int kBandMiddle = 200, kBandTop = 300;
// 3-14's step beside the band's right end: its gap to the band's square, its width and
// the band's low end it is as high as.
constexpr int kStepGap = 8, kStepWidth = 30, kBandLowEnd = 100;
// A lever by a band that could be a step onto the band's high end hangs under a rock
// that reaches down to this gap over it (more than the lever's bump, less than her height).
constexpr int kRockOverLever = 25, kLeverHalfSize = 25, kRockHalfWidth = 40;
// 3-11's and 3-15's bands stand on a floor this much lower than the road in, and their
// maps reach this much further down under it; the road steps down at kStepsDown.
constexpr int kBandsSunk = 92, kMapDeepened = 28;
constexpr int kStepsDown = 1240;
// A pick-up lying on the ground: its centre this far above it, in her reach.
constexpr int kOnFloor = 40;
// The pick-ups behind the bands of 3-11 and 3-15 (storyFlags).
constexpr int kFlagEienteiCoin = 60;     // 60 to 65: 3-11's six coins
constexpr int kFlagEienteiCard = 66;     // 3-11's card 15
constexpr int kFlagLaboratoryCoin = 67;  // 67 to 72: 3-15's six coins
constexpr int kFlagLaboratoryCard = 73;  // 3-15's card 16
// 3-8: the room's floor, and the card's shelf out of reach above it.
constexpr int kLowRoomFloor = 600;
constexpr int kCardShelf = 230;
// 3-8's long way up to the shelf, for a player who leaves the room with the card still
// on it after the switch knocked it down (the next visit finds it on the shelf again and
// the switch pressed): from the pipe's top a jump onto a ledge left of it, a running
// jump onto a ledge over the pipe's right half, and a hop onto the shelf. The floor is
// too far below either ledge for a jump, and the low ledge ends clear of where she
// hops onto the pipe from the floor.
constexpr int kClimbLowX0 = 120, kClimbLowX1 = 200, kClimbLow = 400;
constexpr int kClimbHighX0 = 300, kClimbHighX1 = 440, kClimbHigh = 310;
constexpr int kLedgeThickness = 20;
// 3-7: the road, and the hill by the way in whose top the pipe to 3-8 rises onto (switch
// 14 stands it at y 250, its box 100 high each way from there): the hill's top meets the
// pipe's middle, the steps beside it lie 120 under its mouth, a jump up. From the steps
// the sleeve catches the bar switch 13 hangs at (295, 60).
constexpr int kSevenRoad = 398;
constexpr int kHillX0 = 260, kHillFoot = 340, kHillStep = 270, kHillTop = 250;
constexpr int kPipeHalfHeight = 100;
constexpr int kRisingPipeX = kHillX0 + 210;
constexpr int kSevenHealX = 130;
// Switch ids: the event each runs, and its objectFlags entry.
constexpr int kEventPanToLattice = 5;
constexpr int kEventCardDrop = 11;
constexpr int kNookLatticeId = 105;  // objectFlags: 3-8's lattice stays raised
// 3-10's save block hangs over the flat road at the way in, clear of the left edge's band
// (bumping it there she would leave) and a run-up clear of the ledge
// beyond it; everything past it lies this much further right.
constexpr int kRoadIn = 300;
constexpr int kTenSaveX = 160;
// 3-11's save block: past the screen's right edge from the map's left end, where Kaguya's
// scenes hold the view.
constexpr int kElevenSaveX = 680;
// 3-10's pit under the colour switch's lid, and the storyFlags entry of its coin.
constexpr int kPitX0 = kRoadIn + 420, kPitX1 = kRoadIn + 600, kPitDepth = 70;
constexpr int kFlagPitCoin = 177;
// 3-5's large peach past the gate, short of the hyper rabbit (storyFlags), and where it lies.
constexpr int kFlagRabbitPeach = 165;
constexpr int kRabbitPeachX = 1420;
// 3-5's road: its right end, the big block across it past the gate, and the dip where the
// hyper rabbit waits (1000 pixels past the block's right side, 860 short of the way in
// on the right).
constexpr int kRabbitRoadEnd = 4000, kRoadBlockX = 1700;
constexpr int kRabbitDipX0 = 2900, kRabbitDipX1 = 3020, kRabbitDipDepth = 60;
// 3-10's ledge over the way in, where the colour switch stands in a slot too low for her
// (75 pixels; the doll and the thrown hammer fly through it) out of the hammer's reach
// from where she stands on the ledge: the slot's roof hangs from the map's top. She
// jumps onto it from the open road right of it, a full jump up.
constexpr int kLedgeX0 = kRoadIn + 40, kLedgeX1 = kRoadIn + 255, kLedgeTop = 290, kLedgeThick = 15;
constexpr int kSlotX1 = kRoadIn + 170, kSlotHeight = 75;
constexpr int kColourSwitchX = kRoadIn + 70;

// A valve of a band standing on the floor at `floor` (lower or upper), lying along the
// falling diagonal (param 1) or the rising one (0).
void BandValve(AreaBuilder& b, int x, int floor, bool upper, int param) {
  b.Object(kValve, x, floor - (upper ? kBandHighValve : kBandLowValve), param);
}

// A lever with the given id hanging over the floor, with a rock down to just over it, so
// that no one stands on it.
void LeverUnderRock(AreaBuilder& b, int x, int floor, int id) {
  b.OnGround(kLeverSwitch, x, kLeverLift, 0, id);  // placed before the rock, over the floor
  b.Slab(x - kRockHalfWidth, x + kRockHalfWidth, 0, floor - kLeverLift - kLeverHalfSize - kRockOverLever);
}

}  // namespace

std::vector<StageArea> StageThreeAreas() {
  std::vector<StageArea> areas;
  {  // 3-1: the high road to 3-2; dropping to the low road loops back to the start
    AreaBuilder b(3, 1, 1600, 720);
    b.Entry(false, 149).Slab(300, 600, 217).Slab(700, 1000, 240).Slab(1000, 1300, 262).Slab(1300, 1600, 285);
    b.Entry(true, 239, false).Floor(300, 1600, 680);
    // The save block hangs over the third slab: at the start the road runs so near the
    // map's top (the view cannot rise above it) that a block there would stand under the
    // HP strip.
    b.Block(kSaveBlock, 1150).Block(kItemBlock, 850, 1, 143);
    b.Enemy(17, 1000, 1.0, {17, -1, -1, -1}, 400);
    areas.push_back(b.Done());
  }
  {  // 3-2: the top road loops to itself, the ledge at 577 leads to 3-4, the bottom to 3-1 or 3-3
    AreaBuilder b(3, 2, 1600, 1040);
    b.Slab(0, 750, 285).Slab(850, 1600, 285).Slab(700, 1600, 623).Floor(0, 1600, 961);
    b.Entry(false, 239, false).Entry(false, 915, false).Entry(true, 577, false);
    b.Block(kSaveBlock, 200, 0, 0, 700).Block(kHealBlock, 1200, 0, 0, 400);
    b.Enemy(18, 600, 1.0, {18, 16, -1, -1}, 700);
    areas.push_back(b.Done());
  }
  {  // 3-3: reached only from 3-2's bottom left; at its left end a blast rock on the
     // ground fills the mouth of a nook under an overhang, with a card in sight behind it
    AreaBuilder b(3, 3, 1280, 480);
    b.Floor(0, 1280, 431).Entry(true, 385, false);
    b.Block(kSaveBlock, 1000).Block(kItemBlock, 400, 2, 144);
    b.Item(4, 0, 560, 360, 145);
    b.OnGround(kBlastRock, 270, kRockLift, 0, kHollowRockId).Item(3, 6, 90, 380, kHollowCardFlag);
    b.Slab(0, 360, 0, 431 - 2 * kRockLift);  // the overhang, down to the rock's top
    b.Item(4, 0, 145, 401, kHollowCoinFlag);
    areas.push_back(b.Done());
  }
  {  // 3-4: the bottom of a deep hollow; the key of the hammer chest lies by the way in,
     // where she walks on the ground: past the save block a walker jumps the hyper kedama
    AreaBuilder b(3, 4, 1600, 1980);
    b.Floor(0, 1600, 1939).Entry(false, 1893, false).Entry(true, 1893, false);
    b.Block(kSaveBlock, 300).Block(kItemBlock, 900, 3, 146);
    b.Item(1, 1, 160, 1880, kFlagHammerChestKey);
    b.Enemy(19, 1100, 1.0, {19, 19, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 3-5: the hammer chest is object 1; past it a hard big block that only the Super
     // Hammer breaks bars the way on, so that no one reaches Eientei with the chest shut
    // The hyper rabbit sees 800 pixels ahead, 400 up and down (every height of the road),
    // and shoots through blocks; unnoticed, it walks its ground from wall to wall. It
    // waits in a dip of the road too narrow to pass it without meeting it, and every
    // place where the road stops her lies further than its sight from the dip, or past
    // it: the gate, the big block on either side, the way in from 3-6. (Patrolling the
    // 3000-pixel road between the gate and the big block, it shot a heroine who stood ten
    // seconds at the gate 8 times, at the big block 7 times, on the last step 4 times.)
    // The first step starts clear of where Udonge's arrival walks her on to (x 320,
    // with no collision) from the left edge; the way in's ground reaches it.
    AreaBuilder b(3, 5, kRabbitRoadEnd, 480);
    b.Floor(300, 360, 431).Stairs(360, 1300, 431, 344, 44).Floor(1300, kRabbitDipX0, 344);
    b.Floor(kRabbitDipX0, kRabbitDipX1, 344 + kRabbitDipDepth).Floor(kRabbitDipX1, kRabbitRoadEnd - 300, 344);
    b.Entry(false, 385).Entry(true, 298);
    b.Block(kSaveBlock, 150).OnGround(kTreasureBox, 450, 25, 0, kHammerChestId);
    b.OnGround(kHardBigBlock, 1345, 115, 0, kHammerGateId);
    b.Enemy(20, (kRabbitDipX0 + kRabbitDipX1) / 2, 1.0, {20, -1, -1, -1});
    // Past the gate a big block stands across the road: the hammer opens the way.
    b.OnGround(kBigBlock, kRoadBlockX, 115, 0, kRoadBlockId);
    // A heal block on the first step, out of the jumper's sight: 3-4's hyper kedamas
    // wear her down on the way here, and a save at the save block keeps what they left.
    b.Block(kHealBlock, 650);
    // A large peach on the road past the gate, for the jumper's battle: a heroine who
    // came in with a little more than half her HP (the heal block left her alone) and
    // lost came back to the save block as weak, and lost again and again. Taken after
    // the save, it lies there again after each game over.
    b.Item(0, 2, kRabbitPeachX, 344 - kOnFloor, kFlagRabbitPeach);
    areas.push_back(b.Done());
  }
  {  // 3-6: the door at (700, 108) behind the paper wall with id 22, on a hill
    AreaBuilder b(3, 6, 1600, 480);
    b.Entry(false, 302).Entry(true, 351);
    // The hilltop lies deep enough under the map's top that she and her partner stand
    // below the status strip there, and near enough to the door for her to go in.
    constexpr int kHilltop = 179;
    b.Stairs(300, 600, 348, kHilltop).Floor(600, 800, kHilltop).Stairs(800, 1300, kHilltop, 397);
    // Two rows and the wall: once the wall has burnt the game's door is object 2.
    // The save block on the low ground by the way in from 3-7, over where she comes in
    // there, just clear of the edge's band (the last 100 pixels lead out) and right of
    // the item block's peach. By the left edge, where it had to stand further from the
    // stairs than a jump carries her (so that no one stands on it), it hung in that band:
    // a player who stopped late under it walked out of the area and back for good.
    b.Block(kSaveBlock, 1460).Block(kItemBlock, 1300, 1, 147);  // its peach lands short of the exit
    b.Object(kPaperWall, 700, 108, 0, 22);
    areas.push_back(b.Done());
  }
  {  // 3-7: a hill stands on the road by the way in. Switch 13 (object 0), left of it,
     // hangs a sleeve bar at (295, 60) over the hill, where the sleeve catches it from the
     // steps. Switch 14 (object 1), right of it, brings the pipe to 3-8 (object 2) up
     // onto the hill's top at y 250: its mouth stands a jump above the steps beside it,
     // and she goes on over the pipe as over the hill. Until then the pipe lies under
     // the map, out of sight and out of reach: the switch is the way to 3-8.
    AreaBuilder b(3, 7, 1600, 480);
    b.Floor(0, 1600, kSevenRoad).Entry(false, 352, false).Entry(true, 352, false);
    b.Floor(kHillX0, kHillX0 + 80, kHillFoot).Floor(kHillX0 + 80, kHillX0 + 160, kHillStep);
    b.Floor(kHillX0 + 160, kHillX0 + 260, kHillTop).Floor(kHillX0 + 260, kHillX0 + 340, kHillStep);
    b.Floor(kHillX0 + 340, kHillX0 + 420, kHillFoot);
    b.OnGround(kSwitch, 200, 25, 0, 13).OnGround(kSwitch, kHillX0 + 500, 25, 1, 14);
    b.Object(kPipe, kRisingPipeX, 480 + kPipeHalfHeight + 20);
    b.Block(kSaveBlock, 1400);
    // A heal block by the way in from 3-6, clear of the left edge's band and far out of
    // the sentry's sight: the hyper rabbit of 3-5 wore a heroine of few HP down to a
    // third of them, the sentry's pair felled her after every load, and the next heal
    // block stood beyond it in 3-9.
    b.Block(kHealBlock, kSevenHealX);
    // A sentry that turns where it stands, out of sight of the left edge, the hill's
    // pipe and the save block.
    b.Enemy(3, 900, 0.0, {3, 9, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 3-8: the room under 3-7's pipe; its camera is set from the pipe, not recentred,
     // so the pipe stands 240 above the bottom. Switch 11 knocks the card down from its
     // shelf high overhead (the card is the first pick-up, moved to y 546) into the view
     // the switch pans to, on the floor she walks. The pressed switch stays pressed but
     // the card goes back to its shelf whenever the room loads again: the ledges over the
     // pipe are the long way up to it. Switch 5 pans to the right end and raises the
     // lattice (object 3) of the nook that holds the item block.
    AreaBuilder b(3, 8, 1280, 840);
    b.Floor(0, 1280, kLowRoomFloor).Slab(500, 600, kCardShelf, kLedgeThickness);
    // The save block by the left wall, a run-up clear of the pipe.
    b.Pipe(300).Block(kSaveBlock, 60).OnGround(kSwitch, 800, 25, 2, kEventCardDrop);
    b.LatticeDoor(1040, kNookLatticeId).Block(kItemBlock, 1110, 2, 148);
    b.OnGround(kSwitch, 450, 25, 0, kEventPanToLattice);
    b.Item(3, 3, 550, kCardShelf - 30, 149);
    // The ledges of the long way up, laid after the objects that stand on the floor.
    b.Slab(kClimbLowX0, kClimbLowX1, kClimbLow, kLedgeThickness).Slab(kClimbHighX0, kClimbHighX1, kClimbHigh, kLedgeThickness);
    areas.push_back(b.Done());
  }
  {  // 3-9: a wall (object 2) that switch 18 raises; its heal block is the last before
     // Eientei
    AreaBuilder b(3, 9, 1600, 480);
    // One floor at the mansion's common height: she enters from 3-7 a pixel above it.
    b.Floor(0, 1600, 400).Entry(false, 355, false).Entry(true, kJoint, false);
    b.Block(kSaveBlock, 200).OnGround(kSwitch, 700, 25, 0, 18).OnGround(kWall, 1000, 200);
    b.Block(kHealBlock, 400);
    b.Enemy(8, 500, 1.0, {8, -1, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 3-10: a wall (object 1) that switch 20 raises. The colour switch (id 0) on the
     // ledge over the way in works two gates: turned blue, the lid (object 4, lying flush
     // with the floor) slides 180 left off the pit that holds a peach coin, and the
     // portcullis (object 3) that hangs over the road comes down 120 to the floor; turned
     // red again, the lid shuts and the road opens. The road is open as the area loads.
     // She jumps onto the ledge from the road right of it (under it she walks upright);
     // the switch stands in the low slot at its left end, where the hammer cannot reach
     // it and the doll or the thrown hammer can.
    AreaBuilder b(3, 10, kRoadIn + 1600, 480);
    b.Floor(0, kPitX0, 400).Floor(kPitX0, kPitX1, 400 + kPitDepth).Floor(kPitX1, kRoadIn + 1100, 400);
    b.Entry(false, kJoint, false).Stairs(kRoadIn + 1100, kRoadIn + 1300, 400, 341, 30).Entry(true, 295);
    b.Slab(kLedgeX0, kLedgeX1, kLedgeTop, kLedgeThick).Slab(kLedgeX0, kSlotX1, 0, kLedgeTop - kSlotHeight);
    // A pillar shuts the slot's left end down to the ledge's foot, so that a jump from
    // the road in does not wedge her between the ledge and the slot's roof.
    b.Slab(kLedgeX0 - 10, kLedgeX0, 0, kLedgeTop + kLedgeThick);
    // The save block over the road in, left of the ledge: no jump onto the ledge starts
    // under it.
    b.OnGround(kSwitch, kRoadIn + 700, 25, 1, 20).OnGround(kWall, kRoadIn + 900, 200).Block(kSaveBlock, kTenSaveX);
    // The portcullis hangs 120 above the floor, its top above the map; the lid's right
    // end meets the pit's.
    b.Object(kWall, kRoadIn + 620, 400 - 120 - 200, 0).Object(kWall, kPitX1 - 200, 400 + 15, 1);
    b.Object(kColourSwitch, kColourSwitchX, kLedgeTop - 25, 0, 0);
    b.Item(4, 0, (kPitX0 + kPitX1) / 2, 400 + kPitDepth - 30, kFlagPitCoin);
    // Between the switch and the wall, out of the save block's sight.
    b.Enemy(9, kRoadIn + 800, 1.0, {9, 18, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 3-11: a dead end. Past the enemy a band of valves 8 and 10 lies falling across the
     // floor: from the left she gets under its high end and no further. A lever with id 0
     // on each side of it (objects 2 and 3) turns it. Beyond it the band of valves 7 and
     // 12, falling against a cliff, is the only way up the cliff, where card 15 lies; its
     // lever with id 4 (object 4) hangs under a rock, so that it is no step onto the band's
     // high end. Objects 5, 6, 9 and 11 are empty blocks over the road before the band.
    // Past the empty blocks the road steps down to the bands' floor, deep enough under
    // the map's top that on the bands' high ends and the cliff she and her partner stand
    // below the status strip.
    constexpr int kRoad = 398, kFloor = kRoad + kBandsSunk, kBandA = 1500, kBandB = 2150;
    constexpr int kCliff = kBandB + kBandHalfWidth;
    AreaBuilder b(3, 11, 2500, 480 + kBandsSunk + kMapDeepened);
    b.Floor(0, kStepsDown, kRoad).Stairs(kStepsDown, kStepsDown + 60, kRoad, kFloor, 46);
    b.Floor(kStepsDown + 60, kCliff, kFloor).Floor(kCliff, 2500, kFloor - kBandTop).Entry(false, 352, false);
    // The save block hangs right of what Kaguya's scenes show (their view rests at the
    // map's left end), clear of the speech balloon along the screen's top.
    b.Block(kSaveBlock, kElevenSaveX).Block(kItemBlock, 800, 3, 150);
    b.OnGround(kLeverSwitch, kBandA - kLeverFromBand, kLeverLift, 0, 0);
    b.OnGround(kLeverSwitch, kBandA + kLeverFromBand, kLeverLift, 0, 0);
    LeverUnderRock(b, kBandB - kLeverFromBand, kFloor, 4);
    b.Block(kEmptyBlock, 1050).Block(kEmptyBlock, 1100);
    BandValve(b, kBandB, kFloor, false, 1);
    BandValve(b, kBandA, kFloor, false, 1);
    b.Block(kEmptyBlock, 1150);
    BandValve(b, kBandA, kFloor, true, 1);
    b.Block(kEmptyBlock, 1200);
    BandValve(b, kBandB, kFloor, true, 1);
    b.Enemy(18, 1000, 1.0, {18, 18, 17, -1});
    // Coins on band A's steps and past it, on band B's top and on the cliff by the card.
    const int high = kFloor - kBandTop - kOnFloor;
    b.Item(4, 0, kBandA, kFloor - kBandMiddle - kOnFloor, kFlagEienteiCoin);
    b.Item(4, 0, kBandA + 100, high, kFlagEienteiCoin + 1);
    b.Item(4, 0, 1850, kFloor - kOnFloor, kFlagEienteiCoin + 2);
    b.Item(4, 0, kBandB + 100, high, kFlagEienteiCoin + 3);
    b.Item(4, 0, 2330, high, kFlagEienteiCoin + 4);
    b.Item(3, 15, 2395, high, kFlagEienteiCard);
    b.Item(4, 0, 2460, high, kFlagEienteiCoin + 5);
    areas.push_back(b.Done());
  }
  {  // 3-12: the door (object 1) back to 3-6; left of the save block, off the way from
     // the door to the right edge, two super blocks for Udonge and Mokou, met as soon as
     // Mokou has burnt the way in
    AreaBuilder b(3, 12, 1280, 480);
    b.Floor(0, 1280, 400).Entry(true, kJoint, false);
    b.Block(kSaveBlock, 400).OnGround(kDoor, 700, 57).OnGround(kSignboard, 900, 50);
    b.Block(kSuperBlock, 130, 0, kUdongesSuperBlockId).Block(kSuperBlock, 250, 0, kMokousSuperBlockId);
    areas.push_back(b.Done());
  }
  {  // 3-13: a hidden block with a badge fragment. The hyper kedama stands alone: with the
     // hyper rabbit beside it the pair took a heroine of level 5 who presses at random
     // from 27 HP to 0 in 24 to 33 rounds, met on the way to Erin and again on the way back
    AreaBuilder b(3, 13, 1280, 480);
    b.Floor(0, 1280, 400).Entry(false, kJoint, false).Entry(true, kJoint, false);
    b.Block(kSaveBlock, 300).Block(kHiddenItemBlock, 700, 2, 34).OnGround(kSignboard, 1000, 50);
    b.Enemy(19, 900, 1.0, {19, -1, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 3-14: valves 11 and 12 lie one over the other across the road, a band of steps.
     // Rising to the right (as loaded) it is climbed from the left and dropped off to the
     // right, and bars the way back; falling, the other way round. A lever with id 3 on
     // each side of it (objects 3 and 13) turns the band in view. Objects 7 to 10 are
     // empty blocks, a shelf high over the road past the item block, out of a jump's reach.
    // Between the signboard and the shelf the road dips to the band's floor, deep enough
    // under the map's top that on the band's high end she and her partner stand below
    // the status strip.
    constexpr int kRoad = 400, kDip = kRoad + kBandsSunk, kDipX0 = 540, kDipX1 = 1400;
    AreaBuilder b(3, 14, 1600, 480 + kBandsSunk + kMapDeepened);
    b.Floor(0, kDipX0, kRoad).Stairs(kDipX0, kDipX0 + 60, kRoad, kDip, 46).Floor(kDipX0 + 60, kDipX1, kDip);
    b.Stairs(kDipX1, kDipX1 + 60, kDip, kRoad, 46).Floor(kDipX1 + 60, 1600, kRoad);
    b.Entry(false, kJoint, false).Entry(true, kJoint, false);
    b.Block(kSaveBlock, 200).Block(kHiddenItemBlock, 400, 3, 35).OnGround(kSignboard, 500, 50);
    b.OnGround(kLeverSwitch, kValveBandX - kLeverFromBand, kLeverLift, 0, 3).Block(kEmptyBlock, 250).Block(kEmptyBlock, 300);
    // The item block stands past the right lever, under open sky: its peach rises and
    // drifts right to the floor, under the shelf beyond it.
    b.Block(kItemBlock, 1050, 1, 151);
    for (int k = 0; k < 4; ++k) b.Object(kEmptyBlock, 1275 + 50 * k, 120 + kBandsSunk);
    // The band's lower end stands on the floor (a valve reaches 125 below its centre).
    b.Object(kValve, kValveBandX, kDip - 125).Object(kValve, kValveBandX, kDip - 125 - 50);
    b.OnGround(kLeverSwitch, kValveBandX + kLeverFromBand, kLeverLift, 0, 3);
    // A step as high as the band's low end beside its right end, just clear of the band's
    // square: the bump's landing carries her on at her walking speed, and a heroine who
    // walked to the right lever from beyond it and bumped it rising landed in the square
    // as the band turned; the turned band held her for good. The step stops that landing
    // short of the square (the lever must stand this near: from under it she sees the
    // whole band turn).
    b.Slab(kValveBandX + kBandHalfWidth + kStepGap, kValveBandX + kBandHalfWidth + kStepGap + kStepWidth,
           kDip - kBandLowEnd, kBandLowEnd);
    areas.push_back(b.Done());
  }
  {  // 3-15: the status shop's keeper stands at (508, 352), placed by the game. Past her
     // a long wall lies across a pit as the bridge to the far end, where a big block
     // shuts the way on, past a card.
    // Past the card a band of valves 8 and 9 lies falling across the floor, turned by a
    // lever with id 1 on each side of it (objects 4 and 5); beyond it the band of valves 7
    // and 10 falls against a cliff with card 16 on top, its lever with id 2 (object 6)
    // under a rock.
    // Past the card the road steps down to the bands' floor, deep enough under the map's
    // top that on the bands' high ends and the cliff she and her partner stand below the
    // status strip.
    constexpr int kRoad = 400, kFloor = kRoad + kBandsSunk, kBandC = 2150, kBandD = 2800;
    constexpr int kCliff = kBandD + kBandHalfWidth, kStepsDown15 = 1850;
    AreaBuilder b(3, 15, 3100, 480 + kBandsSunk + kMapDeepened);
    b.Floor(0, 650, kRoad).Floor(1400, kStepsDown15, kRoad).Stairs(kStepsDown15, kStepsDown15 + 60, kRoad, kFloor, 46);
    b.Floor(kStepsDown15 + 60, kCliff, kFloor).Floor(kCliff, 3100, kFloor - kBandTop);
    b.Entry(false, kJoint, false);
    b.Object(kLongWall, 1025, 420, 1);  // lying, its top level with the floor
    // The save block hangs over the bridge, out of the view Erin's scenes hold at the
    // map's left end and of the view beside her in the shop, where the speech balloon
    // would cover it.
    b.Object(kSaveBlock, 820, 400 - kBlockLift).Object(kHealBlock, 1000, 400 - kBlockLift);  // over the bridge
    // The big block that breaks comes after the valves in the list, so that breaking it
    // moves none of them; an empty block over the shop's floor holds its place.
    b.Block(kEmptyBlock, 150);
    b.OnGround(kLeverSwitch, kBandC - kLeverFromBand, kLeverLift, 0, 1);
    b.OnGround(kLeverSwitch, kBandC + kLeverFromBand, kLeverLift, 0, 1);
    LeverUnderRock(b, kBandD - kLeverFromBand, kFloor, 2);
    BandValve(b, kBandD, kFloor, false, 1);
    BandValve(b, kBandC, kFloor, false, 1);
    BandValve(b, kBandC, kFloor, true, 1);
    BandValve(b, kBandD, kFloor, true, 1);
    b.OnGround(kBigBlock, 1540, 115, 0, kNookBlockId).Item(3, 17, 1730, 360, kNookCardFlag);
    const int high = kFloor - kBandTop - kOnFloor;
    b.Item(4, 0, kBandC, kFloor - kBandMiddle - kOnFloor, kFlagLaboratoryCoin);
    b.Item(4, 0, kBandC + 100, high, kFlagLaboratoryCoin + 1);
    b.Item(4, 0, 2460, kFloor - kOnFloor, kFlagLaboratoryCoin + 2);
    b.Item(4, 0, kBandD, kFloor - kBandMiddle - kOnFloor, kFlagLaboratoryCoin + 3);
    b.Item(4, 0, kBandD + 100, high, kFlagLaboratoryCoin + 4);
    b.Item(3, 16, 2975, high, kFlagLaboratoryCard);
    b.Item(4, 0, 3050, high, kFlagLaboratoryCoin + 5);
    areas.push_back(b.Done());
  }
  return areas;
}
