// What the world holds, area by area, loaded as the game loads them: every kind of stage
// object stands in some area, and every switch whose number runs an event is struck
// somewhere; each partner who joins finds a super block of her own; a pipe opens to each
// side somewhere, and some pipe leads to another of its own area; every enemy kind that
// has attacks and pictures of its own is met in a field party or a scripted battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/game_folder.h"
#include "core/enemy_kinds.h"
#include "core/enemy_pictures.h"
#include "core/field_state.h"
#include "core/item_data.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/stage_files.h"
#include "core/game_config.h"
#include "field/collision_grid.h"
#include "field/levers_water.h"
#include "field/stage_area_test.h"
#include "field/standing_places.h"
#include "field/switches.h"
#include "inventory/counters.h"
#include "story/travel_graph.h"
#include "techniques/card_effects.h"

namespace {

using Place = std::pair<int, int>;

// The kinds of stage object by name; kind 6 names nothing and is no object of the world.
const std::map<int, const char*>& KindNames() {
  static const std::map<int, const char*> names = {
      {0, "EmptyBlock"},  {1, "ItemBlock"},   {2, "HealBlock"},       {3, "SaveBlock"},     {4, "Lift"},
      {5, "SleeveBar"},   {7, "BigBlock"},    {8, "Pipe"},            {9, "Door"},          {10, "Signboard"},
      {11, "BlastRock"},  {12, "BadgeBlock"}, {13, "Lattice"},        {14, "Switch"},       {15, "PressedSwitch"},
      {16, "BlackBox"},   {17, "SuperBlock"}, {18, "UsedSuperBlock"}, {19, "HardBigBlock"}, {20, "Valve"},
      {21, "LeverSwitch"}, {22, "TreasureBox"}, {23, "PaperWall"},    {24, "Wall"},         {25, "ColourSwitch"},
      {26, "FloorBlock"}, {27, "PushBlock"},  {28, "HiddenItemBlock"}, {29, "LongWall"},    {30, "PartyBall"},
  };
  return names;
}

// The switch numbers that run an event when the switch is struck.
constexpr int kSwitchEvents[] = {4, 5, 8, 11, 13, 14, 18, 20, 24, 37};

// The kinds whose id is an objectFlags entry: what breaks, burns or is pressed for good,
// the lattice, the switch, the super block, the chest and the party ball.
bool IndexesObjectFlags(int kind) {
  switch (kind) {
    case kBigBlock:
    case kBlastRock:
    case kHardBigBlock:
    case kPaperWall:
    case kFloorBlock:
    case kLattice:
    case kSwitch:
    case kPressedSwitch:
    case kSuperBlock:
    case kUsedSuperBlock:
    case kTreasureBox:
    case kPartyBall: return true;
    default: return false;
  }
}

std::string Name(const Place& p) { return std::to_string(p.first) + "-" + std::to_string(p.second); }
// The name after `lead` (" 2-3"), appended to it: GCC 12 takes a one-letter literal put
// in front of a new string for an overlapping copy (-Wrestrict).
std::string Name(const char* lead, const Place& p) {
  std::string text = lead;
  text += Name(p);
  return text;
}

std::string List(const std::set<Place>& places) {
  std::string out;
  for (const Place& p : places) out += (out.empty() ? "" : ", ") + Name(p);
  return out.empty() ? "none" : out;
}

// The enemy kinds with attack steps of their own: every kind up to 34 but 11, 13, 14 and
// 15, which attack only in their scripted battles' own turns. Kind 34, the list's last
// row, is held in reserve: no battle brings it.
bool HasAttackSteps(int kind) { return kind != 11 && (kind < 13 || kind > 15) && kind != kEnemyMystery; }

// A kind a battle can show: one with pictures of its own (not the mystery kedama, kind 5,
// whose steps are there but nothing to draw it with).
bool HasPictures(int kind) { return EnemyStem(kind) != nullptr; }

// The kinds the scripted battles bring: the practice's and the king's kedamas and the
// king; Shanghai's dolls and the big dolls; the black box and its grimoires; Alice, her
// Goliath and her dolls; Kaguya; the spirits; Yugi; the small and the big Suika.
constexpr int kScriptedBattleKinds[] = {0, 4, 10, 12, 11, 9, 14, 13, 21, 23, 24, 28, 33};

struct PlacedObject {
  Place place;
  MapObject object;
};

class WorldMechanisms : public field_test::StageAreaTest {
 protected:
  // Each area as she first walks it with nothing done yet, then with every object flag
  // set (every switch pressed, every block broken, every super block used): the objects
  // of both loads, the game's own additions among them.
  std::vector<PlacedObject> EveryObjectOfTheWorld(bool withFlagsSet) {
    std::vector<PlacedObject> out;
    for (const Place& place : content_test::GameFolderAreas()) {
      for (uint8_t& flag : fieldState.objectFlags) flag = withFlagsSet ? 1 : 0;
      fieldState.storyProgress = field_test::StoryPointOfStage(place.first);
      fieldState.stage = static_cast<int16_t>(place.first);
      fieldState.area = static_cast<int16_t>(place.second);
      LoadStageData(0);
      for (const MapObject& o : fieldState.mapObjects) out.push_back({place, o});
    }
    for (uint8_t& flag : fieldState.objectFlags) flag = 0;
    return out;
  }

