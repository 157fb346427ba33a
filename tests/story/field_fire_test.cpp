// The field's fire over the whole world: in every area, a heroine who walks through it
// at walking pace (never running), from each way in to each way out she gets to from
// there (the story's way on and a player's way back alike), jumping only where
// the way needs it and pressing each jump up to 12 frames late (seeded), loses to the
// field's bullets at most a quarter of the HP she has at that point of the story. Played
// through the real field frame of the stand-in game: her physics, the area's enemies,
// their shots and the hurt that holds her still. The way is walked by the story pilot's
// navigator; a battle that a touched enemy starts counts as won at once (the enemy
// leaves), her HP as the battle found her.
// The same walks, with a person's stops: wherever the way makes her stop (the foot of a
// wall or step, a block, a switch, a lever or a door, a save or heal block) she stands
// still ten seconds, as a person does who reads the screen or works out what to do,
// and the field's shots take at most 3 HP at each such stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
#include "field/collision_grid.h"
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

// A place where she stood still ten seconds, and what the field's shots took meanwhile.
struct Stop {
  std::string why;  // what stopped her there
  double x = 0, y = 0;
  int hpLost = 0;
  int hits = 0;
  int battles = 0;  // battles that came to her while she stood
  std::string shooters;  // where the enemies that shoot stood at her first hit
};

constexpr int kStandFrames = 60 * 10;
constexpr int kMostHpLostStanding = 3;
constexpr int kStillBeforeStop = 5;  // frames stopped before she sees that the way stops her
constexpr double kSamePlace = 60;    // a stop this near one she has stood at is the same place

// What a walk cost her.
struct Walk {
  bool through = false;  // she left the area by the way
  int hpLost = 0;        // to bullets
  int hits = 0;
  int battles = 0;
  int frames = 0;
  std::string where;     // where she stood when the walk ended
  std::vector<Stop> stops;  // with `stopping`: where she stood still ten seconds
};

// Objects at which the way makes her stop: what she has to strike, bump or go through,
// and the save and heal blocks.
bool StopsHer(int kind) {
  switch (kind) {
    case kBigBlock: case kHardBigBlock: case kSwitch: case kColourSwitch: case kLeverSwitch: case kDoor:
    case kSaveBlock: case kHealBlock:
      return true;
    default:
      return false;
  }
}

// Whether she stands at the object: beside it (a block, a switch, a door), or under one
// she bumps from below (a lever, a save or heal block), in its reach.
bool AtObject(const MapObject& o, double x, double y) {
  if (std::fabs(o.x - x) >= o.halfWidth + 70) return false;  // a hammer's swing from it
  const bool bumped = o.kind == kLeverSwitch || o.kind == kSaveBlock || o.kind == kHealBlock;
  if (bumped) return o.y < y && y - o.y < 250;
  return std::fabs(o.y - y) < o.halfHeight + 45;
}

std::string ObjectName(int kind) {
  switch (kind) {
    case kBigBlock: return "the block";
    case kHardBigBlock: return "the hard block";
    case kSwitch: return "the switch";
    case kColourSwitch: return "the colour switch";
    case kLeverSwitch: return "the lever";
    case kDoor: return "the door";
    case kSaveBlock: return "the save block";
    case kHealBlock: return "the heal block";
  }
  return "an object";
}

