// The stand-in areas of stage 1 (the cave under the town) and stage 2 (the road to the
// magic forest). Heights are chosen so that every exit lands on a plateau and the areas
// that keep the heroine's height line up at their shared edge.
#include "area_builder.h"

using namespace area_kit;

namespace {

constexpr int kLedgeLip = 800;        // 2-2's ledge, 90 over the low road
constexpr int kBottomRockId = 210;    // objectFlags: 2-5's blast rock stays broken
constexpr int kBottomCardFlag = 180;  // storyFlags: the card behind it is taken
constexpr int kBottomCoinFlag = 105;  // storyFlags: the peach coin beside the card is taken
constexpr int kBoxLedgeEnd = 750;     // 2-6: the right end of the black box's ledge
constexpr int kBottomPipeOf26 = 2, kLedgePipeOf26 = 3;  // 2-6's pipes, by list position
constexpr int kKuromakuHover = 290;  // 2-3: 167 over the highest ground she stands on there (457)

// 2-8's pipes and what they lead to. A pipe's id is one more than the list position of
// the pipe it leads to.
constexpr int kHallFeet = 382;          // the hall's and the vault's ground
constexpr int kHallEnd = 1280, kVaultStart = 1480, kVaultEnd = 2060;
constexpr int kUnderMouth = 196;        // a mouth-down pipe's centre above the ground under it
constexpr int kHangingPipeX = 700;
constexpr int kLedgeStart = 960, kLedgeTop = 200;
constexpr int kHallSidePipe = 3, kVaultPipe = 4, kHangingPipe = 5, kLedgePipe = 6;  // list positions
constexpr int kLedgeCardFlag = 90, kVaultCardFlag = 91;  // storyFlags of the cards taken
constexpr int kLedgeCoinFlags = 92;     // 92 to 95: the ledge's coins
constexpr int kVaultCoinFlags = 96;     // 96 to 103: the vault's coins

}  // namespace

std::vector<StageArea> StageOneAreas() {
  std::vector<StageArea> areas;
  {  // 1-1: the pipe from the town's third building (object 1) and the way down to 1-2
    AreaBuilder b(1, 1, 1280, 800);
    b.Floor(0, 1280, 719).Entry(true, 673);
    b.Block(kSaveBlock, 150).Pipe(430);  // a run-up clear of the save block
    b.Block(kItemBlock, 620, 1, 130).Block(kEmptyBlock, 570);  // left of it: the peach drifts right
    b.Item(4, 0, 900, 680, 131);
    b.Enemy(22, 800, 1.0, {22, -1, -1, -1});  // one: the cave's first battle comes at level 2
    StageArea a = b.Done();
    a.cave = true;
    areas.push_back(a);
  }
  {  // 1-2: the cave's end
    AreaBuilder b(1, 2, 1280, 480);
    b.Floor(0, 1280, 399).Entry(false, 353);
    b.Block(kSaveBlock, 400).Block(kHealBlock, 700).Block(kItemBlock, 1000, 2, 132);
    // Past the item block, off the way back: Iku's rank-up, here from the first visit on.
    b.Block(kSuperBlock, 1150, 0, kIkusSuperBlockId);
    b.Enemy(22, 900, 1.0, {22, 23, -1, -1});
    StageArea a = b.Done();
    a.cave = true;
    areas.push_back(a);
  }
  return areas;
}

