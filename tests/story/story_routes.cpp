#include "story/story_routes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/chase_set_piece.h"
#include "field/collision_grid.h"
#include "scenes/story_triggers.h"

namespace story_routes {

using travel_graph::Place;
using travel_graph::Way;
using travel_graph::WayKind;

namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16, kB = 32, kC = 64;
constexpr double kFarAbove = 200;  // an object this far over her stands on another level
constexpr int kAnswerFrames = 60;  // A pressed to answer a window she stands still at
constexpr int kGroundWalkFrames = 300;  // on the ground after turning back

// A block in her way that her hammer breaks (the hard one once she has the Super Hammer),
bool StrikeAhead(int side) {
  for (const MapObject& o : fieldState.mapObjects) {
    const bool breakable = o.kind == kBigBlock || (o.kind == kHardBigBlock && playerState.hammerGrade > 0);
    const double ahead = (o.x - playerState.heroX) * side;
    if (breakable && ahead > 0 && ahead < o.halfWidth + 70 && std::fabs(o.y - playerState.heroY) < o.halfHeight + 45)
      return true;
  }
  return false;
}

// Ground within `depth` rows under her feet, `ahead` pixels in front of her (the map's
// outside counts as ground: the edge is no gap).
bool GroundAhead(double ahead, int depth) {
  const double x = playerState.heroX + ahead, feet = playerState.heroY + 40;
  if (x < 0 || x >= fieldState.mapWidth) return true;
  for (int row = 0; row < depth; row += 2)
    if (IsMapCellSolid(static_cast<float>(x), static_cast<float>(feet + row))) return true;
  return false;
}

// A step up right in front of her, below her middle (the stairs of 3-14's band of valves).
// Her box is wider than a step's tread, so its riser may already stand at her side:
// the cells are probed from just ahead of her middle to just past her side.
bool StepAhead(int side) {
  for (int ahead = 20; ahead <= 70; ahead += 10) {
    const double x = playerState.heroX + side * ahead;
    if (x < 0 || x >= fieldState.mapWidth) return false;
    for (double y = playerState.heroY; y < playerState.heroY + 40; y += 2)
      if (IsMapCellSolid(static_cast<float>(x), static_cast<float>(y))) return true;
  }
  return false;
}

// Where the objects of the object rows stand, by the value the row stores.
struct ObjectPlace {
  int stores;
  Place where;
};
constexpr ObjectPlace kObjectPlaces[] = {
    {kStoryBlackBoxBeaten, {2, 6}},
    {kStorySuperHammerFound, {3, 5}},
    {kStorySuperBootsFound, {4, 11}},
};

bool OnRoad(const StoryTrigger& row, StoryTrack track, int progress) {
  return row.when.track == track && row.stores > progress && row.when.from <= progress && row.when.to >= progress;
}

Goal GoalOfRow(const StoryTrigger& row) {
  Goal goal;
  switch (row.place) {
    case TriggerPlace::kExitWalkedIn:
    case TriggerPlace::kExitLoaded:
      for (const AreaExitRoute& route : AllAreaExits())
        if (route.exit.code == row.key) {
          goal.kind = GoalKind::kCrossEdge;
          goal.where = {route.stage, route.area};
          goal.exitCode = row.key;
          goal.rightEdge = route.rightEdge;
          break;
        }
      break;
    case TriggerPlace::kPipeArrival:
      goal.kind = GoalKind::kArrive;
      goal.where = {row.stage, row.area};
      break;
    case TriggerPlace::kObjectConfirmed:
      for (const ObjectPlace& place : kObjectPlaces)
        if (place.stores == row.stores) {
          goal.kind = GoalKind::kObject;
          goal.where = place.where;
          goal.objectKind = row.key;
        }
      break;
    case TriggerPlace::kDestinationReached:
      goal.kind = GoalKind::kDestination;
      goal.where = {kTownStage, kTownArea};
      goal.row = row.key;
      break;
    case TriggerPlace::kBuildingLeft:
      goal.kind = GoalKind::kLeaveBuilding;
      goal.where = {kTownStage, kTownArea};
      break;
    default:
      break;
  }
  return goal;
}

Place ExitDestination(int code) {
  for (const AreaExitRoute& route : AllAreaExits())
    if (route.exit.code == code) return {route.exit.stage, route.exit.area};
  return {-1, -1};
}

bool Barred(const Way& way, const Goal& goal, int storyProgress) {
  if (way.kind == WayKind::kEdge && TurnsBackAtEdge(way.from.first, way.from.second, way.rightEdge, storyProgress))
    return true;
  // A pipe arrival's scene needs the pipe.
  return goal.kind == GoalKind::kArrive && way.to == goal.where && way.kind != WayKind::kPipe;
}

// The chase's area: its own frame loop runs until she comes near an edge, also after
// the big dolls are beaten.
constexpr Place kChaseArea{2, 7};

bool ChaseEdgeRight(const Goal& goal, Place at, int storyProgress);

}  // namespace