std::string Describe(const Stop& s) {
  char text[160];
  std::snprintf(text, sizeof text, "at %s (x %.0f y %.0f): %d HP (%d hits, %d battles)", s.why.c_str(), s.x, s.y,
                s.hpLost, s.hits, s.battles);
  return text + (s.shooters.empty() ? "" : ", the shooters at her first hit:" + s.shooters);
}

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

  // The area loaded as above, with the blocks that her hammer breaks gone from the map:
  // the way through as it stands once she has struck them.
  void EnterAreaBroken(Place at) {
    EnterArea(at);
    for (const MapObject& o : fieldState.mapObjects)
      if (o.kind == kBigBlock || o.kind == kHardBigBlock)
        FillMapBox(static_cast<int>(o.x), static_cast<int>(o.y), o.halfWidth, o.halfHeight, 0);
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
    if (standing_) return 0;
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

  // Where the way makes her stop, as she stands now: an object of StopsHer she has not
  // stood at in this walk (by its place in the objects), or ground where she has stood
  // stopped (not held by a shot's hurt) for a few frames, away from her other stops.
  std::optional<Stop> StopHere(int stillFrames, const std::vector<Stop>& stops, std::vector<int>& objectsStoodAt) {
    const PlayerState& p = playerState;
    if (fieldState.airborne || spriteBank.hurtTimer > 0) return std::nullopt;
    const auto& objects = fieldState.mapObjects;
    for (size_t i = 0; i < objects.size(); ++i) {
      const MapObject& o = objects[i];
      if (!StopsHer(o.kind) || !AtObject(o, p.heroX, p.heroY)) continue;
      if (std::find(objectsStoodAt.begin(), objectsStoodAt.end(), static_cast<int>(i)) != objectsStoodAt.end()) continue;
      objectsStoodAt.push_back(static_cast<int>(i));
      return Stop{ObjectName(o.kind), p.heroX, p.heroY};
    }
    if (stillFrames < kStillBeforeStop) return std::nullopt;
    for (const Stop& s : stops)
      if (std::fabs(s.x - p.heroX) < kSamePlace && std::fabs(s.y - p.heroY) < kSamePlace) return std::nullopt;
    return Stop{"the foot of a wall or step", p.heroX, p.heroY};
  }

  // Ten seconds standing still where she is, the field's frame run with no press; the
  // HP its shots take is kept in `stop`.
  void StandStill(Stop& stop) {
    PlayerState& p = playerState;
    standing_ = true;
    for (int frame = 0; frame < kStandFrames && KitProcessMessages() == 0; ++frame) {
      const int hpBefore = p.hp;
      const int battlesBefore = fieldBattleLog.count;
      insideFrame_ = true;
      RunFieldFrame();
      insideFrame_ = false;
      if (fieldBattleLog.count != battlesBefore) {
        ++stop.battles;
        p.hp = hpBefore;  // the battle's own blows are not the field's fire
      }
      if (p.hp < hpBefore && stop.hits++ == 0) {
        for (int i = 0; i < fieldState.fieldEnemyCount; ++i) {
          const FieldEnemy& e = fieldState.fieldEnemies[i];
          if (e.state == 0 || FieldShotSpawnerFor(e.kind) == nullptr) continue;
          char text[64];
          std::snprintf(text, sizeof text, " kind %d at %.0f,%.0f", e.kind, e.x, e.y);
          stop.shooters += text;
        }
      }
      stop.hpLost += std::max(0, hpBefore - p.hp);
      KitFlip();
      if (Place{fieldState.stage, fieldState.area} != walked_) break;
    }
    standing_ = false;
  }

  Walk WalkThrough(Place at, const Arrival& from, const Way& way, uint32_t seed,
                   const std::vector<field_test::Ground>& strands, bool stopping = false) {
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
    std::vector<int> objectsStoodAt;
    int stillFrames = 0;
    double lastX = p.heroX;
    while (walk.frames < kWalkFrames && KitProcessMessages() == 0) {
      if (stopping) {
        const bool still = !f.airborne && spriteBank.hurtTimer == 0 && std::fabs(p.heroX - lastX) < 0.5;
        stillFrames = still ? stillFrames + 1 : 0;
        lastX = p.heroX;
        if (std::optional<Stop> stop = StopHere(stillFrames, walk.stops, objectsStoodAt)) {
          StandStill(*stop);
          walk.stops.push_back(*stop);
          stillFrames = 0;
          if (Place{f.stage, f.area} != at) {
            walk.through = true;
            break;
          }
        }
      }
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
  bool standing_ = false;  // she stands still: no press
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

// A person stops: to read, to think at a wall, a switch or a block, to look at the map.
// Walked as above from each way in to each way on (one walk each), she stands still ten
// seconds at every place where the way stops her, and again under each save and heal
// block of the area as it loads (where a continued game or a player's detour puts her);
// the field's shots take at most 3 HP at each. Nothing else in the field takes HP, so
// an area without a shooter keeps the rule by itself. (The orange shooter took a player
// from 20 HP to 0 with no battle; in the bamboo forest she was shot to a game over at the
// grey block that bars the way.)
TEST_P(FieldFire, StandingStillTenSecondsWhereTheWayStopsHerCostsAtMostThreeHp) {
  const Place at = GetParam();
  EnterArea(at);
  if (!AnEnemyShoots()) return;  // nothing here fires at her
  // Her ways read with the blocks across them broken (3-5's gate and road block): she
  // walks up to each, stops there, and strikes it.
  EnterAreaBroken(at);
  std::vector<Arrival> arrivals;
  for (const Arrival& a : field_test::ArrivalsHere(at.first, at.second))
    if (!a.saveBlock) arrivals.push_back(a);
  const std::vector<Way> ways = WaysOut(at);
  ASSERT_FALSE(arrivals.empty()) << "no way into " << Name(at);
  ASSERT_FALSE(ways.empty()) << "no way out of " << Name(at);
  const std::vector<field_test::Ground> places = field_test::StandingPlaces(kHeroHeight, kColumnStep);
  // Under each save and heal block: on the first ground below it.
  std::vector<Stop> blockStops;
  for (const MapObject& o : fieldState.mapObjects) {
    if (o.kind != kSaveBlock && o.kind != kHealBlock) continue;
    for (int y : field_test::StandingHeights(static_cast<int>(o.x)))
      if (y > o.y) {
        blockStops.push_back({ObjectName(o.kind) + " as the area loads", o.x, static_cast<double>(y)});
        break;
      }
  }
  std::vector<std::vector<Way>> waysFrom;
  for (const Arrival& from : arrivals) waysFrom.push_back(WaysFrom(at, from, ways, places));
  int worst = 0, stops = 0;
  if (std::getenv("STILL_TRACE")) {
    for (const Way& w : ways) std::printf(" way out: %s\n", Describe(w).c_str());
    for (size_t i = 0; i < arrivals.size(); ++i)
      std::printf(" arrival %s at %.0f,%.0f: %zu ways\n", arrivals[i].how.c_str(), arrivals[i].x, arrivals[i].y, waysFrom[i].size());
  }
  auto check = [&](const Stop& s, const std::string& what) {
    ++stops;
    worst = std::max(worst, s.hpLost);
    if (std::getenv("STILL_TRACE")) std::printf("  %s: %s\n", what.c_str(), Describe(s).c_str());
    EXPECT_LE(s.hpLost, kMostHpLostStanding) << what << ": standing still ten seconds " << Describe(s);
  };
  for (Stop stop : blockStops) {
    EnterArea(at);
    walked_ = at;
    field_test::PutHeroine(stop.x, stop.y, 0);
    playerState.maxHp = playerState.hp = kHpOfTheWalk;
    StandStill(stop);
    check(stop, Name(at));
  }
  uint32_t seed = static_cast<uint32_t>(at.first * 100 + at.second) * 1000 + 500;
  for (size_t i = 0; i < arrivals.size(); ++i) {
    const Arrival& from = arrivals[i];
    for (const Way& way : waysFrom[i]) {
      const bool on = GoesOn(at, from, way, waysFrom[i]);
      const std::vector<field_test::Ground> strands = on ? std::vector<field_test::Ground>{} : Strands(way, places);
      const Walk w = WalkThrough(at, from, way, ++seed, strands, true);
      const std::string what = Name(at) + ", " + from.how + " to " + Describe(way) + (on ? "" : " (a way back)") +
                               " (seed " + std::to_string(seed) + ")";
      for (const Stop& s : w.stops) check(s, what);
    }
  }
  std::printf("%s: %d stops, at most %d HP lost at one\n", Name(at).c_str(), stops, worst);
}

INSTANTIATE_TEST_SUITE_P(EveryArea, FieldFire, testing::ValuesIn(content_test::GameFolderAreas()),
                         [](const testing::TestParamInfo<Place>& info) {
                           return "Stage" + std::to_string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
