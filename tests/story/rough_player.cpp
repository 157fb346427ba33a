#include "story/rough_player.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/area_exits.h"
#include "field/collision_grid.h"
#include "story/travel_graph.h"

namespace rough_player {
namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16, kB = 32, kC = 64;
constexpr int kStart = 4096;  // the default START, when "Config.ini" has not been read yet
constexpr int kLatest = 12;  // frames a field press starts late at most
// Standing still this long, she reads a window and presses A for a while, and again
// after each further stretch standing still.
constexpr int kReadFrames = 90, kReadingFrames = 24, kReadAgainFrames = 150;
// Nearer a townsperson than this, A talks to her again.
constexpr double kTalkReach = 150;
// The chase's area: its own frames run while she is in it.
constexpr int kChaseStage = 2, kChaseArea = 7;

// In the town beside a townsperson.
bool BesideTownsperson() {
  if (!IsTown() || fieldState.room != 0) return false;
  for (const FieldNpc& npc : fieldState.fieldNpcs)
    if (std::fabs(npc.x - playerState.heroX) < kTalkReach) return true;
  return false;
}

// By a lever block: its rumble and narration hold her still, and the navigator closes
// the narration one press at a time; an A of her own there, late into the field, jumped
// her into the lever again (4-3's water went down and up for good).
bool ByALever() {
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kLeverSwitch && std::fabs(o.x - playerState.heroX) < 90) return true;
  return false;
}

// A step or a wall in front of her within a short walk: a solid cell from her head to
// above her feet (a rise she would walk over does not count).
bool WallAhead(int way) {
  const int side = way == kRight ? 1 : -1;
  for (int ahead = 16; ahead <= 72; ahead += 4) {
    const double x = playerState.heroX + side * ahead;
    if (x < 0 || x >= fieldState.mapWidth) return false;  // the map's edge is her way out
    for (double y = playerState.heroY - 30; y <= playerState.heroY + 28; y += 4)
      if (IsMapCellSolid(static_cast<float>(x), static_cast<float>(y))) return true;
  }
  return false;
}

// The places where the road makes her stop, apart from a wall she walks into.
enum SpotKind { kWallSpot, kBlockSpot, kSwitchSpot, kSaveOrHealSpot, kSceneEndSpot };

}  // namespace

RoughPlayer::RoughPlayer(uint32_t seed)
    : battle_(seed * 7919u + 1u, new_player::Timing::kRandom), hands_(seed, kLatest), habits_(seed * 104729u + 7u) {
  navigator_.TakeSideRoads(true);
  navigator_.SaveOnTheWay(true);
  battle_.HealWithItemsWhenLow();
  battle_.ChooseAsAPerson();
  battle_.GuardOneAttackInFour();
}

bool RoughPlayer::Takes(Habit habit) {
  for (const HabitRow& row : kHabits)
    if (row.habit == habit) return std::uniform_int_distribution<int>(1, row.oneIn)(habits_) == 1;
  return false;
}

int RoughPlayer::Frames(Habit habit) {
  for (const HabitRow& row : kHabits)
    if (row.habit == habit) return std::uniform_int_distribution<int>(row.least, row.most)(habits_);
  return 0;
}

void RoughPlayer::NoteSaved() {
  navigator_.NoteSaved();
  if (quitIn_ < 0 && Takes(Habit::kRestartsAfterSave)) quitIn_ = Frames(Habit::kRestartsAfterSave);
}

void RoughPlayer::StartedAgain() {
  ++counts_.restarts;
  quitIn_ = -1;
  quitNow_ = false;
  atTitle_ = true;
  hands_.Clear();
  jump_ = Jump::kNone;
  standLeft_ = 0;
  back_.on = false;
  returning_ = false;
  arrivedFrom_ = {-1, -1};
  stage_ = -1;  // the area she is set down in is no area come into over an edge
  stillFrames_ = 0;
}

bool RoughPlayer::StandHere(int kind, double x, double y) {
  const Spot spot{kind, static_cast<int>(std::floor(x / 80)), static_cast<int>(std::floor(y / 80))};
  for (const Spot& s : stoodAt_)
    if (s.kind == spot.kind && std::abs(s.x - spot.x) <= 1 && std::abs(s.y - spot.y) <= 1) return false;
  stoodAt_.push_back(spot);
  if (!Takes(Habit::kStandsWhereStopped)) return false;
  standLeft_ = Frames(Habit::kStandsWhereStopped);
  ++counts_.stands;
  return true;
}