Goal NextGoal(int storyProgress, int sideProgress, bool sideRoads) {
  const bool side = sideRoads && storyProgress >= kStoryTownReached;
  for (const StoryTrack track : {StoryTrack::kSide, StoryTrack::kMain}) {
    if (track == StoryTrack::kSide && !side) continue;
    for (const StoryTrigger& row : AllStoryTriggers()) {
      if (!OnRoad(row, track, track == StoryTrack::kSide ? sideProgress : storyProgress)) continue;
      Goal goal = GoalOfRow(row);
      goal.battle = row.battle != SceneBattle::kNone;
      if (goal.kind != GoalKind::kNone) return goal;
    }
  }
  return {};
}

Way NextWay(const Goal& goal, Place at, int storyProgress, bool& found) {
  const std::vector<Way> ways = travel_graph::AllWays(storyProgress);
  const std::vector<Way> route = travel_graph::Route(
      ways, at, goal.where, [&](const Way& way) { return Barred(way, goal, storyProgress); }, found);
  found = found && !route.empty();
  return found ? route.front() : Way{};
}

namespace {

// The chase is left by the edge the story goes on through: the goal's own crossing when
// she has crossed it already, else the first edge of the way on.
bool ChaseEdgeRight(const Goal& goal, Place at, int storyProgress) {
  if (goal.kind == GoalKind::kCrossEdge && (at == goal.where || at == ExitDestination(goal.exitCode)))
    return goal.rightEdge;
  bool found = false;
  const Way way = NextWay(goal, at, storyProgress, found);
  return !found || way.kind != WayKind::kEdge || way.rightEdge;
}

}  // namespace

std::string Describe(const Goal& goal) {
  static const char* const kNames[] = {"nothing", "edge", "arrive", "object", "destination", "leave building"};
  char text[96];
  std::snprintf(text, sizeof text, "%s at %d-%d (exit %d, kind %d, row %d)", kNames[static_cast<int>(goal.kind)],
                goal.where.first, goal.where.second, goal.exitCode, goal.objectKind, goal.row);
  return text;
}

// ---- the navigator ------------------------------------------------------------------------

namespace {

// The town's pipe stands in its third building: the way on from the town goes down it.
bool TownPipeNext(const Goal& goal, Place at, int storyProgress) {
  if (goal.where == at) return false;
  bool found = false;
  const Way way = NextWay(goal, at, storyProgress, found);
  return found && way.kind == WayKind::kPipe;
}

// Whether the edge's exit, with her standing at height y, is `exitCode` (0: any exit to `to`).
bool EdgeLeadsTo(bool right, double y, Place to, int exitCode) {
  const FieldState& f = fieldState;
  const int scrollY = std::clamp(static_cast<int>(y - 240), 0, std::max(0, f.mapHeight - 480));
  const AreaExit* exit = FindAreaExit({f.stage, f.area, right, scrollY, f.mapHeight, y});
  if (!exit) return false;
  return exitCode ? exit->code == exitCode : Place{exit->stage, exit->area} == to;
}

// Whether the exit she needs lies below her road: not at her height, but lower down.
bool DropsFor(bool right, Place to, int exitCode) {
  if (to.first < 0 && exitCode == 0) return false;
  const double y = playerState.heroY;
  if (EdgeLeadsTo(right, y, to, exitCode)) return false;
  for (double lower = y + 20; lower < fieldState.mapHeight; lower += 20)
    if (EdgeLeadsTo(right, lower, to, exitCode)) return true;
  return false;
}

}  // namespace

// Whether the heroine stands where A would confirm a treasure box already opened.
bool NextToOpenChest() {
  const FieldState& f = fieldState;
  for (const MapObject& o : f.mapObjects) {
    if (std::fabs(playerState.heroX - o.x) >= 25 || std::fabs(playerState.heroY - o.y) >= 70) continue;
    return o.kind == kTreasureBox && o.id >= 0 && o.id < kObjectFlagCount && f.objectFlags[o.id] != 0;
  }
  return false;
}

std::string Navigator::Where() const {
  char text[128];
  std::snprintf(text, sizeof text, "stage %d-%d room %d x %.0f y %.0f scroll %d,%d story %d hp %d", fieldState.stage,
                fieldState.area, fieldState.room, playerState.heroX, playerState.heroY, fieldState.scrollX,
                fieldState.scrollY, fieldState.storyProgress, playerState.hp);
  std::string where = text;
  if (fieldState.room != 0)
    for (const MapObject& o : fieldState.mapObjects)
      if (o.kind == kDoor) where += " door " + std::to_string(static_cast<int>(o.x)) + "," + std::to_string(static_cast<int>(o.y));
  return where;
}

static int FirstObject(int kind);