  // The trigger mapObjects[index] of an area struck as she first finds it (nothing
  // pressed, the water down): the area before, as she sees it at once, and as it loads
  // again with the flags and the water as the trigger left them.
  struct Struck;
  Struck StrikeAlone(const Place& place, int index);

  // Every pick-up lying in the world, as each area loads it with nothing taken yet.
  std::vector<std::pair<Place, FieldItem>> EveryPickUpOfTheWorld() {
    std::vector<std::pair<Place, FieldItem>> out;
    for (uint8_t& flag : fieldState.storyFlags) flag = 0;
    for (const Place& place : content_test::GameFolderAreas()) {
      fieldState.storyProgress = field_test::StoryPointOfStage(place.first);
      fieldState.stage = static_cast<int16_t>(place.first);
      fieldState.area = static_cast<int16_t>(place.second);
      LoadStageData(0);
      for (const FieldItem& item : fieldState.fieldItems) out.emplace_back(place, item);
    }
    return out;
  }
};

TEST_F(WorldMechanisms, EveryKindOfObjectAndEverySwitchEventStandsInSomeArea) {
  std::map<int, std::set<Place>> kinds, events;
  for (bool flagged : {false, true})
    for (const PlacedObject& p : EveryObjectOfTheWorld(flagged)) {
      kinds[p.object.kind].insert(p.place);
      if (p.object.kind == kSwitch) events[p.object.id].insert(p.place);
    }
  std::ostringstream held, missing;
  for (const auto& [kind, name] : KindNames()) {
    held << "kind " << kind << " " << name << ": " << List(kinds[kind]) << "\n";
    if (kinds[kind].empty()) missing << " kind " << kind << " (" << name << ")";
  }
  for (int event : kSwitchEvents) {
    held << "switch " << event << ": " << List(events[event]) << "\n";
    if (events[event].empty()) missing << " switch " << event;
  }
  RecordProperty("areas", held.str());
  EXPECT_EQ(missing.str(), "") << "no area holds" << missing.str() << "\n" << held.str();
}

// Each kind with attack steps and pictures of its own stands in the party of some field
// enemy (its area's party file, a row per enemy of the area) or in a scripted battle, so
// that its steps are met in play.
TEST_F(WorldMechanisms, EveryEnemyKindWithAttacksOfItsOwnIsMetInSomeBattle) {
  std::map<int, std::set<Place>> parties;
  for (const Place& place : content_test::GameFolderAreas()) {
    fieldState.storyProgress = field_test::StoryPointOfStage(place.first);
    LoadArea(place.first, place.second);
    for (size_t row = 0; row < fieldState.fieldEnemies.size(); ++row) {
      int kinds[kPartyPlaces];
      const int count = ReadEnemyParty(place.first, place.second, static_cast<int>(row), kinds);
      for (int i = 0; i < count; ++i) parties[kinds[i]].insert(place);
    }
  }
  const std::set<int> scripted(std::begin(kScriptedBattleKinds), std::end(kScriptedBattleKinds));
  std::ostringstream held, missing;
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    if (!HasAttackSteps(kind) || !HasPictures(kind)) continue;
    held << "kind " << kind << ": " << List(parties[kind]) << (scripted.count(kind) ? ", a scripted battle" : "") << "\n";
    if (parties[kind].empty() && !scripted.count(kind)) missing << " " << kind;
  }
  RecordProperty("parties", held.str());
  EXPECT_EQ(missing.str(), "") << "no battle brings kinds" << missing.str() << "\n" << held.str();
}