int RoughPlayer::Pad() {
  ++tick_;
  int pad = 0;
  if (atTitle_ && gameOver_) atTitle_ = false;  // the save-file selection is open
  if (atTitle_) {
    // Started again: START, newly pressed now and then, until the save-file selection.
    hands_.Clear();
    const int start = gameConfig.padStart ? gameConfig.padStart : kStart;
    pad = tick_ % 16 == 0 ? start : 0;
  } else if (gameOver_) {
    hands_.Clear();
    stage_ = -1;  // the area the load sets her down in is no area come into over an edge
    pad = (last_ & kA) ? 0 : kA;  // the game over's A, then the slot she played in
  } else if (battleState.underway) {
    if (!inBattle_) hands_.Clear();
    inBattle_ = true;
    battle_.Flee(fleeing_);
    pad = battle_.Pad();
  } else {
    inBattle_ = false;
    // Standing still a while, a window waits for her (a banner, a block's message): she
    // reads it and presses A. Not beside a townsperson, where A talks to her again (by
    // the town's save block its closing window waits for A as anywhere). Held still by a wall she walks into, no window waits: after a few
    // presses she goes on as the navigator says (it turns her back, or to a switch).
    // She reads only while a window is up: with the field running again, an A under
    // the block she bumped (a heal block's pose, the lever's narration) bumped it again,
    // and again after each pose or narration, for good.
    const bool still = playerState.heroX == stillX_ && playerState.heroY == stillY_;
    stillX_ = playerState.heroX;
    stillY_ = playerState.heroY;
    stillFrames_ = still ? stillFrames_ + 1 : 0;
    int wanted = FieldHabits();
    const bool reading = stillFrames_ > kReadFrames && (stillFrames_ - kReadFrames) % kReadAgainFrames < kReadingFrames;
    if (reading && !fieldRunning_ && !inScene_ && !BesideTownsperson() && !ByALever()) wanted = stillFrames_ % 8 == 0 ? kA : 0;
    pad = hands_.Pad(wanted);
  }
  last_ = pad;
  return pad;
}