int Navigator::FieldPad(int tick, bool inScene) {
  const FieldState& f = fieldState;
  const int story = f.storyProgress;
  const Goal goal = NextGoal(story, f.sideProgress, sideRoads_);
  const Place at{f.stage, f.area};
  if (at != visiting_) {
    visiting_ = at;
    savedIn_ = {-1, -1};
    triedSwitches_.clear();
    unreachedSwitches_.clear();
    switch_ = -1;
  }
  int pad = 0;
  bool leverErrand = false;  // the pad comes from the water lever's own errand (ArriveAgain)
  const bool atMenu = IsTown() && f.room == 0 && playerState.heroX >= f.mapWidth - 20;
  const bool acrossGoalEdge = goal.kind == GoalKind::kCrossEdge && at == ExitDestination(goal.exitCode);
  if (inScene && at == kChaseArea && chaseStatics.chaseClock > 0) {
    // The area's heal block first when she is low; with the big dolls still up, when it
    // stands on her way to them and she is not full; with them beaten and a scene's
    // battle beyond the edge (Goliath and Alice), whenever she is not full: the chase
    // ends so near the edge that the field's frame takes her over it at once.
    const int heal = HealBlock();
    constexpr double kOvershoot = 80;  // a late press walks her past the block's middle
    const bool healAhead = heal >= 0 && f.mapObjects[heal].x > playerState.heroX - kOvershoot;
    const bool beforeBattle = story == kStoryBlackBoxBeaten ? healAhead : goal.battle;
    if (heal >= 0 && (playerState.hp * 2 <= playerState.maxHp || (beforeBattle && playerState.hp < playerState.maxHp)))
      pad = ToHealBlock(heal, tick);
    else
      pad = ToEdge(ChaseEdgeRight(goal, at, story), tick, {-1, -1}, 0);  // the chase's own frames end at an edge
  } else if (inScene && !atMenu) {
    pad = (lastPad_ & kA) ? 0 : kA;
  } else if (f.room == 0 && SaveBlock() >= 0) {
    // Bumped from under it, and its question answered. Set down at the town's right edge
    // (a scene's end, a load), she stands in the destination menu: B closes it first.
    pad = atMenu ? ((lastPad_ & kB) ? 0 : kB) : ToHealBlock(SaveBlock(), tick);
  } else if (f.room == 0 && HealBlock() >= 0 &&
             (playerState.hp * 2 <= playerState.maxHp ||
              (goal.battle && (goal.kind == GoalKind::kCrossEdge || goal.kind == GoalKind::kObject) && at == goal.where &&
               playerState.hp < playerState.maxHp))) {
    // Low on HP, or a scene's battle ahead (beyond the edge, at the object): the area's heal
    // block first.
    pad = WithoutConfirm(ToHealBlock(HealBlock(), tick));
  } else if (goal.kind == GoalKind::kNone) {
    pad = tick % 2 ? kA : 0;
  } else if (at == Place{kTownStage, kTownArea} && f.room != 0 && !TownPipeNext(goal, at, story)) {
    pad = ToDoor(f.room + 1, tick);  // out of the building first: a room's door is the town's door room + 1
  } else if (acrossGoalEdge) {
    pad = ToEdge(goal.rightEdge, tick, {-1, -1}, 0);  // across already: a set piece of the new area (the chase) runs on
  } else if (at == goal.where && goal.kind != GoalKind::kArrive) {
    switch (goal.kind) {
      case GoalKind::kCrossEdge: pad = ToEdge(goal.rightEdge, tick, {-1, -1}, goal.exitCode); break;
      case GoalKind::kObject:
        pad = ToObject(goal.objectKind, tick);
        // Its battle waits and she is not full: the heal block first (dropping onto the
        // box's ledge from the top road, she confirmed the box as she landed).
        if (goal.battle && playerState.hp < playerState.maxHp && FirstObject(kHealBlock) >= 0) pad = WithoutConfirm(pad);
        break;
      case GoalKind::kDestination: pad = ToMenuRow(goal.row, tick); break;
      default: pad = tick % 2 ? kA : 0; break;
    }
  } else if (at == goal.where && goal.kind == GoalKind::kArrive) {
    pad = ArriveAgain(tick);
    leverErrand = true;
  } else if (WantsTheWaterUp(goal) && WaterLeverHere() && (f.waterFlag == 0 || NearWaterLever())) {
    pad = ArriveAgain(tick);  // on the way: the water's lever first, and its narration closed
    leverErrand = true;
  } else {
    bool found = false;
    Way way = NextWay(goal, at, story, found);
    way.exitCode = 0;  // any exit of the edge to the next area
    pad = found ? TakeWay(way, tick) : tick % 2 ? kA : 0;
  }
  // A beside a chest already opened asks the other chest's row (its locked-lid talk):
  // she walks on before she jumps.
  if ((pad & kA) && !inScene && NextToOpenChest()) pad &= ~kA;
  // On other errands by the water's lever with the water up (a save block beyond it),
  // her A only closes the lever's narration: a window's A or a hop there bumped the
  // lever again, the water down, and back to it, for good (4-3).
  if (!leverErrand && !inScene && f.waterFlag != 0 && WaterLeverHere() && NearWaterLever()) pad = UnderTheLever(pad & ~kA);
  lastPad_ = pad;
  return pad;
}