// Five partners join (Iku at the start, then Shanghai, Udonge, Mokou and Yugi): the world
// holds a super block for each, in places the travel tables lead to, each kept used by an
// objectFlags entry of its own that no other object of the world sets or reads.
TEST_F(WorldMechanisms, EachPartnerWhoJoinsHasASuperBlockOfHerOwn) {
  const std::vector<PlacedObject> objects = EveryObjectOfTheWorld(false);
  const std::vector<travel_graph::Place> reached =
      travel_graph::Reached(travel_graph::AllWays(), {kTownStage, kTownArea}, [](const travel_graph::Way&) { return false; });
  const std::set<Place> reachable(reached.begin(), reached.end());
  std::map<int, std::vector<std::string>> flagUsers;  // objectFlags entry -> the objects that use it
  std::vector<PlacedObject> blocks;
  for (const PlacedObject& p : objects) {
    if (IndexesObjectFlags(p.object.kind))
      flagUsers[p.object.id].push_back(Name(p.place) + " kind " + std::to_string(p.object.kind));
    if (p.object.kind == kSuperBlock) blocks.push_back(p);
  }
  EXPECT_GE(blocks.size(), static_cast<size_t>(kPartnerYugi + 1));
  for (const PlacedObject& b : blocks) {
    SCOPED_TRACE("the super block of " + Name(b.place) + " at x " + std::to_string(static_cast<int>(b.object.x)));
    EXPECT_TRUE(reachable.count(b.place)) << "no way leads to its area";
    EXPECT_GT(b.object.id, 0) << "entry 0 is what every block without an id of its own sets";
    EXPECT_LT(b.object.id, kObjectFlagCount);
    std::string users;
    for (const std::string& user : flagUsers[b.object.id]) users += " " + user;
    EXPECT_EQ(flagUsers[b.object.id].size(), 1u) << "entry " << b.object.id << " is shared:" << users;
  }
}

// Stage 3's levers turn a valve pair chosen by their id: 0 turns objects 8 and 10, 1
// turns 8 and 9, 2 turns 7 and 10, 3 turns 11 and 12, 4 turns 7 and 12. Each id has a
// lever in some stage-3 area whose objects at those two places are valves.
TEST_F(WorldMechanisms, EveryLeverIdOfStageThreeTurnsItsValvePairSomewhere) {
  constexpr std::pair<int, int> kValvePairs[] = {{8, 10}, {8, 9}, {7, 10}, {11, 12}, {7, 12}};
  std::map<int, std::set<Place>> withPair, without;
  std::map<Place, std::vector<MapObject>> areas;
  for (const PlacedObject& p : EveryObjectOfTheWorld(false))
    if (p.place.first == 3) areas[p.place].push_back(p.object);
  for (const auto& [place, objects] : areas) {
    const auto valve = [&objects](int i) { return i < static_cast<int>(objects.size()) && objects[i].kind == kValve; };
    for (const MapObject& o : objects) {
      if (o.kind != kLeverSwitch || o.id < 0 || o.id > 4) continue;
      const auto [first, second] = kValvePairs[o.id];
      (valve(first) && valve(second) ? withPair : without)[o.id].insert(place);
    }
  }
  std::ostringstream held, missing;
  for (int id = 0; id <= 4; ++id) {
    held << "lever " << id << ": " << List(withPair[id]) << " (without its valves: " << List(without[id]) << ")\n";
    if (withPair[id].empty()) missing << " " << id;
  }
  RecordProperty("levers", held.str());
  EXPECT_EQ(missing.str(), "") << "no stage-3 area holds a lever with its valve pair of id" << missing.str() << "\n"
                               << held.str();
}