std::vector<StageArea> StageTwoAreas() {
  std::vector<StageArea> areas;
  {  // 2-1: from the town (left) and the destination menu, up to 2-2
    AreaBuilder b(2, 1, 1600, 480);
    b.Entry(false, 319).Entry(true, 238).Stairs(300, 1300, 365, 284, 41);
    b.Block(kSaveBlock, 450).Block(kItemBlock, 900, 1, 133);
    b.Item(4, 0, 1100, 200, 134);
    // Two kedamas: the will-o'-wisp that stood here alone, which only a full blow of the
    // first hammer hurts, walks with 2-4's umbrella now, where Shanghai's kamikaze beats
    // its defence.
    b.Enemy(0, 800, 1.0, {0, 0, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 2-2: the low road, a ledge a held jump climbs, and a step up to the right plateau
    AreaBuilder b(2, 2, 1600, 760);
    b.Entry(false, 639).Entry(true, 505).Floor(300, kLedgeLip, 685).Floor(kLedgeLip, 1300, 595);
    // The item block's pick-up drifts right as it falls: it lands on the low road, short
    // of the ledge.
    b.Block(kSaveBlock, 150).Block(kItemBlock, 500, 3, 135);
    // The orb hovers high over the low road, further above her, even at the top of a
    // jump, than it looks (320): she passes under it unseen, and from the ledge it is
    // too far to the side.
    b.Hover(3, 450, 170, 0.0, {3, -1, -1, -1});
    // The ninth stands guard just past the ledge's lip, higher over the low road than it
    // looks for her: she comes into its sight as she jumps up the ledge, and touches it
    // before its first shot (19 frames after it sees her). Standing, it does not drift
    // out over the lip.
    b.Enemy(6, kLedgeLip + 20, 0.0, {6, -1, -1, -1});
    // Past the shooters, before Shanghai's dolls in 2-3.
    b.Block(kHealBlock, 1450);
    areas.push_back(b.Done());
  }
  {  // 2-3: both exits with the camera at the bottom
    AreaBuilder b(2, 3, 1600, 600);
    b.Entry(false, 457).Entry(true, 512).Stairs(300, 1300, 503, 558, 28);
    b.Block(kSaveBlock, 150).Block(kHealBlock, 800);
    b.Item(3, 2, 1000, 480, 136);
    // Past the heal block: Shanghai's scene here can leave her low. It hovers higher over
    // the stairs than it looks (160), as the meadow's pixie does: a heroine on the ground
    // is out of its sight, at the heal block or anywhere she stops; one who jumps near it
    // is seen. (Set on the stairs, it drifted to 330 pixels of the heal block and shot a
    // heroine who stood there ten seconds 5 to 7 times.)
    b.Hover(7, 1200, kKuromakuHover, 1.0, {7, -1, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 2-4: a long climb from the bottom left to the top right
    AreaBuilder b(2, 4, 3100, 2920);
    b.Entry(false, 2834).Entry(true, 354).Stairs(300, 2800, 2880, 400, 80);
    b.Block(kSaveBlock, 150).Block(kItemBlock, 2850, 1, 137);  // its peach lands short of the exit
    // Up the climb, an umbrella alone: a yin-yang orb here met her with what the umbrella
    // and the wisp left her (2 to 5 HP) and felled her, and the stairs leave no place for
    // a heal block that does not stop her climb.
    b.Enemy(8, 1000, 1.0, {8, 2, -1, -1}).Enemy(8, 2000, 1.0, {8, -1, -1, -1});
    areas.push_back(b.Done());
  }
  {  // 2-5: meets 2-6 at three heights: the top road, a ledge where she stands at 1540 (the camera at 1300, exit 20) and the bottom
    AreaBuilder b(2, 5, 1600, 2920);
    b.Entry(false, 354).Slab(300, 900, 400).Slab(1000, 1600, 400);
    b.Slab(1100, 1600, 1585).Floor(300, 1600, 2880);
    b.Entry(true, 354, false);
    b.Block(kSaveBlock, 150).Block(kItemBlock, 1300, 2, 138, 0);
    b.Block(kHealBlock, 1350, 0, 0, 1500).Block(kEmptyBlock, 700, 0, 0, 2000);
    b.Enemy(9, 1200, 1.0, {9, -1, -1, -1}, 2000);
    // The bottom road ends at the plateau's wall on the left: a blast rock on the ground
    // fills the mouth of a nook under an overhang, and a card lies in sight behind it.
    // Walked into, the rock stops her; the doll sent along the road bursts it.
    b.OnGround(kBlastRock, 560, kRockLift, 0, kBottomRockId, 2000).Item(3, 5, 385, 2840, kBottomCardFlag);
    b.Slab(300, 650, 2400, 2880 - 2 * kRockLift - 2400);  // the overhang, down to the rock's top
    b.Item(4, 0, 330, 2850, kBottomCoinFlag);
    areas.push_back(b.Done());
  }
  {  // 2-6: the three heights of 2-5 on the left, the black box's ledge, down to 2-7
    AreaBuilder b(2, 6, 1600, 2920);
    b.Slab(0, 500, 400).Slab(0, 400, 1585).Slab(450, kBoxLedgeEnd, 1220);
    b.Floor(0, 1300, 2880).Entry(true, 2833);
    b.Entry(false, 354, false);
    // Exactly four rows: the game adds the black box as object 4 (the box's scene
    // addresses it there). She saves at 2-5's save block on her way.
    b.Block(kItemBlock, 1100, 1, 139, 2000);
    // The heal block hangs over the ledge's left end, clear of where she drops onto it
    // from the top road: she comes to it before the box whether she came down or up.
    b.Block(kHealBlock, 460, 0, 0, 1000);
    b.Enemy(10, 500, 1.0, {10, 6, -1, -1}, 2000);  // 400 pixels from the save block and the left edge
    // The way back up from the bottom, for a heroine who fell off the top road (here or
    // through 2-5's gap) or walked off the ledge: a pipe on the bottom's left leads to one
    // at the ledge's right end, short of its lip, and back. The box comes after them.
    b.Pipe(300, kLedgePipeOf26 + 1, 2000).Pipe(kBoxLedgeEnd - 40, kBottomPipeOf26 + 1, 1000);
    areas.push_back(b.Done());
  }
  {  // 2-7: the chase's area, wide enough for its big dolls at x 1750 and 1800
    AreaBuilder b(2, 7, 2200, 480);
    b.Floor(0, 2200, 382).Entry(false, 336, false).Entry(true, 336, false);
    b.Block(kItemBlock, 1200, 3, 140);
    b.Enemy(6, 1000, 1.0, {6, 7, -1, -1});
    // A heal block short of the big dolls (200 pixels, out of their reach): the small dolls
    // of the chase took a heroine from 15 HP to 4 before them, and the pair felled her;
    // after the chase it serves Goliath and Alice beyond the right edge. The area's save
    // block stands beyond the big dolls, so that she saves when the chase is won (a save
    // struck on the chase's way would keep the chase unwon and the level it brings
    // ungained, and after a lost battle with Goliath and Alice she would meet them weaker).
    b.Block(kHealBlock, 1600).Block(kSaveBlock, 2000);
    areas.push_back(b.Done());
  }
  {  // 2-8: a dead end beyond the chase, with two ways on that only pipes take
    AreaBuilder b(2, 8, kVaultEnd + 40, 480);
    b.Floor(0, kVaultEnd + 40, 382).Entry(false, 336, false);
    b.Block(kSaveBlock, 400).Block(kBadgeBlock, 800, 4, 141);
    b.Block(kSuperBlock, 600, 0, kShanghaisSuperBlockId);  // for Shanghai, who joined on the way here
    b.Item(4, 0, 1100, 300, 142);
    // The hall ends at a thick wall with a pipe through it: its mouth on the hall's side
    // opens left (she walks into it), the one in the vault behind opens right. The vault
    // ends at a wall of its own.
    b.Floor(kHallEnd, kVaultStart, 0).Floor(kVaultEnd, kVaultEnd + 40, 0);
    b.Object(kPipe, kHallEnd, kHallFeet - kHalfHeight, 2, kVaultPipe + 1);                    // object 3
    b.Object(kPipe, kVaultStart, kHallFeet - kHalfHeight, 3, kHallSidePipe + 1);            // object 4
    // A pipe hangs from a pillar with its mouth down, where she stands under it and holds
    // Up; it leads up onto a ledge over the hall's end, too high for a jump, and out of a
    // pipe sunk in the wall there, its mouth to the left: the way back.
    b.Slab(kHangingPipeX - 50, kHangingPipeX + 50, 0, kHallFeet - kUnderMouth);
    b.Object(kPipe, kHangingPipeX, kHallFeet - kUnderMouth, 1, kLedgePipe + 1);              // object 5
    b.Slab(kLedgeStart, kHallEnd, kLedgeTop, 30);
    b.Object(kPipe, kHallEnd, kLedgeTop - kHalfHeight, 2, kHangingPipe + 1);               // object 6
    // The wall's top reaches down over the pipe, too low for her to stand on it (there she
    // and her partner would be under the status strip).
    b.Slab(kHallEnd - 100, kHallEnd, 0, kLedgeTop - kHalfHeight - 50 - 60);
    // The ledge: four coins, two of them a jump up, and card 4 near its open end.
    b.Item(4, 0, 1110, kLedgeTop - 50, kLedgeCoinFlags + 0).Item(4, 0, 1050, kLedgeTop - 50, kLedgeCoinFlags + 1);
    b.Item(4, 0, 1050, kLedgeTop - 130, kLedgeCoinFlags + 2).Item(4, 0, kLedgeStart + 40, kLedgeTop - 130, kLedgeCoinFlags + 3);
    b.Item(3, 4, kLedgeStart + 40, kLedgeTop - 50, kLedgeCardFlag);
    // The vault: eight coins, every other one a jump up, and card 9 at its far wall.
    for (int i = 0; i < 8; ++i)
      b.Item(4, 0, kVaultStart + 110 + 55 * i, kHallFeet - kHalfHeight - (i % 2 ? 80 : 0), kVaultCoinFlags + i);
    b.Item(3, 9, kVaultEnd - 30, kHallFeet - kHalfHeight, kVaultCardFlag);
    areas.push_back(b.Done());
  }
  return areas;
}