// The water tutorial's arrival (4-5 by a pipe) wants the water up: the lever that lets
// it flow stands in an area on the way there.
bool Navigator::WantsTheWaterUp(const Goal& goal) {
  return goal.kind == GoalKind::kArrive && goal.where == Place{4, 5};
}

// A lever of this area lets the water flow (stage 4 but its area 8, whose lever slides
// gates).
bool Navigator::WaterLeverHere() {
  if (fieldState.stage != 4 || fieldState.area == 8) return false;
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kLeverSwitch) return true;
  return false;
}

bool Navigator::NearWaterLever() {
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kLeverSwitch && std::fabs(o.x - playerState.heroX) < 90) return true;
  return false;
}

int Navigator::WayPad(const Way& way, int tick) {
  int pad = TakeWay(way, tick);
  if ((pad & kA) && NextToOpenChest()) pad &= ~kA;
  lastPad_ = pad;
  return pad;
}

int Navigator::TakeWay(const Way& way, int tick) {
  switch (way.kind) {
    case WayKind::kEdge: return ToEdge(way.rightEdge, tick, way.to, way.exitCode);
    case WayKind::kPipe:
      return Place{fieldState.stage, fieldState.area} == Place{kTownStage, kTownArea} ? ToTownPipe(way.index, tick)
                                                                                   : ToPipe(way.index, tick);
    case WayKind::kLinkedDoor: return ToDoor(way.index, tick);
    case WayKind::kDestination: return ToMenuRow(way.index, tick);
  }
  return 0;
}

// Progress is a new best distance; every 120 frames a heroine sent back (a lost
// battle) starts a new best from where she stands.
void Navigator::NoteProgress() {
  if (++windowFrames_ >= 120) {
    windowFrames_ = 0;
    if (distance_ > bestDistance_) bestDistance_ = distance_;
  }
  if (distance_ < bestDistance_ - 8) {
    bestDistance_ = distance_;
    stuckFrames_ = 0;
  } else {
    ++stuckFrames_;
  }
}

// Stuck (a wall raised by a switch, 3-9; valves or gates a lever turns, 3-14): the
// nearest switch of the area not yet pressed nor tried, or lever on her side of what
// stops her (behind her, away from where she heads). Some switches put things in the
// road (3-7's raises a pipe), so only then.
bool Navigator::ChooseSwitch(double targetX) {
  const FieldState& f = fieldState;
  double best = 900;
  switch_ = -1;
  // Only levers that turn valves or gates: the others let the water flow.
  const bool turnsThings = f.stage == 3 || (f.stage == 4 && f.area == 8);
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& o = f.mapObjects[i];
    const bool leverBehind = turnsThings && o.kind == kLeverSwitch &&
                             (o.x - playerState.heroX) * (targetX - playerState.heroX) <= 0;
    if ((o.kind != kSwitch && !leverBehind) ||
        (std::find(triedSwitches_.begin(), triedSwitches_.end(), static_cast<int>(i)) != triedSwitches_.end() &&
         !ReachableAgain(static_cast<int>(i))))
      continue;
    if (std::fabs(o.x - playerState.heroX) < best) best = std::fabs(o.x - playerState.heroX), switch_ = static_cast<int>(i);
  }
  if (switch_ < 0) return false;
  triedSwitches_.push_back(switch_);
  std::erase_if(unreachedSwitches_, [this](const Unreached& u) { return u.object == switch_; });
  switchReached_ = false;
  switchFrames_ = 0;
  leverJumped_ = false;
  stuckFrames_ = 0;
  return true;
}

// A tried switch that she never reached, given up far from where she stands now.
bool Navigator::ReachableAgain(int object) const {
  for (const Unreached& u : unreachedSwitches_)
    if (u.object == object && (std::fabs(u.x - playerState.heroX) > 150 || std::fabs(u.y - playerState.heroY) > 40))
      return true;
  return false;
}

int Navigator::ToLever(int tick) {
  const FieldState& f = fieldState;
  const MapObject& o = f.mapObjects[switch_];
  const double dx = o.x - playerState.heroX;
  if (leverJumped_) {
    if (f.airborne) return lastPad_ & kA;  // the jump held high
    switch_ = -1;  // landed: the lever has turned what it turns
    return 0;
  }
  if (std::fabs(dx) > 6) return (dx > 0 ? kRight : kLeft) | (std::fabs(dx) > 150 && tick % 32 < 14 ? kA : 0);
  if (f.airborne) return 0;
  if (lastPad_ & kA) return 0;
  leverJumped_ = true;
  return kA;
}