// A pipe's mouth opens up, down, left or right (its param); a pipe whose id is not 0 leads
// to the pipe at list position id - 1 of its own area. The world holds a pipe of every
// side and a linked one, and each pipe of a side other than up, and each linked pipe, can
// be entered from ground she stands on and lets her out on ground (the mouth-up pipes to
// other areas stand in the ground as the travel tables place them).
TEST_F(WorldMechanisms, EveryPipeMouthSideAndALinkedPipeStandInSomeArea) {
  static const char* const kSides[] = {"up", "down", "left", "right"};
  std::map<int, std::set<Place>> sides;
  std::set<Place> linked;
  std::string unusable;
  for (const Place& place : content_test::GameFolderAreas()) {
    fieldState.storyProgress = field_test::StoryPointOfStage(place.first);
    FreeCollisionGrid();
    LoadArea(place.first, place.second);
    const auto& objects = fieldState.mapObjects;
    for (size_t i = 0; i < objects.size(); ++i) {
      const MapObject& pipe = objects[i];
      if (pipe.kind != kPipe) continue;
      if (pipe.param >= 0 && pipe.param < 4) sides[pipe.param].insert(place);
      if (pipe.id != 0) linked.insert(place);
      if (pipe.param == 0 && pipe.id == 0) continue;
      const std::string where = Name(" ", place) + " pipe " + std::to_string(i) + " (" +
                                (pipe.param >= 0 && pipe.param < 4 ? kSides[pipe.param] : "?") + ")";
      // Where she stands to go in, and where she stands once out: the foot row under her
      // (her box is 28 wide and 90 tall, her centre 46 above the ground).
      auto standsAt = [](double x, double y) {
        bool ground = false, free = true;
        for (int dx : {-14, 0, 14}) {
          ground = ground || IsMapCellSolid(static_cast<float>(x + dx), static_cast<float>(y + 46));
          for (int dy = -44; dy <= 44; dy += 4) free = free && !IsMapCellSolid(static_cast<float>(x + dx), static_cast<float>(y + dy));
        }
        return ground && free;
      };
      // The ground under her within `drop` pixels below y (she falls onto it).
      auto landsBelow = [&](double x, double y, int drop) {
        for (int d = 0; d <= drop; ++d)
          if (standsAt(x, y + d)) return true;
        return false;
      };
      double inX = pipe.x, inY = 0, outX = pipe.x, outY = 0;
      switch (pipe.param) {
        case 0: inY = pipe.y - 146; outY = pipe.y - 146; break;          // on its top
        case 1: inY = pipe.y + 150; outY = pipe.y + 146; break;          // under its mouth
        case 2: inX = pipe.x - 115; inY = outY = pipe.y; outX = pipe.x - 126; break;
        case 3: inX = pipe.x + 115; inY = outY = pipe.y; outX = pipe.x + 126; break;
        default: unusable += where + ": no side"; continue;
      }
      // In: standing there, within the reach the field input gives each side (Up held
      // under a mouth down: 10 pixels; a side mouth: 12).
      bool canEnter = false;
      for (int d = -9; d <= 9 && !canEnter; ++d) canEnter = standsAt(inX, inY + d);
      if (!canEnter) unusable += where + ": no ground to enter it from";
      if (!landsBelow(outX, outY, 10)) unusable += where + ": she comes out where she cannot stand";
      if (pipe.id != 0 && (pipe.id - 1 >= static_cast<int>(objects.size()) || objects[pipe.id - 1].kind != kPipe))
        unusable += where + ": its link names no pipe";
    }
  }
  std::ostringstream held, missing;
  for (int side = 0; side < 4; ++side) {
    held << "mouth " << kSides[side] << ": " << List(sides[side]) << "\n";
    if (sides[side].empty()) missing << " a pipe opening " << kSides[side];
  }
  held << "linked: " << List(linked) << "\n";
  if (linked.empty()) missing << " a linked pipe";
  RecordProperty("pipes", held.str());
  EXPECT_EQ(missing.str(), "") << "no area holds" << missing.str() << "\n" << held.str();
  EXPECT_EQ(unusable, "");
}

