// The field's fire over the whole world: in every area, a heroine who walks through it
// at walking pace (never running), from each way in to each way out she gets to from
// there (the story's way on and a player's way back alike), jumping only where
// the way needs it and pressing each jump up to 12 frames late (seeded), loses to the
// field's bullets at most a quarter of the HP she has at that point of the story. Played
// through the real field frame of the stand-in game: her physics, the area's enemies,
// their shots and the hurt that holds her still. The way is walked by the story pilot's
// navigator; a battle that a touched enemy starts counts as won at once (the enemy
// leaves), her HP as the battle found her.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/area_arrivals.h"
#include "field/area_exits.h"
#include "field/battle_handover.h"
#include "field/field_bullets.h"
#include "field/field_frame.h"
#include "field/stage_area_test.h"
#include "field/standing_places.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "story/story_routes.h"
#include "story/travel_graph.h"
#include "support/headless_fixture.h"
#include "support/late_presses.h"

namespace {

using Place = std::pair<int, int>;
using field_test::Arrival;
using travel_graph::Way;
using travel_graph::WayKind;

constexpr int kA = 16;
constexpr int kMostLateness = 12;  // frames a jump's press starts late, at most
constexpr int kWalkFrames = 60 * 60;
constexpr int kHpOfTheWalk = 999;  // enough that no walk ends in a game over
constexpr int kWalksEachWay = 4;   // each with its own lateness
constexpr int kPaperWallBurnt = 22;  // the paper wall in front of stage 3 area 6's door has burnt
constexpr int kPipeRaised = 14;      // switch 14 has raised stage 3 area 7's pipe, the way to area 8
// Switches 18 and 20 have raised the walls across stage 3 areas 9 and 10 (each stands
// left of its wall): she came through both on her way to the dead end beyond them.
constexpr int kWallsRaised[] = {18, 20};
constexpr int kHeroHeight = 90;   // the rows her box takes
constexpr int kColumnStep = 4;    // columns read for the places she stands
constexpr int kFeetBelow = field_test::kArrivalEntryHeight;  // her feet under where she is put

// The heroine's maximum HP when the story first brings her to an area: her level there
// in the story run (the pad scripts of tests/story, whose pilot takes the level-up's first
// choice, HP + 5, from 10 at level 1): level 1 in stage 0, 2 from the town on, 3 on the
// way to the magic forest, 5 after the doll chase, 6 in the bamboo forest and 7
// underground. The pilot flees the field's battles, so a player who fights them has at
// least this much. A side place has the HP of the road's area it is reached from.
struct StoryHp {
  int stage, fromArea, maxHp;
};
constexpr StoryHp kStoryHp[] = {
    {0, 0, 10}, {0, 8, 15}, {1, 0, 15}, {2, 0, 20}, {2, 8, 30}, {3, 0, 35}, {4, 0, 40},
};

int MaxHpThere(Place at) {
  int maxHp = 10;
  for (const StoryHp& row : kStoryHp)
    if (row.stage == at.first && at.second >= row.fromArea) maxHp = row.maxHp;
  return maxHp;
}

// Whether an enemy of the loaded area fires at her: a kind with a spawner that stands
// or jumps to shoot.
bool AnEnemyShoots() {
  for (int i = 0; i < fieldState.fieldEnemyCount; ++i) {
    const FieldEnemy& e = fieldState.fieldEnemies[i];
    if (e.state != 0 && e.behaviour != 0 && FieldShotSpawnerFor(e.kind) != nullptr) return true;
  }
  return false;
}

std::string Name(Place p) { return std::to_string(p.first) + "-" + std::to_string(p.second); }

std::string Describe(const Way& way) {
  switch (way.kind) {
    case WayKind::kEdge:
      return std::string("its ") + (way.rightEdge ? "right" : "left") + " edge to " + Name(way.to) + " (exit " +
             std::to_string(way.exitCode) + ")";
    case WayKind::kPipe: return "its pipe " + std::to_string(way.index) + " to " + Name(way.to);
    case WayKind::kLinkedDoor: return "its door to " + Name(way.to);
    case WayKind::kDestination: return "the destination menu to " + Name(way.to);
  }
  return "";
}

// What a walk cost her.
struct Walk {
  bool through = false;  // she left the area by the way
  int hpLost = 0;        // to bullets
  int hits = 0;
  int battles = 0;
  int frames = 0;
  std::string where;     // where she stood when the walk ended
};

class FieldFire : public mirte_test::HeadlessTest, public testing::WithParamInterface<Place> {
 protected:
  FieldFire() : HeadlessTest(mirte_test::TestFolder::kGameCopy, {.frameLimit = 1000000}) {}