// To the chosen switch's side, facing it, and the hammer; given up after a while.
int Navigator::ToSwitch(int tick) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  const int kind = switch_ >= 0 && switch_ < static_cast<int>(f.mapObjects.size()) ? f.mapObjects[switch_].kind : -1;
  if ((kind != kSwitch && kind != kLeverSwitch) || ++switchFrames_ > 600) {
    if (kind == kSwitch && !switchReached_) unreachedSwitches_.push_back({switch_, p.heroX, p.heroY});
    switch_ = -1;
    return 0;
  }
  if (kind == kLeverSwitch) return ToLever(tick);
  const MapObject& o = f.mapObjects[switch_];
  const int side = p.heroX > o.x ? 1 : -1;  // the side she stands on
  const double dx = o.x + side * (o.halfWidth + 30) - p.heroX;
  if (std::fabs(dx) > 6) return (dx > 0 ? kRight : kLeft) | (std::fabs(dx) > 150 && tick % 32 < 14 ? kA : 0);
  if (f.airborne) return 0;
  switchReached_ = true;
  const bool facingIt = (f.facing == 0) == (side < 0);
  if (!facingIt) return side > 0 ? kLeft : kRight;
  return tick % 8 == 0 ? kB : 0;
}

// Walks toward x, jumping as she goes; when stuck, a switch of the area, else a higher
// jump, then turning back a while.
int Navigator::Toward(double targetX, int tick) {
  if (switch_ >= 0) {
    const int pad = ToSwitch(tick);
    if (switch_ >= 0) return pad;
    stuckFrames_ = 0;
    bestDistance_ = 1e9;
  }
  if (targetX != lastTarget_) {
    lastTarget_ = targetX;
    bestDistance_ = 1e9;
    stuckFrames_ = 0;
  }
  const double dx = targetX - playerState.heroX;
  distance_ = std::fabs(dx);
  NoteProgress();
  int way = dx > 0 ? kRight : kLeft;
  if (reverseLeft_ > 0) {
    --reverseLeft_;
    way = way == kRight ? kLeft : kRight;
  } else if (stuckFrames_ > 400 && ChooseSwitch(targetX)) {
    return ToSwitch(tick);
  } else if (stuckFrames_ > 400) {
    reverseLeft_ = 50 + (tick % 3) * 20;
    stuckFrames_ = 150;
    // Back on her way after every second turn she walks on the ground a while: jumping
    // as she goes took her onto a ledge with no way on (3-10's, under the colour
    // switch's slot). The other turns she jumps as she goes, up where only a jump
    // reaches (a lever, a step).
    groundWalk_ = !groundWalk_;
    groundFrames_ = groundWalk_ ? reverseLeft_ + kGroundWalkFrames : 0;
  }
  if (groundFrames_ > 0) --groundFrames_;
  // A block the hammer breaks: swing at it, standing on the ground.
  if (StrikeAhead(way == kRight ? 1 : -1)) return fieldState.airborne || tick % 8 ? way : way | kB;
  if (jumpOnlyWhereNeeded_ || groundFrames_ > 0) return way | JumpWhereStopped();
  const bool high = stuckFrames_ > 120;
  const int jump = high ? (tick % 40 < 26 ? kA : 0) : (tick % 32 < 14 ? kA : 0);
  return way | jump;
}

int Navigator::JumpWhereStopped() {
  constexpr int kStandsBeforeJump = 6;  // a moment to see that something stops her
  const bool hurt = spriteBank.hurtTimer > 0;  // a shot holds her: nothing in her way
  stoppedFrames_ = !hurt && !fieldState.airborne && std::fabs(playerState.heroX - stoppedX_) < 0.5 ? stoppedFrames_ + 1 : 0;
  stoppedX_ = playerState.heroX;
  if (fieldState.airborne) return (lastPad_ & kA) && playerState.heroVy < 0 ? kA : 0;
  return stoppedFrames_ >= kStandsBeforeJump ? kA : 0;
}

int Navigator::ToEdge(bool right, int tick, Place to, int exitCode) {
  menuFrames_ = 0;
  const int pad = Toward(right ? fieldState.mapWidth + 60 : -60, tick);
  // At the edge she walks out on the ground: exits that ask for a camera height
  // (the top, a ledge, the bottom) read it as she stands.
  const double fromEdge = right ? fieldState.mapWidth - playerState.heroX : playerState.heroX;
  if (fromEdge < 140 && stuckFrames_ < 60) return pad & ~kA;
  return OverGaps(pad, right ? 1 : -1, DropsFor(right, to, exitCode));
}

// On the way to an edge she keeps her road: a drop deeper than a step is jumped
// (the top road of 2-5 leads to the black box; walking off it takes the bottom one),
// unless the edge's exit she needs lies lower (3-2's top road loops to itself): then
// she walks off the lip. Near a gap she walks on the ground.
int Navigator::OverGaps(int pad, int side, bool drop) {
  constexpr int kDeep = 160;
  if (gapJump_ > 0) {
    --gapJump_;
    return pad | kA;
  }
  bool gapNear = false;
  for (int ahead = 40; ahead <= 200 && !gapNear; ahead += 40) gapNear = !GroundAhead(side * ahead, kDeep);
  if (fieldState.airborne || !gapNear) return pad;
  if (StepAhead(side)) return pad;  // up a step: the drop beyond it is not yet in front of her
  if (drop) return pad & ~kA;
  if (GroundAhead(side * 24, kDeep)) return pad & ~kA;
  if (lastPad_ & kA) return pad & ~kA;  // let go first: the jump takes a fresh press
  gapJump_ = 24;
  return pad | kA;
}