// A card that the counter sells only to a player who owns one (or never sells) reaches her
// only as a pick-up: every such card that does something in a battle lies somewhere.
TEST_F(WorldMechanisms, EveryCardWithAnEffectThatTheCounterDoesNotSellUnownedLiesSomewhere) {
  const int32_t noneOwned[kCardIdCount] = {};
  const std::vector<int> sold = CardShopOffers(kStorySuikaBeaten, noneOwned);
  std::map<int, std::set<Place>> cards;
  for (const auto& [place, item] : EveryPickUpOfTheWorld())
    if (item.kind == kFieldItemCard) cards[item.id].insert(place);
  std::ostringstream held, missing;
  for (int card = 1; card <= kCardIdCount; ++card) {
    if (!CardEffectOf(card) || std::count(sold.begin(), sold.end(), card)) continue;
    held << "card " << card << ": " << List(cards[card]) << "\n";
    if (cards[card].empty()) missing << " " << card;
  }
  RecordProperty("cards", held.str());
  EXPECT_EQ(missing.str(), "") << "no pick-up of card" << missing.str() << "\n" << held.str();
}

// The badge exchange's fourteen badges cost 1 + 2 x 7 + 3 + 4 + 5 x 2 + 8 x 2 = 48 peach
// coins, and coins come only as pick-ups, each once: the world holds at least that many.
TEST_F(WorldMechanisms, ThePeachCoinsOfTheWorldPayForEveryBadgeOfTheExchange) {
  constexpr int kExchangeTotal = 48;
  std::set<int> coinFlags;
  std::map<Place, int> perArea;
  for (const auto& [place, item] : EveryPickUpOfTheWorld())
    if (item.kind == kFieldItemPeachCoin) {
      coinFlags.insert(item.flag);
      perArea[place] += 1;
    }
  std::ostringstream held;
  for (const auto& [place, count] : perArea) held << " " << Name(place) << ": " << count;
  RecordProperty("coins", held.str());
  EXPECT_GE(static_cast<int>(coinFlags.size()), kExchangeTotal) << "coins by area:" << held.str();
}

// ---- What a switch or a lever does, as she sees it then and when the area loads again ----

constexpr int kHeroineHeight = 90;  // her box: 28 wide, 90 tall, her y in its middle
constexpr int kStandHalf = 46;      // she stands this far above the ground row under her
constexpr double kSleeveReach = 250;  // from her to a sleeve bar the sleeve catches

// An area as she finds it: the places of the objects that lie on the map (by list
// position; an object wholly off the map is seen nowhere), its solid cells, and what
// she gets to from where she arrives: the pipes she can go into, the edges she walks
// off, and the sleeve bars the sleeve catches.
struct AreaView {
  std::vector<std::pair<int, int>> objects;
  std::vector<uint64_t> cells;
  std::set<int> pipes;
  std::set<int> edges;  // 0 the left, 1 the right
  std::set<int> bars;
  std::set<int> pickUps;  // by their storyFlags entry
};

bool LiesOnTheMap(const MapObject& o) {
  return o.x + o.halfWidth > 0 && o.x - o.halfWidth < fieldState.mapWidth && o.y + o.halfHeight > 0 &&
         o.y - o.halfHeight < fieldState.mapHeight;
}

// Whether she can go into the pipe from ground she gets to: on top of a mouth up, under
// a mouth down, beside a mouth to a side, within the reach the field input gives.
bool PipeEntered(const MapObject& pipe, const std::vector<field_test::Ground>& places) {
  const int x = static_cast<int>(pipe.x), y = static_cast<int>(pipe.y);
  for (const field_test::Ground& g : places) {
    if (!g.reached) continue;
    const auto over = [&g](int x0, int x1) { return g.x0 <= x1 && g.x1 >= x0; };
    switch (pipe.param) {
      case 0: if (g.row == y - pipe.halfHeight && over(x - 20, x + 20)) return true; break;
      case 1: if (std::abs(g.row - (y + pipe.halfHeight + kHeroineHeight + 5)) <= 10 && over(x - 14, x + 14)) return true; break;
      case 2: if (std::abs(g.row - kStandHalf - y) <= 9 && over(x - 115 - 12, x - 115 + 12)) return true; break;
      case 3: if (std::abs(g.row - kStandHalf - y) <= 9 && over(x + 115 - 12, x + 115 + 12)) return true; break;
      default: break;
    }
  }
  return false;
}

