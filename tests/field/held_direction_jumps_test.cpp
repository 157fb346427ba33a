// Jumps with the direction held against a wall or a step, played through the field
// frame of the stand-in game, as a person jumps: she walks into the step, keeps the
// direction held and presses A. Such a jump rises as high as one without the direction
// and carries her over; and in no frame does her collision box overlap a solid cell,
// also when she comes down beside a wall a few pixels away (the step's extra move of 5
// once carried her into such a wall, where every later jump stopped at once).
//
// COLLISION_SHOTS=DIR writes the frames of the magic forest's stairs and of 2-6's pipe
// to DIR (for looking at them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_area_test.h"
#include "field/standing_places.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/heroine_box.h"

namespace {

using mirte_test::SolidCellsInHerBox;

constexpr int kHeroHeight = 90;      // the rows her box takes
constexpr int kHeldJumpFrames = 30;  // A held through the whole rise
constexpr int kWalkIn = 40;          // how far she walks into a step before she jumps

// What one jump did.
struct JumpSeen {
  double rise = 0;            // how far her feet rose over where they stood as A went down
  std::string inSolid;        // the first frame's solid cells in her box, "" none
  bool cleared = false;       // she was over the top of the step, standing or in the air
  double x = 0, y = 0;        // where she stood at the end
};

// How the pad goes for a jump: the direction already held as A goes down, or not held at
// all (A alone, as the jump a person measures the step with).
enum class Hands { kDirectionHeld, kStraightUp };

bool Solid(int x, int y) { return IsMapCellSolid(static_cast<float>(x), static_cast<float>(y)) != 0; }

class HeldDirectionJumps : public mirte_test::HeadlessTest {
 protected:
  HeldDirectionJumps() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 1000000}) {}

  // The area of a new game at the story point where she first walks its stage, its
  // enemies away; the pad comes from `pad_`.
  void EnterArea(int stage, int area) {
    if (!started_) Start({.frameLimit = 1000000000, .padProvider = [this](int) { return Pad(); }});
    started_ = true;
    field_test::EnterStandInArea(stage, area);
    for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
    stage_ = stage, area_ = area;
  }

  // The pad at each flip. A field frame that holds the field for more than
  // kReadingFlips flips waits on a window (a pick-up's or a save block's words, caught
  // mid-jump): a person who has read it presses A, now and then, until it closes.
  int Pad() {
    if (++flipsThisFrame_ <= kReadingFlips) return pad_;
    return (flipsThisFrame_ / 8) % 2 == 0 ? gameConfig.padA : 0;
  }
  static constexpr int kReadingFlips = 240;
  bool started_ = false;  // the kit runs with this test's pad

  // One field frame with `pad` held; the first solid cells in her box are kept.
  void Frame(int pad) {
    pad_ = pad;
    flipsThisFrame_ = 0;
    mirte_test::RunFrames(1, [] { RunFieldFrame(); });
    if (inSolid_.empty()) inSolid_ = SolidCellsInHerBox();
    if (!shots_.empty() && frames_ % 4 == 0) {
      char name[32];
      std::snprintf(name, sizeof name, "_%05d.png", frames_);
      kit::SaveBackBufferPng(shots_ + name);
    }
    ++frames_;
  }
  bool InTheArea() const { return fieldState.stage == stage_ && fieldState.area == area_; }

  // She stands at (x, y); she walks `walkFrames` frames toward `dir` (+1 right, -1 left),
  // then jumps with `hands`; `over(x, y)` tells when she has cleared what she jumps at
  // (it says so in a frame, in the air or standing).
  JumpSeen Jump(double x, double y, int dir, int walkFrames, Hands hands,
                const std::function<bool(double x, double y)>& over) {
    field_test::PutHeroine(x, y, dir > 0 ? 0 : 1);
    playerState.heroVx = playerState.heroVy = 0;
    inSolid_.clear();
    const int toward = dir > 0 ? kPadRight : kPadLeft, a = gameConfig.padA;
    for (int i = 0; i < 4; ++i) Frame(0);
    for (int i = 0; i < walkFrames; ++i) Frame(toward);
    if (hands == Hands::kStraightUp) {
      for (int i = 0; i < 20; ++i) Frame(0);  // she slows down and stands
    }
    const double feet = playerState.heroY;
    double highest = feet;
    JumpSeen seen;
    for (int i = 0; i < 150 && InTheArea(); ++i) {
      const bool aHeld = i < kHeldJumpFrames;
      Frame((aHeld ? a : 0) | (hands == Hands::kDirectionHeld ? toward : 0));
      highest = std::min(highest, playerState.heroY);
      // Over it in the air counts: a step as narrow as a hill's is jumped over whole,
      // and she comes down past it, lower than its top.
      if (i > 2 && over && over(playerState.heroX, playerState.heroY)) seen.cleared = true;
      if (seen.cleared && fieldState.airborne == 0) break;
      if (hands == Hands::kStraightUp && i > 2 && fieldState.airborne == 0) break;
    }
    seen.rise = feet - highest;
    seen.inSolid = inSolid_;
    seen.x = playerState.heroX, seen.y = playerState.heroY;
    return seen;
  }

  int pad_ = 0, flipsThisFrame_ = 0;
  int stage_ = -1, area_ = -1;
  std::string inSolid_;
  std::string shots_;  // a path's start for the frames written (every fourth), "" none
  int frames_ = 0;
};