// A push block resting on an upward pipe's mouth (Yugi's lid), by its place in the
// area's objects, or -1.
static int LidOn(const MapObject& pipe) {
  const auto& objects = fieldState.mapObjects;
  for (size_t i = 0; i < objects.size(); ++i) {
    const MapObject& o = objects[i];
    if (o.kind == kPushBlock && std::fabs(o.x - pipe.x) < pipe.halfWidth + o.halfWidth &&
        std::fabs(o.y + o.halfHeight - (pipe.y - pipe.halfHeight)) < 10)
      return static_cast<int>(i);
  }
  return -1;
}

// Onto a pipe's mouth and into it: Down on an upward mouth, Up under a downward one,
// walking into a sideways one. `pipe` -1: the nearest pipe that leads elsewhere.
int Navigator::ToPipe(int pipe, int tick) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  int chosen = -1;
  double best = 1e9;
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& o = f.mapObjects[i];
    if (o.kind != kPipe || (pipe >= 0 && static_cast<int>(i) != pipe) || (pipe < 0 && o.id != 0)) continue;
    const double d = std::fabs(o.x - p.heroX) + std::fabs(o.y - p.heroY);
    if (d < best) best = d, chosen = static_cast<int>(i);
  }
  if (chosen < 0) return tick % 2 ? kA : 0;
  const MapObject& o = f.mapObjects[chosen];
  const double dx = o.x - p.heroX;
  const int way = dx > 0 ? kRight : kLeft;
  // A floor block over the mouth (4-10's pipe on): the boots' drop attack breaks it,
  // Down with a fresh A at the top of a jump.
  if (std::fabs(dx) < 20 && p.superBoots > 0) {
    for (const MapObject& block : f.mapObjects) {
      if (block.kind != kFloorBlock || std::fabs(block.x - o.x) > 30) continue;
      if (!f.airborne) return (lastPad_ & kA) ? 0 : kA;
      if (p.heroVy < 0) return 0;
      return (lastPad_ & kA) ? kDown : kDown | kA;
    }
  }
  if (o.param == 0) {
    const int lid = LidOn(o);
    if (lid >= 0) return OffTheLid(lid, tick);
  }
  switch (o.param) {
    case 0: {  // the mouth up: her feet on it
      const bool onTop = std::fabs(p.heroY + 50 - (o.y - 100)) < 10;
      if (onTop && std::fabs(dx) < 20) return (lastPad_ & kDown) ? 0 : kDown;
      if (std::fabs(dx) < 14) return tick % 40 < 25 ? kA : 0;
      if (!onTop && std::fabs(dx) < 140) return way | (tick % 40 < 25 ? kA : 0);
      return Toward(o.x, tick);
    }
    case 1:  // the mouth down: Up held under it as she jumps
      if (std::fabs(dx) < 20) return kUp | (tick % 40 < 30 ? kA : 0);
      return Toward(o.x, tick);
    default:  // sideways: walk into it
      return Toward(o.x, tick) & ~kA;
  }
}

// Yugi's lid on 4-1's pipe: from its left, facing it, Yugi grabs it (C), and C and Right
// held push it on until the mouth is clear.
int Navigator::OffTheLid(int lid, int tick) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  const MapObject& block = f.mapObjects[lid];
  if (f.grabbedBlock == lid + 1) return kC | kRight;
  const double grabX = block.x - block.halfWidth - 14;
  const double dx = grabX - p.heroX;
  if (std::fabs(dx) > 40) return Toward(grabX, tick) & ~kA;
  if (f.airborne) return 0;
  // Inch along. The first frame of a press only counts as a tap (a second one soon
  // after starts a run); she walks from its second frame, so a press lasts two frames.
  // Stopped by the block a step short (a step that would reach into it is refused
  // whole), she still stands within the grab's reach of 2 pixels.
  if (std::fabs(dx) >= 1.5) return (tick % 4 < 2) ? (dx > 0 ? kRight : kLeft) : 0;
  if (f.facing != 0) return kRight;
  return (lastPad_ & kC) ? 0 : kC;
}

// To a door and Up; `door` -1: the nearest door.
int Navigator::ToDoor(int door, int tick) {
  const FieldState& f = fieldState;
  int chosen = door;
  if (chosen < 0) {
    double best = 1e9;
    for (size_t i = 0; i < f.mapObjects.size(); ++i)
      if (f.mapObjects[i].kind == kDoor && std::fabs(f.mapObjects[i].x - playerState.heroX) < best)
        best = std::fabs(f.mapObjects[i].x - playerState.heroX), chosen = static_cast<int>(i);
  }
  if (chosen < 0) return ToPaperWall(tick);
  if (chosen >= static_cast<int>(f.mapObjects.size())) return tick % 2 ? kA : 0;
  const MapObject& o = f.mapObjects[chosen];
  const double dx = o.x - playerState.heroX;
  if (std::fabs(dx) < 15 && std::fabs(o.y - playerState.heroY) < 70)
    return f.airborne || (lastPad_ & kUp) ? 0 : kUp;
  if (std::fabs(dx) < 60 || f.room != 0) return dx > 0 ? kRight : kLeft;  // no jumps near it, nor indoors (A talks)
  return Toward(o.x, tick);
}