  // The area loaded at the story's end (every scene played, no edge held for one),
  // with the hammer and boots the ways need and the gates its ways open.
  void EnterArea(Place at) {
    Start({.frameLimit = 1000000, .padProvider = [this](int) { return Pad(); }});
    // The new game clears the object flags: they are set as the area is entered.
    field_test::EnterStandInArea(at.first, at.second, kStorySuikaBeaten,
                                 {kPaperWallBurnt, kPipeRaised, kWallsRaised[0], kWallsRaised[1]});
    playerState.hammerGrade = 1;
    playerState.superBoots = 1;
  }

  // The ways out of the area, left by walking (not by the destination menu).
  static std::vector<Way> WaysOut(Place at) {
    std::vector<Way> out;
    for (const Way& way : travel_graph::AllWays(kStorySuikaBeaten))
      if (way.from == at && way.kind != WayKind::kDestination &&
          !(way.kind == WayKind::kEdge && TurnsBackAtEdge(at.first, at.second, way.rightEdge, kStorySuikaBeaten)))
        out.push_back(way);
    return out;
  }

  // Whether from place `start` of `places` (the loaded area's, none reached) she gets,
  // by walking, jumping and dropping, to a place by the map's right or left edge.
  static bool ReachesSide(std::vector<field_test::Ground> places, size_t start, bool right) {
    places[start].reached = true;
    field_test::SpreadReached(places);
    for (const field_test::Ground& g : places)
      if (g.reached && (right ? g.x1 >= fieldState.mapWidth - field_test::kArrivalWidth : g.x0 < field_test::kArrivalWidth))
        return true;
    return false;
  }

  // The place she stands on at x, y (y where the game puts her over it), or -1.
  static int PlaceAt(const std::vector<field_test::Ground>& places, double x, double y) {
    int at = -1;
    for (size_t i = 0; i < places.size(); ++i) {
      const field_test::Ground& g = places[i];
      if (x < g.x0 - kColumnStep || x > g.x1 + kColumnStep || g.row < y + kFeetBelow - 5) continue;
      if (at < 0 || g.row < places[at].row) at = static_cast<int>(i);
    }
    return at;
  }

  // The ways she takes from where she came in: every way out she gets to from there by
  // walking, jumping and dropping (an edge whose side a place she reaches touches; a
  // pipe or a door, in the area's own ways, always), but the pipe she came out of, the
  // edge she came in by and an edge that leads into the area itself: the story's way on
  // and a player's way back alike.
  static std::vector<Way> WaysFrom(Place at, const Arrival& from, const std::vector<Way>& ways,
                                   const std::vector<field_test::Ground>& places) {
    const int start = PlaceAt(places, from.x, from.y);
    auto reachesSide = [&](bool right) { return start < 0 || ReachesSide(places, start, right); };
    std::vector<Way> out, outBack;
    for (const Way& way : ways) {
      const bool samePipe = way.kind == WayKind::kPipe && from.pipe >= 0 && (way.index == from.pipe || way.index < 0);
      if (way.to == at || samePipe) continue;
      if (way.kind == WayKind::kEdge && !reachesSide(way.rightEdge)) continue;
      // Back over the edge she came in by, where she stands: no walk through the area,
      // unless a dead end has no other way.
      const bool sameEdge = from.byEdge && way.kind == WayKind::kEdge && way.to == from.from &&
                            way.rightEdge == (from.facing == 1);
      (sameEdge ? outBack : out).push_back(way);
    }
    return out.empty() ? outBack : out;
  }

  // Whether the way is the story's way through from where she came in: from an area
  // earlier in the story's order (or out of a pipe) to one later than that; in a dead
  // end, back. The others are a player's ways back.
  static bool GoesOn(Place at, const Arrival& from, const Way& way, const std::vector<Way>& waysFrom) {
    if (from.from >= at) return false;  // she walks back, or round a loop of the area
    const bool onward = std::any_of(waysFrom.begin(), waysFrom.end(), [&](const Way& w) { return w.to > from.from; });
    return onward ? way.to > from.from : true;
  }

  int Pad() {
    ++tick_;
    if (battleState.underway) {
      // Won at once: every enemy of the party counts as beaten; A through the results.
      if (battleState.enemyCount > 0) battleState.defeatedCount = battleState.enemyCount;
      return tick_ % 2 ? kA : 0;
    }
    if (!walking_) return 0;
    if (Place{fieldState.stage, fieldState.area} != walked_) {
      kit::RequestClose();
      return 0;
    }
    if (insideFrame_) return tick_ % 2 ? kA : 0;  // a window of the field waits for A
    return hands_->Pad(navigator_->WayPad(way_, tick_));
  }