// The half extents of her box, once the area's pictures are loaded.
mirte_test::HalfExtents Box() { return mirte_test::HeroineBox(); }

// ---- the step and the wall of the whole road ----------------------------------------

// A step or a wall at the end of a stretch of ground she reaches: she stands on `row`
// with her leading side against column `column` (toward `dir`), whose solid cells rise
// to `top`, and she can stand on that top.
struct Riser {
  int column, row, top, dir, foot0, foot1;  // foot0 to foot1: the ground she stands on before it
};

std::string Where(const Riser& r) {
  return "the " + std::string(r.dir > 0 ? "right" : "left") + " side's step at x " + std::to_string(r.column) +
         " from row " + std::to_string(r.row) + " up to row " + std::to_string(r.top);
}

// Whether a side pipe (walked into, she goes in) stands at column x.
bool SidePipeAt(int x, int row) {
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kPipe && o.param >= 2 && std::abs(o.x - x) <= o.halfWidth + 20 && std::abs(o.y - row) < 200)
      return true;
  return false;
}

// The risers at the ends of the ground she reaches (standing_places.h), each with a top
// she can stand on at least her width across, not more than 200 rows over her feet.
std::vector<Riser> RisersOfTheRoad(int hw) {
  std::vector<field_test::Ground> places = field_test::StandingPlaces(kHeroHeight);
  field_test::MarkReached(places);
  std::vector<Riser> out;
  for (const field_test::Ground& g : places) {
    if (!g.reached || g.x1 - g.x0 + 1 < 2 * hw + 4) continue;
    for (int dir : {1, -1}) {
      const int column = dir > 0 ? g.x1 + 1 : g.x0 - 1;
      if (column < 0 || column >= fieldState.mapWidth || !Solid(column, g.row - 1)) continue;
      int top = g.row - 1;
      while (top > 0 && g.row - top <= 200 && Solid(column, top - 1)) --top;
      if (top == 0 || g.row - top > 200) continue;
      // Room for her on the top, her width from its edge.
      bool room = true;
      for (int k = 0; k < 2 * hw && room; ++k) {
        const int x = column + dir * k;
        room = Solid(x, top) && !Solid(x, top - 1);
        for (int r = top - kHeroHeight; r < top && room; ++r) room = !Solid(x, r);
      }
      if (!room || SidePipeAt(column, g.row)) continue;
      out.push_back({column, g.row, top, dir, g.x0, g.x1});
    }
  }
  return out;
}

class EveryStepOfTheRoad : public HeldDirectionJumps, public testing::WithParamInterface<std::pair<int, int>> {};