// Whether the sleeve catches the bar from ground she gets to.
bool BarCaught(const MapObject& bar, const std::vector<field_test::Ground>& places) {
  for (const field_test::Ground& g : places) {
    if (!g.reached) continue;
    const double x = std::clamp(bar.x, static_cast<double>(g.x0), static_cast<double>(g.x1));
    if (std::hypot(x - bar.x, g.row - kStandHalf - bar.y) <= kSleeveReach) return true;
  }
  return false;
}

// Whether she picks the pick-up up from ground she gets to: walking by it or at the top
// of a jump (it is hers within 56 pixels across and 32 up or down of her middle).
bool PickUpReached(const FieldItem& item, const std::vector<field_test::Ground>& places) {
  for (const field_test::Ground& g : places) {
    if (!g.reached) continue;
    const double x = std::clamp(item.x, static_cast<double>(g.x0), static_cast<double>(g.x1));
    const double standing = g.row - kStandHalf;
    if (std::abs(x - item.x) < 56 && item.y > standing - field_test::kJumpRise - 32 && item.y < standing + 32) return true;
  }
  return false;
}

AreaView ViewOfTheArea() {
  AreaView v;
  std::vector<field_test::Ground> places = field_test::StandingPlaces(kHeroineHeight);
  field_test::MarkReached(places);
  const auto& objects = fieldState.mapObjects;
  for (size_t i = 0; i < objects.size(); ++i) {
    const MapObject& o = objects[i];
    v.objects.push_back(LiesOnTheMap(o) ? std::make_pair(static_cast<int>(o.x), static_cast<int>(o.y))
                                        : std::make_pair(INT_MIN, INT_MIN));
    if (o.kind == kPipe && PipeEntered(o, places)) v.pipes.insert(static_cast<int>(i));
    if (o.kind == kSleeveBar && BarCaught(o, places)) v.bars.insert(static_cast<int>(i));
  }
  for (const FieldItem& item : fieldState.fieldItems)
    if (PickUpReached(item, places)) v.pickUps.insert(item.flag);
  v.cells = fieldState.collisionGrid.words;
  for (const field_test::Ground& g : places) {
    if (!g.reached) continue;
    if (g.x0 <= 30) v.edges.insert(0);
    if (g.x1 >= fieldState.mapWidth - 31) v.edges.insert(1);
  }
  return v;
}

std::string Missing(const std::set<int>& before, const std::set<int>& after, const char* what) {
  std::string out;
  for (int k : before)
    if (!after.count(k)) out += std::string(" ") + what + " " + std::to_string(k);
  return out;
}

// What differs between two views of one area: moved objects and solid cells.
std::string Differences(const AreaView& a, const AreaView& b) {
  std::string out;
  const size_t n = std::max(a.objects.size(), b.objects.size());
  for (size_t i = 0; i < n; ++i) {
    const auto place = [](const AreaView& v, size_t k) {
      if (k >= v.objects.size()) return std::string("none");
      if (v.objects[k].first == INT_MIN) return std::string("off the map");
      std::string at = "(";  // appended: GCC 12 misreads a one-letter literal put in front (-Wrestrict)
      at += std::to_string(v.objects[k].first) + ", " + std::to_string(v.objects[k].second) + ")";
      return at;
    };
    if (place(a, i) != place(b, i)) out += " object " + std::to_string(i) + " " + place(a, i) + " then " + place(b, i) + ";";
  }
  long cells = 0;
  for (size_t w = 0; w < std::max(a.cells.size(), b.cells.size()); ++w) {
    const uint64_t x = w < a.cells.size() ? a.cells[w] : 0, y = w < b.cells.size() ? b.cells[w] : 0;
    cells += __builtin_popcountll(x ^ y);
  }
  if (cells) {
    out += ' ';
    out += std::to_string(cells) + " solid cells differ;";
  }
  return out;
}

