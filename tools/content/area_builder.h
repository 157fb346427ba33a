// A small builder for the stand-in areas of stages 1 to 4: ground as boxes, stairs that
// a jump climbs, entries on a flat plateau, and objects placed on the ground below them.
#pragma once
#include <string>
#include <vector>

#include "stage_areas.h"

namespace area_kit {

enum ObjectKind {
  kEmptyBlock = 0, kItemBlock = 1, kHealBlock = 2, kSaveBlock = 3, kLift = 4, kPipe = 8, kDoor = 9,
  kBigBlock = 7, kBlastRock = 11, kLongWall = 29,
  kSignboard = 10, kBadgeBlock = 12, kLattice = 13, kSwitch = 14, kSuperBlock = 17, kHardBigBlock = 19, kValve = 20, kLeverSwitch = 21,
  kTreasureBox = 22, kPaperWall = 23, kWall = 24, kColourSwitch = 25, kFloorBlock = 26, kPushBlock = 27, kHiddenItemBlock = 28,
  kPartyBall = 30,
};

constexpr int kHalfHeight = 46;   // from the heroine's y to the ground row under her
constexpr int kBlockLift = 150;   // a block's centre above the ground it is bumped from
constexpr int kPlateau = 300;     // the flat ground at an entry
// The least rise of the ground that shows as a step (a ninth of the heroine's 90-pixel
// height): the field stops her at any rise, so a lower one is an invisible wall.
constexpr int kLeastStep = 10;
// A blast rock's centre above the ground it stands on (its box is 200 pixels tall).
constexpr int kRockLift = 100;
// The thickness of the wall at a map edge that leads nowhere: she stops with her whole
// figure (56 pixels wide, her box half as wide) inside the screen.
constexpr int kEdgeWall = 24;

// The objectFlags entries of the super blocks, one for each partner who joins, in the
// order they join: a used block stays used by its own entry.
constexpr int kIkusSuperBlockId = 200;
constexpr int kShanghaisSuperBlockId = 201;
constexpr int kUdongesSuperBlockId = 202;
constexpr int kMokousSuperBlockId = 203;
constexpr int kYugisSuperBlockId = 204;
constexpr int kLatticeHalfWidth = 20, kLatticeHeight = 120;  // a lattice's box

class AreaBuilder {
 public:
  AreaBuilder(int stage, int area, int width, int height);

  // Solid from `top` to the map's bottom over [x0, x1).
  AreaBuilder& Floor(int x0, int x1, int top);
  // A slab `thick` pixels deep.
  AreaBuilder& Slab(int x0, int x1, int top, int thick = 30);
  // Steps from top0 (at x0) to top1 (at x1), each at most `rise` high, solid to the bottom.
  AreaBuilder& Stairs(int x0, int x1, int top0, int top1, int rise = 48);
  // An entry at the edge with a plateau under it (the plateau is not added when
  // `plateau` is false, for entries whose ground is built by hand). Where ground
  // beside the plateau lies lower by less than a step, the plateau takes its height
  // and she drops those few pixels as she enters.
  AreaBuilder& Entry(bool rightEdge, int y, bool plateau = true);

  // The first solid row at or below fromY in column x (the map height when none).
  int GroundAt(int x, int fromY = 0) const;

  // An object at (x, y) as given.
  AreaBuilder& Object(int kind, int x, int y, int param = 0, int id = 0);
  // An object whose centre stands `lift` above the ground under (x, fromY).
  AreaBuilder& OnGround(int kind, int x, int lift, int param = 0, int id = 0, int fromY = 0);
  // A pipe standing on the ground with its mouth up (its lower half sunk in the ground).
  AreaBuilder& Pipe(int x, int id = 0, int fromY = 0);
  // A lattice gate standing on the ground under (x, fromY), in a wall that reaches from
  // its top to the top of the map: shut, it bars the way; raised 120 pixels into the
  // wall, she walks under it.
  AreaBuilder& LatticeDoor(int x, int id, int fromY = 0);
  // A block hanging where a jump bumps it.
  AreaBuilder& Block(int kind, int x, int param = 0, int id = 0, int fromY = 0);
  AreaBuilder& Item(int kind, int id, int x, int y, int flag);
  // A field enemy 60 pixels above the ground, fighting with its party.
  AreaBuilder& Enemy(int kind, int x, double speed, std::array<int, 4> party, int fromY = 0);
  // A flying field enemy hovering at (x, y), fighting with its party.
  AreaBuilder& Hover(int kind, int x, int y, double speed, std::array<int, 4> party);

  int ObjectCount() const { return static_cast<int>(a_.objects.size()); }
  const StageArea& Area() const { return a_; }
  StageArea Done() const { return a_; }

 private:
  StageArea a_;
};

// Where ground she stands on meets ground beside it that is higher by less than a
// step (an invisible wall), one line each ("x 1300, row 2880: 1 px"); empty when none.
std::vector<std::string> HiddenRises(const StageArea& a);

// Walls the edges of the area that have no entry (no exit leads in or out there), over
// the map's whole height.
void WallDeadEnds(StageArea& a);

}  // namespace area_kit

// The areas of stages 1 to 4, in stage and area order.
std::vector<StageArea> LaterStageAreas();
std::vector<StageArea> StageOneAreas();
std::vector<StageArea> StageTwoAreas();
std::vector<StageArea> StageThreeAreas();
std::vector<StageArea> StageFourAreas();