// At the foot of every step and wall of the road that a jump clears (a jump straight up
// from there lifts her feet over its top), a jump pressed with the direction already held
// clears it, and no frame of it leaves her box in a solid cell.
TEST_P(EveryStepOfTheRoad, AJumpWithTheDirectionHeldClearsEveryStepAJumpClears) {
  const auto [stage, area] = GetParam();
  EnterArea(stage, area);
  ASSERT_GT(fieldState.mapWidth, 0);
  const int hw = Box().hw, hh = Box().hh;
  const std::vector<Riser> risers = RisersOfTheRoad(hw);
  int tried = 0;
  for (const Riser& r : risers) {
    SCOPED_TRACE(Where(r));
    const int room = (r.dir > 0 ? r.column - r.foot0 : r.foot1 - r.column) - 2 * hw;
    const int walkIn = std::clamp(room - 2, 0, kWalkIn);
    const double x = r.column - r.dir * (hw + walkIn + 1) + (r.dir > 0 ? 0 : 1), y = r.row - hh;
    EnterArea(stage, area);
    const JumpSeen straight = Jump(x, y, r.dir, kWalkIn + 10, Hands::kStraightUp, nullptr);
    if (straight.rise < r.row - r.top + 2) continue;  // no jump clears it
    ++tried;
    EnterArea(stage, area);
    const auto over = [&r, hw, hh](double x, double y) {
      return y + hh <= r.top && (r.dir > 0 ? x + hw > r.column : x - hw < r.column + 1);
    };
    const JumpSeen held = Jump(x, y, r.dir, kWalkIn + 10, Hands::kDirectionHeld, over);
    EXPECT_TRUE(held.cleared) << "she ends at " << held.x << "," << held.y << " after a rise of " << held.rise
                              << " (straight up: " << straight.rise << ")";
    EXPECT_EQ(held.inSolid, "");
    EXPECT_EQ(straight.inSolid, "");
  }
  std::printf("%d-%d: %zu steps and walls at the road's ground, %d of them cleared by a jump\n", stage, area,
              risers.size(), tried);
}