// The third building's door, then its pipe inside (a room's door is the town's door of
// the room's number + 1).
int Navigator::ToTownPipe(int pipe, int tick) {
  constexpr int kThirdBuilding = 3;
  if (fieldState.room == 0) return ToDoor(kThirdBuilding + 1, tick);
  if (fieldState.room != kThirdBuilding) return ToDoor(fieldState.room + 1, tick);
  return ToPipe(pipe, tick);
}

// No door yet: one may stand behind a paper wall (3-6's), which Mokou's fire burns as
// she carries the heroine up to it (C mounts her).
int Navigator::ToPaperWall(int tick) {
  const FieldState& f = fieldState;
  const MapObject* wall = nullptr;
  for (const MapObject& o : f.mapObjects)
    if (o.kind == kPaperWall) wall = &o;
  if (!wall || playerState.partnerIndex != kPartnerMokou) return tick % 2 ? kA : 0;
  if (!f.riding) return f.airborne || (lastPad_ & kC) ? 0 : kC;
  return Toward(wall->x, tick);
}

// The area's first object of `kind`, or -1.
static int FirstObject(int kind) {
  const auto& objects = fieldState.mapObjects;
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i].kind == kind) return static_cast<int>(i);
  return -1;
}

// The area's heal block when it is on her road: one far below it (2-5's and 2-6's on
// the ledge under the top road) is not reached by walking, and heading for it there
// walked her out over the edge and back for good.
int Navigator::HealBlock() const {
  const int block = FirstObject(kHealBlock);
  if (block < 0) return -1;
  const double below = playerState.heroY - fieldState.mapObjects[block].y;  // about 105 under it
  return below > -250 && below < 250 ? block : -1;
}

bool Navigator::UnderHealBlock() {
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kHealBlock && std::fabs(o.x - playerState.heroX) < o.halfWidth + 20 && o.y < playerState.heroY &&
        playerState.heroY - o.y < 250)
      return true;
  return false;
}

int Navigator::SaveBlock() const {
  if (!saveOnTheWay_ || savedIn_ == visiting_) return -1;
  const int block = FirstObject(kSaveBlock);
  if (block < 0) return -1;
  const MapObject& o = fieldState.mapObjects[block];
  const double below = playerState.heroY - o.y;
  return below > -250 && below < 250 && std::fabs(o.x - playerState.heroX) < 500 ? block : -1;
}

// In the area whose pipe arrival the story waits for, but its scene did not run, or on
// the way there: the water tutorial wants the water up (a lever block of the way,
// bumped from below); without a lever here she goes out by a pipe to come back in by one.
int Navigator::ArriveAgain(int tick) {
  const int lever = FirstObject(kLeverSwitch);
  const bool nearLever = lever >= 0 && std::fabs(fieldState.mapObjects[lever].x - playerState.heroX) < 90;
  int pad = 0;
  if (lever >= 0 && fieldState.waterFlag == 0) {
    pad = ToHealBlock(lever, tick);
  } else {
    pad = ToPipe(-1, tick);
    // Out from under the lever without a jump: a second bump lets the water down again.
    if (nearLever) pad &= ~kA;
  }
  if (!nearLever) return pad;
  return UnderTheLever(pad);
}

// Near the water's lever: the lever's rumble and narration run inside the field frame,
// and she stands still until A closes the narration. A is let go at once: held into the
// field, it would be a fresh press there and jump her into the lever again. Once the
// field runs again (she sees it), no more A: standing under the lever, it bumped it
// back, the water down and up again for good.
int Navigator::UnderTheLever(int pad) {
  const bool still = playerState.heroX == stillX_ && playerState.heroY == stillY_;
  stillX_ = playerState.heroX;
  stillY_ = playerState.heroY;
  stillFrames_ = still ? stillFrames_ + 1 : 0;
  // One press at a time, a late hand's delay apart: presses queued behind the one that
  // closed it came into the field.
  constexpr int kPressApart = 20;
  if (stillFrames_ > 65 && !(fieldSeen_ && fieldRunning_))
    return (stillFrames_ - 66) % kPressApart == 0 ? kA : pad & ~kA;
  return pad;
}

// No A near an object whose scene A would start (2-6's black box, a closed chest), on her
// way to the heal block or before it: beside it A confirms instead of jumping, and a hop
// as she walked past the box to the heal block started the box's battle with her HP
// still low. The band is wider than the object's reach by a late press's walk, and
// above it by a late press's fall.
int Navigator::WithoutConfirm(int pad) const {
  constexpr double kReach = 25, kLatePressWalk = 55, kReachUp = 70, kLatePressFall = 240;
  for (const MapObject& o : fieldState.mapObjects) {
    const bool closedChest = o.kind == kTreasureBox && !(o.id >= 0 && o.id < kObjectFlagCount && fieldState.objectFlags[o.id] != 0);
    if (o.kind != kBlackBox && !closedChest) continue;
    const double above = o.y - playerState.heroY;
    if (std::fabs(playerState.heroX - o.x) < kReach + kLatePressWalk && above > -kReachUp && above < kReachUp + kLatePressFall)
      return pad & ~kA;
  }
  return pad;
}