// The triggers whose work the area keeps: every switch (it stays pressed, and its event's
// objects stay where it left them, by objectFlags) but the colour-order switches of 4-6,
// which every load sets back for another try; and on stage 4, but in 4-8, the levers that
// let the water flow (waterFlag). Stage 3's valves and 4-8's gates turn and slide in
// view, and every load puts them back as the file has them.
bool KeepsItsWork(int stage, int area, const MapObject& o) {
  if (o.kind == kSwitch) return !(stage == 4 && area == 6);
  return o.kind == kLeverSwitch && stage == 4 && area != 8;
}

struct WorldMechanisms::Struck {
  MapObject trigger;
  AreaView before, seen, again;
};

WorldMechanisms::Struck WorldMechanisms::StrikeAlone(const Place& place, int index) {
  const auto [stage, area] = place;
  // Fresh: nothing pressed, the water down; A pressed now and then closes what asks.
  Start({.frameLimit = 100000, .padProvider = [](int frame) { return frame % 4 == 1 ? gameConfig.padA : 0; }});
  gameConfig = kDefaultGameConfig;
  StartGameState();
  ResetSwitchStatics();
  fieldState.storyProgress = field_test::StoryPointOfStage(stage);
  for (uint8_t& flag : fieldState.objectFlags) flag = 0;
  fieldState.waterFlag = 0;
  LoadArea(stage, area);
  Struck out;
  out.trigger = fieldState.mapObjects[index];
  const MapObject& trigger = out.trigger;
  out.before = ViewOfTheArea();
  if (trigger.kind == kSwitch) {
    PressFieldSwitch(index);
  } else if (trigger.kind == kColourSwitch) {
    ToggleColourSwitch(index);
  } else {
    playerState.heroX = trigger.x;  // standing under it as it is bumped
    for (double y = trigger.y + trigger.halfHeight + 1; y < fieldState.mapHeight; ++y)
      if (IsMapCellSolid(static_cast<float>(trigger.x), static_cast<float>(y))) {
        playerState.heroY = y - kStandHalf;
        break;
      }
    HitLeverSwitch(index);
  }
  out.seen = ViewOfTheArea();
  LoadArea(stage, area);  // the flags and the water as the trigger left them
  out.again = ViewOfTheArea();
  return out;
}

// Every switch and lever whose work the area keeps, struck in an area as she first
// finds it: what she sees at once is what the area shows when it loads again (nothing
// moves only with the next load, out of her sight until she leaves and comes back), and
// nothing it does takes away a pipe or an edge she got to before, or leaves a sleeve bar
// it hangs out of the sleeve's reach.
TEST_F(WorldMechanisms, EverySwitchAndLeverShowsAtOnceWhatItKeepsAndShutsNoWay) {
  std::string faults;
  int triggers = 0;
  for (const Place& place : content_test::GameFolderAreas()) {
    const auto [stage, area] = place;
    for (uint8_t& flag : fieldState.objectFlags) flag = 0;
    fieldState.storyProgress = field_test::StoryPointOfStage(stage);
    LoadArea(stage, area);
    std::vector<int> struck;
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
      if (KeepsItsWork(stage, area, fieldState.mapObjects[i])) struck.push_back(static_cast<int>(i));
    for (int index : struck) {
      ++triggers;
      const auto [trigger, before, seen, again] = StrikeAlone(place, index);
      const std::string where = Name("\n", place) + " " + (trigger.kind == kSwitch ? "switch " + std::to_string(trigger.id) : std::string("lever")) +
                                " (object " + std::to_string(index) + "):";
      const std::string moved = Differences(seen, again);
      if (!moved.empty()) faults += where + " seen at once, then as the area loads again:" + moved;
      const std::string shut = Missing(before.pipes, seen.pipes, "pipe") + Missing(before.pipes, again.pipes, "pipe") +
                               Missing(before.edges, seen.edges, "edge") + Missing(before.edges, again.edges, "edge");
      if (!shut.empty()) faults += where + " shuts" + shut;
      for (const AreaView* v : {&seen, &again})
        for (size_t k = 0; k < fieldState.mapObjects.size() && k < v->objects.size(); ++k)
          if (fieldState.mapObjects[k].kind == kSleeveBar && !v->bars.count(static_cast<int>(k)))
            faults += where + " hangs sleeve bar " + std::to_string(k) + " out of the sleeve's reach";
    }
  }
  EXPECT_GT(triggers, 8);
  EXPECT_EQ(faults, "");
}