// The navigator's pad with her habits over it.
int RoughPlayer::FieldHabits() {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  const bool chase = f.stage == kChaseStage && f.area == kChaseArea;
  // A new area: where she came from, and whether she walks back there a while.
  if (f.stage != stage_ || f.area != area_ || f.room != room_) {
    const bool overEdge = stage_ >= 0 && room_ == 0 && f.room == 0 && !inScene_;
    const int fromStage = stage_, fromArea = area_;
    stage_ = f.stage, area_ = f.area, room_ = f.room;
    stoodAt_.clear();
    jump_ = Jump::kNone;
    standLeft_ = 0;
    arrivedFrom_ = {-1, -1};
    if (back_.on && f.stage == back_.fromStage && f.area == back_.fromArea) {
      back_.on = false;  // back where she came from: on her way again
      returning_ = true;
    } else if (back_.on) {
      back_.on = false;  // somewhere else (a pipe, a load): given up
    } else if (returning_) {
      returning_ = false;  // in again where she turned back: on her way, not back once more
    } else if (overEdge) {
      arrivedFrom_ = {fromStage, fromArea};
      arrivedFrames_ = 0;
    }
  }
  // A moment after she came in (set down on the new area's ground, away from the edge
  // she crossed), whether she turns back: on the area's first frame she still stood
  // where the area before left her.
  constexpr int kSettleFrames = 20;
  if (arrivedFrom_.first >= 0 && fieldRunning_ && !inScene_ && !f.airborne && ++arrivedFrames_ >= kSettleFrames) {
    const int fromStage = arrivedFrom_.first, fromArea = arrivedFrom_.second;
    arrivedFrom_ = {-1, -1};
    if (!IsTown() && !IsTown(fromStage, fromArea) && !chase && !(fromStage == kChaseStage && fromArea == kChaseArea) &&
        p.hp * 2 > p.maxHp) {
      // Over which edge she came in: the one she stands near, when a way of the travel
      // tables leads back over it to where she was.
      const bool rightEdge = p.heroX > f.mapWidth / 2;
      bool wayBack = !TurnsBackAtEdge(f.stage, f.area, rightEdge, f.storyProgress);
      bool found = false;
      for (const travel_graph::Way& way : travel_graph::AllWays(f.storyProgress))
        found = found || (way.kind == travel_graph::WayKind::kEdge && way.from == travel_graph::Place{f.stage, f.area} &&
                          way.to == travel_graph::Place{fromStage, fromArea} && way.rightEdge == rightEdge);
      if (wayBack && found && Takes(Habit::kWalksBackAnArea)) {
        back_ = {true, fromStage, fromArea, rightEdge, Frames(Habit::kWalksBackAnArea)};
        ++counts_.walkBacks;
      }
    }
  }
  // Not back over the edge within her frames (no way found): on her way again, and not
  // back once more when she comes in here again.
  if (back_.on && --back_.frames <= 0) {
    back_.on = false;
    returning_ = true;
  }

  // A scene just ended: she stands a while where it left her, once the field runs.
  if (sceneBefore_ && !inScene_) sceneEnded_ = true;
  sceneBefore_ = inScene_;
  if (inScene_ || !fieldRunning_ || chase) {
    standLeft_ = 0;
    if (inScene_) jump_ = Jump::kNone;
  }

  // After a save, a moment and then she quits the game.
  if (quitIn_ >= 0 && fieldRunning_ && !inScene_) {
    if (--quitIn_ < 0) quitNow_ = true;
    return 0;
  }

  // Hit while she stands (a watcher's shot): she stands no longer, and goes on.
  if (standLeft_ > 0 && spriteBank.hurtTimer > 0) standLeft_ = 0;
  if (standLeft_ > 0) {
    --standLeft_;
    return 0;
  }
  const bool free = fieldRunning_ && !inScene_ && !chase && !f.airborne;
  if (free && sceneEnded_) {
    sceneEnded_ = false;
    if (StandHere(kSceneEndSpot, p.heroX, p.heroY)) return 0;
  }
  if (free) {
    // By a block the road asks her to bump or break, a switch or a lever: she stops
    // and looks at it first.
    for (const MapObject& o : f.mapObjects) {
      const double dx = o.x - p.heroX, dy = o.y - p.heroY;
      int kind = -1;
      if ((o.kind == kSaveBlock || o.kind == kHealBlock) && std::fabs(dx) < o.halfWidth + 40 && dy < 0 && dy > -250)
        kind = kSaveOrHealSpot;
      else if ((o.kind == kSwitch || o.kind == kLeverSwitch) && std::fabs(dx) < o.halfWidth + 60 && std::fabs(dy) < 150)
        kind = kSwitchSpot;
      else if ((o.kind == kBigBlock || o.kind == kHardBigBlock) && std::fabs(dx) < o.halfWidth + 60 &&
               std::fabs(dy) < o.halfHeight + 45)
        kind = kBlockSpot;
      if (kind >= 0 && StandHere(kind, o.x, o.y)) return 0;
    }
  }

  int wanted = 0;
  if (back_.on && !inScene_) {
    travel_graph::Way way;
    way.from = {f.stage, f.area};
    way.to = {back_.fromStage, back_.fromArea};
    way.rightEdge = back_.rightEdge;
    wanted = navigator_.WayPad(way, tick_);
  } else {
    wanted = navigator_.FieldPad(tick_, inScene_);
  }
  const bool jumpRises = (wanted & kA) && !(navigatorPad_ & kA);
  navigatorPad_ = wanted;
  if (!free && jump_ != Jump::kPressing) jump_ = Jump::kNone;
  // Held still on the ground by what is in front of her (not by a shot's hurt).
  const bool hurt = spriteBank.hurtTimer > 0;
  stoppedFrames_ = free && !hurt && std::fabs(p.heroX - stoppedX_) < 0.5 ? stoppedFrames_ + 1 : 0;
  stoppedX_ = p.heroX;

  // The jump with the direction held into a step or a wall.
  const int way = wanted & (kLeft | kRight);
  const bool walkOnly = (way == kLeft || way == kRight) && !(wanted & (kUp | kDown | kB | kC));
  if (jump_ == Jump::kNone) {
    // Walked into a wall or a step between the navigator's jumps: she stops and looks.
    constexpr int kStoppedLong = 10;
    if (walkOnly && stoppedFrames_ >= kStoppedLong && WallAhead(way) && StandHere(kWallSpot, p.heroX, p.heroY)) return 0;
    if (!(free && jumpRises && walkOnly && WallAhead(way) && Takes(Habit::kHoldsIntoTheJump))) return wanted;
    jump_ = Jump::kWalkingUp;
    jumpWay_ = way;
    jumpFrames_ = 0;
    stoppedFrames_ = 0;
    ++counts_.holdJumps;
  }
  switch (jump_) {
    case Jump::kWalkingUp: {
      // Up to it on foot, no jump yet, until it stops her.
      if (!walkOnly || way != jumpWay_ || ++jumpFrames_ > 120 || (jumpFrames_ > 10 && !WallAhead(jumpWay_))) {
        jump_ = Jump::kNone;
        return wanted;
      }
      if (stoppedFrames_ < 6) return jumpWay_;
      // Stopped against it: she stands and looks a while (her hands off the pad), and
      // takes the direction up again before the jump; or jumps at once, still holding it.
      if (StandHere(kWallSpot, p.heroX, p.heroY)) {
        jump_ = Jump::kTakingUp;
        jumpFrames_ = std::uniform_int_distribution<int>(4, 10)(habits_);
        return 0;
      }
      jump_ = Jump::kPressing;
      jumpHeld_ = Frames(Habit::kHoldsIntoTheJump);
      return jumpWay_ | kA;
    }
    case Jump::kTakingUp:
      if (--jumpFrames_ <= 0) {
        jump_ = Jump::kPressing;
        jumpHeld_ = Frames(Habit::kHoldsIntoTheJump);
      }
      return jumpWay_;
    case Jump::kPressing:
      if (--jumpHeld_ <= 0) jump_ = Jump::kNone;
      return jumpWay_ | kA;
    case Jump::kNone:
      break;
  }
  return wanted;
}

}  // namespace rough_player