// Under the heal block and up into it (a jump from under it bumps it).
int Navigator::ToHealBlock(int block, int tick) {
  const MapObject& o = fieldState.mapObjects[block];
  const double dx = o.x - playerState.heroX;
  // Up on the block or its row (4-12's blocks stand in a row): off the row's end toward
  // the nearer edge, down to the ground, before the jump from under it.
  // Held against a block's side a pixel higher than the one she stands on, she hops;
  // where the row reaches the map's edge she turns and walks off its other end.
  if (playerState.heroY < o.y && std::fabs(dx) < 200) {
    if (fieldState.airborne) return 0;
    if (rowWay_ == 0) rowWay_ = o.x < fieldState.mapWidth / 2 ? kLeft : kRight;
    if (rowWay_ == kLeft && playerState.heroX < 40) rowWay_ = kRight;
    if (rowWay_ == kRight && playerState.heroX > fieldState.mapWidth - 40) rowWay_ = kLeft;
    rowStillFrames_ = playerState.heroX == rowX_ ? rowStillFrames_ + 1 : 0;
    rowX_ = playerState.heroX;
    return rowStillFrames_ > 10 && !(lastPad_ & kA) ? rowWay_ | kA : rowWay_;
  }
  rowWay_ = 0;
  if (std::fabs(dx) < 8) {
    if (fieldState.airborne) return lastPad_ & kA;  // the jump held high
    return (lastPad_ & kA) ? 0 : kA;
  }
  // Standing still on the ground on her way: a window waits (a save block bumped on the
  // way asks its question), and A answers it.
  // Held still by a wall for longer than a window takes to answer, she walks on as to
  // any target (turned back when stuck, then on the ground).
  // Under a heal block no window waits: its pose holds her still as long, and an A
  // there bumped the block again as the pose ended, healing her for good (3-9).
  rowStillFrames_ = playerState.heroX == rowX_ && !fieldState.airborne ? rowStillFrames_ + 1 : 0;
  rowX_ = playerState.heroX;
  if (rowStillFrames_ > 40 && rowStillFrames_ <= 40 + kAnswerFrames && !UnderHealBlock()) return (lastPad_ & kA) ? 0 : kA;
  if (std::fabs(dx) < 80) return dx > 0 ? kRight : kLeft;
  return Toward(o.x, tick);
}

// To the object and A; the talk that follows takes A now and then.
// A pipe on her level linked to one of the same area that comes out nearer the height
// `y` (higher up), by its place in the list; -1 when none.
int Navigator::PipeUpTo(double y) const {
  const auto& objects = fieldState.mapObjects;
  for (size_t i = 0; i < objects.size(); ++i) {
    const MapObject& o = objects[i];
    if (o.kind != kPipe || o.id <= 0 || static_cast<size_t>(o.id) > objects.size()) continue;
    const MapObject& out = objects[o.id - 1];
    if (std::fabs(o.y - playerState.heroY) < kFarAbove && out.y < o.y - kFarAbove && std::fabs(out.y - y) < std::fabs(o.y - y))
      return static_cast<int>(i);
  }
  return -1;
}

int Navigator::ToObject(int kind, int tick) {
  const FieldState& f = fieldState;
  const MapObject* object = nullptr;
  for (const MapObject& o : f.mapObjects)
    if (o.kind == kind) object = &o;
  if (!object) return tick % 2 ? kA : 0;
  // Far under it (fallen from its ledge): a pipe of the area that leads up toward it.
  const int up = object->y < playerState.heroY - kFarAbove ? PipeUpTo(object->y) : -1;
  if (up >= 0) return ToPipe(up, tick);
  const double dx = object->x - playerState.heroX;
  if (std::fabs(dx) < 18 && std::fabs(object->y - playerState.heroY) < 70)
    return f.airborne || (lastPad_ & kA) ? 0 : kA;
  if (std::fabs(dx) < 18) return tick % 40 < 25 ? kA : 0;  // on the wrong level: jump
  if (std::fabs(dx) < 60) return dx > 0 ? kRight : kLeft;
  return Toward(object->x, tick);
}

// The town's right edge opens the menu (the heroine stands still while it runs):
// Down once for each row, then A.
int Navigator::ToMenuRow(int row, int tick) {
  if (playerState.heroX < fieldState.mapWidth - 20) {
    menuFrames_ = 0;
    return Toward(fieldState.mapWidth + 60, tick) & ~kA;
  }
  const int step = menuFrames_++;
  if (step < 20) return 0;
  const int press = (step - 20) / 6;
  if ((step - 20) % 6 != 0) return 0;
  return press < row ? kDown : kA;
}

}  // namespace story_routes