// Whether the object is something she strikes or bumps to make the area change.
bool IsTrigger(const MapObject& o) { return o.kind == kSwitch || o.kind == kLeverSwitch || o.kind == kColourSwitch; }

// Every switch, lever and colour switch of the world, struck in its area as she first
// finds it. When the area loads again with the trigger's work kept (a switch stays
// pressed and cannot be struck again; the water stays as the lever left it), every
// pick-up she got to before or after the strike, and every pipe, edge and sleeve bar she
// got to after it, is still hers to get to: nothing the trigger did for that visit only
// (a pick-up moved into her reach, say) is lost with the visit. A trigger whose work
// every load sets back stands there to be worked again.
TEST_F(WorldMechanisms, NothingATriggerDoesForOneVisitOnlyIsLostWhenItCannotBeWorkedAgain) {
  std::string faults, held;
  int triggers = 0;
  for (const Place& place : content_test::GameFolderAreas()) {
    const auto [stage, area] = place;
    for (uint8_t& flag : fieldState.objectFlags) flag = 0;
    fieldState.waterFlag = 0;
    fieldState.storyProgress = field_test::StoryPointOfStage(stage);
    LoadArea(stage, area);
    std::vector<int> struck;
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
      if (IsTrigger(fieldState.mapObjects[i])) struck.push_back(static_cast<int>(i));
    for (int index : struck) {
      ++triggers;
      const auto [trigger, before, seen, again] = StrikeAlone(place, index);
      const bool workedAgain = index < static_cast<int>(fieldState.mapObjects.size()) &&
                               fieldState.mapObjects[index].kind == trigger.kind;
      const std::string where = Name("\n", place) + " kind " + std::to_string(trigger.kind) + " id " +
                                std::to_string(trigger.id) + " (object " + std::to_string(index) + ")";
      const bool setBack = workedAgain && !KeepsItsWork(stage, area, trigger);
      held += where + (setBack ? ": set back by the load, there to work again" : ": kept");
      if (setBack) continue;
      std::set<int> pickUps = before.pickUps;
      pickUps.insert(seen.pickUps.begin(), seen.pickUps.end());
      const std::string lost = Missing(pickUps, again.pickUps, "pick-up (storyFlags entry)") +
                               Missing(seen.pipes, again.pipes, "pipe") + Missing(seen.edges, again.edges, "edge") +
                               Missing(seen.bars, again.bars, "sleeve bar");
      if (!lost.empty()) faults += where + ": as the area loads again, out of reach for good:" + lost;
    }
  }
  for (uint8_t& flag : fieldState.objectFlags) flag = 0;
  fieldState.waterFlag = 0;
  RecordProperty("triggers", held);
  EXPECT_GT(triggers, 20);
  EXPECT_EQ(faults, "") << held;
}

// With every switch pressed (every object flag set) and the water up and down, each
// sleeve bar of the world hangs within the sleeve's reach of ground she gets to.
TEST_F(WorldMechanisms, EverySleeveBarHangsWithinTheSleevesReach) {
  std::string faults;
  for (const Place& place : content_test::GameFolderAreas())
    for (uint8_t water : {0, 1}) {
      for (uint8_t& flag : fieldState.objectFlags) flag = 1;
      fieldState.waterFlag = water;
      fieldState.storyProgress = field_test::StoryPointOfStage(place.first);
      LoadArea(place.first, place.second);
      std::vector<field_test::Ground> places = field_test::StandingPlaces(kHeroineHeight);
      field_test::MarkReached(places);
      for (const MapObject& o : fieldState.mapObjects)
        if (o.kind == kSleeveBar && !BarCaught(o, places))
          faults += Name("\n", place) + " (water " + std::to_string(water) + "): the bar at (" + std::to_string(int(o.x)) +
                    ", " + std::to_string(int(o.y)) + ")";
    }
  for (uint8_t& flag : fieldState.objectFlags) flag = 0;
  fieldState.waterFlag = 0;
  EXPECT_EQ(faults, "") << "out of the sleeve's reach of any ground she gets to:";
}

}  // namespace