INSTANTIATE_TEST_SUITE_P(EveryArea, EveryStepOfTheRoad, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

// ---- where she came down beside a wall ----------------------------------------------

// Where she comes down toward a wall: she stands `distance` pixels (and a fraction)
// short of it, walks toward it and presses A (held) after `walkFrames` frames, the
// direction held all the while. Every frame leaves her box free of solid cells; and
// where she ends beside the wall, a jump with the direction still held rises as high as
// `straightRise` (a jump with no direction held, where nothing is over her).
struct Approach {
  double distance;
  int walkFrames;
};

std::vector<Approach> Approaches() {
  std::vector<Approach> out;
  for (int walk : {0, 12})
    for (int d = 0; d < 120; d += 3)
      for (double part : {0.0, 0.5}) out.push_back({d + part, walk});
  return out;
}

class BesideAWall : public HeldDirectionJumps {
 protected:
  // A person's jumps toward the wall whose face is column `face` (the first solid column
  // toward `dir`) from the ground `row`: each approach, then a jump with the direction
  // held from where she came down. Returns how many approaches ended against the wall.
  int JumpAtTheWall(int face, int row, int dir, double straightRise, const std::function<void()>& enter) {
    const int hw = Box().hw, hh = Box().hh;
    const int toward = dir > 0 ? kPadRight : kPadLeft, a = gameConfig.padA;
    int against = 0;
    for (const Approach& at : Approaches()) {
      enter();
      const double edge = dir > 0 ? face - at.distance : face + 1 + at.distance;
      field_test::PutHeroine(edge - dir * hw, row - hh, dir > 0 ? 0 : 1);
      inSolid_.clear();
      for (int i = 0; i < 4; ++i) Frame(0);
      for (int i = 0; i < at.walkFrames; ++i) Frame(toward);
      for (int i = 0; i < 90; ++i) Frame(toward | (i < kHeldJumpFrames ? a : 0));
      SCOPED_TRACE("from " + std::to_string(at.distance) + " pixels short, A after " +
                   std::to_string(at.walkFrames) + " frames");
      EXPECT_EQ(inSolid_, "");
      // Where she came down, a jump with the direction held.
      const double gap = dir > 0 ? face - (playerState.heroX + hw) : playerState.heroX - hw - (face + 1);
      if (gap < 0 || gap > 6 || !InTheArea()) continue;
      ++against;
      inSolid_.clear();
      const double feet = playerState.heroY;
      double highest = feet;
      for (int i = 0; i < 60; ++i) {
        Frame(toward | (i < kHeldJumpFrames ? a : 0));
        highest = std::min(highest, playerState.heroY);
      }
      EXPECT_GE(feet - highest, straightRise - 1) << "she stood " << gap << " pixels from the wall at "
                                                  << playerState.heroX << "," << feet;
      EXPECT_EQ(inSolid_, "");
      if (HasFailure()) break;  // one spoilt approach says enough
    }
    return against;
  }
  // The rise of a jump straight up from (x, y), with nothing over her.
  double StraightRise(double x, double y) {
    return Jump(x, y, 1, 0, Hands::kStraightUp, nullptr).rise;
  }
};

// A plain block 100 wide and 200 high on the long floor of 2-7 (row 382), from x 1000:
// she comes down beside it from the left and from the right.
TEST_F(BesideAWall, APlainBlockNeverHoldsHerAndAJumpBesideItRisesInFull) {
  constexpr int kLeft = 1000, kRight = 1100, kFloor = 382;
  const auto enter = [this] {
    EnterArea(2, 7);
    for (int x = kLeft; x < kRight; ++x)
      for (int y = kFloor - 200; y < kFloor; ++y) SetMapCell(x, y, 1);
  };
  enter();
  ASSERT_TRUE(Solid(500, kFloor) && !Solid(500, kFloor - 1)) << "2-7's floor has moved";
  const double rise = StraightRise(500, kFloor - Box().hh);
  EXPECT_GE(rise, 130);
  EXPECT_GT(JumpAtTheWall(kLeft, kFloor, 1, rise, enter), 0);
  EXPECT_GT(JumpAtTheWall(kRight - 1, kFloor, -1, rise, enter), 0);
}

// 2-6's pipe at the bottom's left (x 300 on the floor at row 2880), where the rough
// player of seed 17 stood for good at x 362: she comes down beside it from the right.
TEST_F(BesideAWall, TheBottomPipeOf26NeverHoldsHer) {
  constexpr int kFloor = 2880;
  const auto enter = [this] { EnterArea(2, 6); };
  enter();
  const MapObject* pipe = nullptr;
  for (const MapObject& o : fieldState.mapObjects)
    if (o.kind == kPipe && std::abs(o.x - 300) < 5) pipe = &o;
  ASSERT_NE(pipe, nullptr) << "2-6's bottom pipe has moved";
  int face = static_cast<int>(pipe->x);
  while (Solid(face + 1, kFloor - 10)) ++face;  // its right side
  ASSERT_GT(face, 300);
  if (const char* dir = std::getenv("COLLISION_SHOTS")) shots_ = std::string(dir) + "/pipe_2_6";
  const double rise = StraightRise(800, kFloor - Box().hh);
  EXPECT_GE(rise, 130);
  EXPECT_GT(JumpAtTheWall(face, kFloor, -1, rise, enter), 0);
}

// The magic forest's stairs (2-4: 31 steps of 80 rows from x 300 to 2800): she climbs
// them as a person does, the direction held all the way and A pressed (and held)
// whenever a step stops her. Every jump rises as high as one without the direction, and
// she is at the top within the frames of two jumps a step.
TEST_F(HeldDirectionJumps, TheMagicForestsStairsClimbedWithTheDirectionHeld) {
  EnterArea(2, 4);
  const int hh = Box().hh;
  ASSERT_TRUE(Solid(200, 2880) && Solid(350, 2800) && !Solid(350, 2799)) << "2-4's stairs have moved";
  const double straight = Jump(240, 2880 - hh, 1, 0, Hands::kStraightUp, nullptr).rise;
  EXPECT_GE(straight, 130);
  EnterArea(2, 4);
  if (const char* dir = std::getenv("COLLISION_SHOTS")) shots_ = std::string(dir) + "/stairs_2_4";
  field_test::PutHeroine(240, 2880 - hh, 0);  // right of the save block at 150
  inSolid_.clear();
  const int a = gameConfig.padA;
  int jumps = 0, still = 0, jumpFrame = -1;
  double feet = 0, highest = 0, lowestRise = 1e9, lastX = playerState.heroX;
  for (int frame = 0; frame < 31 * 2 * 100 && playerState.heroX < 2800 && InTheArea(); ++frame) {
    const bool standing = fieldState.airborne == 0;
    still = standing && std::abs(playerState.heroX - lastX) < 0.01 ? still + 1 : 0;
    lastX = playerState.heroX;
    if (jumpFrame < 0 && still >= 3) {  // a step stops her: A, the direction still held
      jumpFrame = frame, feet = highest = playerState.heroY, ++jumps;
    }
    const bool aHeld = jumpFrame >= 0 && frame - jumpFrame < kHeldJumpFrames;
    Frame(kPadRight | (aHeld ? a : 0));
    if (jumpFrame >= 0) {
      highest = std::min(highest, playerState.heroY);
      if (frame - jumpFrame > 3 && fieldState.airborne == 0) {
        lowestRise = std::min(lowestRise, feet - highest);
        jumpFrame = -1;
      }
    }
  }
  EXPECT_GE(playerState.heroX, 2800) << "she stands at " << playerState.heroX << "," << playerState.heroY << " after "
                                     << jumps << " jumps";
  EXPECT_GE(lowestRise, straight - 1) << "the lowest of her " << jumps << " jumps";
  EXPECT_EQ(inSolid_, "");
}

}  // namespace