  // The places from which she gets to no edge of the way's side: where a jump pressed
  // too late drops her off a way back, its way on another (where a player takes it).
  static std::vector<field_test::Ground> Strands(const Way& way, const std::vector<field_test::Ground>& places) {
    std::vector<field_test::Ground> out;
    if (way.kind != WayKind::kEdge) return out;
    for (size_t i = 0; i < places.size(); ++i)
      if (!ReachesSide(places, i, way.rightEdge)) out.push_back(places[i]);
    return out;
  }

  Walk WalkThrough(Place at, const Arrival& from, const Way& way, uint32_t seed,
                   const std::vector<field_test::Ground>& strands) {
    walked_ = at;
    way_ = way;
    walking_ = false;
    EnterArea(at);
    navigator_.emplace();
    navigator_->JumpOnlyWhereNeeded(true);
    hands_.emplace(seed, kMostLateness, kA);
    PlayerState& p = playerState;
    FieldState& f = fieldState;
    p.maxHp = p.hp = kHpOfTheWalk;
    field_test::PutHeroine(from.x, from.y, from.facing);
    Walk walk;
    walking_ = true;
    while (walk.frames < kWalkFrames && KitProcessMessages() == 0) {
      const int hpBefore = p.hp;
      const int battlesBefore = fieldBattleLog.count;
      insideFrame_ = true;
      RunFieldFrame();
      insideFrame_ = false;
      ++walk.frames;
      if (Place{f.stage, f.area} != at) {
        walk.through = true;
        break;
      }
      if (fieldBattleLog.count != battlesBefore) {
        ++walk.battles;
        p.hp = hpBefore;  // the battle's own blows are not the field's fire
      }
      if (p.hp < hpBefore) ++walk.hits;
      walk.hpLost += std::max(0, hpBefore - p.hp);
      if (p.heroVy == 0 && PlaceAt(strands, p.heroX, p.heroY) >= 0) break;  // stranded: the walk ends
      KitFlip();
    }
    walking_ = false;
    walk.where = navigator_->Where();
    return walk;
  }

  Place walked_{-1, -1};
  Way way_;
  std::optional<story_routes::Navigator> navigator_;
  std::optional<mirte_test::LatePresses> hands_;
  int tick_ = 0;
  bool insideFrame_ = false;
  bool walking_ = false;  // set up: the pads are the walk's
};

TEST_P(FieldFire, AWalkerThroughTheAreaLosesAtMostAQuarterOfHerHpToItsShots) {
  const Place at = GetParam();
  EnterArea(at);
  if (!AnEnemyShoots()) return;  // nothing here fires at her
  std::vector<Arrival> arrivals;
  for (const Arrival& a : field_test::ArrivalsHere(at.first, at.second))
    if (!a.saveBlock) arrivals.push_back(a);
  const std::vector<Way> ways = WaysOut(at);
  ASSERT_FALSE(arrivals.empty()) << "no way into " << Name(at);
  ASSERT_FALSE(ways.empty()) << "no way out of " << Name(at);
  // Read while the area stands loaded: a walk leaves it.
  const std::vector<field_test::Ground> places = field_test::StandingPlaces(kHeroHeight, kColumnStep);
  std::vector<std::vector<Way>> waysFrom;
  for (const Arrival& from : arrivals) waysFrom.push_back(WaysFrom(at, from, ways, places));
  uint32_t seed = static_cast<uint32_t>(at.first * 100 + at.second) * 1000;
  for (size_t i = 0; i < arrivals.size(); ++i) {
    const Arrival& from = arrivals[i];
    for (const Way& way : waysFrom[i]) {
      // A way back finds her at the later of the story points of where she came from and
      // where she goes (kStoryHp, by area).
      const int maxHp = std::max({MaxHpThere(at), MaxHpThere(from.from), MaxHpThere(way.to)});
      const bool on = GoesOn(at, from, way, waysFrom[i]);
      const std::vector<field_test::Ground> strands = on ? std::vector<field_test::Ground>{} : Strands(way, places);
      for (int walk = 0; walk < kWalksEachWay; ++walk) {
        const Walk w = WalkThrough(at, from, way, ++seed, strands);
        const std::string what = Name(at) + ", " + from.how + " to " + Describe(way) + (on ? "" : " (a way back)") +
                                 " (seed " + std::to_string(seed) + ")";
        // On a way back a gap whose jump she presses too late can drop her where that way
        // does not go on: her walk ends there, what the shots took on the way counted.
        if (on) {
          EXPECT_TRUE(w.through) << what << ": she did not get through in " << w.frames << " frames; " << w.where;
        }
        EXPECT_LE(w.hpLost, maxHp / 4) << what << ": the field's shots took " << w.hpLost << " HP (" << w.hits
                                        << " hits, " << w.battles << " battles, " << w.frames << " frames) of the "
                                        << maxHp << " she has there";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArea, FieldFire, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<Place>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
