// The story pilot: plays the story headless with a controller that reads the game's
// records, and writes the pads it used as the pad scripts of this folder's story run.
// A program of its own, not run by ctest; when the game's behaviour changes,
// regenerate the scripts with (see README.md here)
//
//   cmake --build build/test --target story_pilot && build/test/tests/story_pilot
//
// The controller is general: it walks right to the next exit (jumping as it goes and
// over the field enemies ahead), flees the field battles met, fights the scenes' battles with timed hammer blows, guards at the
// end of a wind-up or of a boss's guard window, grazes, calls Iku in on the partner's turn
// for her drill, flees Kaguya's first battle, presses A through talks, questions and the
// results, and goes down the pipe to the town.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "flow/game_main.h"
#include "flow/new_game.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "techniques/scripted_battles.h"
#include "battle/battle_state.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/scene_battles.h"
#include "scenes/story_scenes.h"
#include "scenes/story_triggers.h"
#include "field/chase_set_piece.h"
#include "story/battle_presses.h"
#include "story/pilot_battles.h"
#include "story/story_routes.h"
#include "story/story_scene_names.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kDown = 1, kLeft = 2, kRight = 4, kUp = 8, kA = 16, kB = 32, kC = 64, kD = 128;

// ---- the scenes' battles are fought, the field's fled -------------------------------------

bool inSceneBattle = false;
// Kaguya's first battle is left, not won: she heals 30 HP at the end of every round and
// the story goes on from a flight as from a win.
bool fleeingSceneBattle = false;
SceneBattleEntry realEntries[kSceneBattleCount] = {};

template <int I>
uint8_t FoughtEntry() {
  inSceneBattle = true;
  fleeingSceneBattle = I == static_cast<int>(SceneBattle::kKaguya1);
  const uint8_t result = realEntries[I]();
  inSceneBattle = false;
  fleeingSceneBattle = false;
  return result;
}

template <int... I>
void WrapEntries(std::integer_sequence<int, I...>) {
  ((realEntries[I] = sceneBattleEntries.entry[I],
    sceneBattleEntries.entry[I] = realEntries[I] ? FoughtEntry<I> : nullptr),
   ...);
}

// ---- the controller ---------------------------------------------------------------------

class Controller {
 public:
  // From the town on, the field is walked by the route navigator toward the story's next
  // goal; `inScene` says that the frame is one of a scene or of the chase (their own
  // loops, inside a field frame).
  void Navigate(bool on) { navigate_ = on; }
  void TakeSideRoads(bool take) { navigator_.TakeSideRoads(take); }
  void SetInScene(bool inScene) { inScene_ = inScene; }

  int Pad() {
    const int pad = Choose();
    last_ = pad;
    ++tick_;
    return pad;
  }
  // A battle frame's pad when another driver has the field (the route planner's run).
  int BattlePad(bool fightFieldBattles) {
    const int pad = fightFieldBattles ? Fight() : Choose();
    last_ = pad;
    ++tick_;
    return pad;
  }

 private:
  bool LastHad(int bits) const { return (last_ & bits) != 0; }
  // A pressed on every other frame (talks, menus, questions).
  int Tap(int bits = kA) const { return LastHad(bits) ? 0 : bits; }

  int Choose() {
    // The doll chase's battles start from the field but cannot be fled.
    // From the town on the field's battles are fled with A mashed into the flight's bar.
    if (battleState.underway) {
      if (inSceneBattle || battleState.commandMode != kBattleNormal) return Fight();
      return navigate_ ? FleeNow() : Flee();
    }
    return Field();
  }

  // The left page's D flees; the flee's bar fills with A presses.
  int Flee() const {
    static constexpr int kCycle[4] = {kLeft, kLeft | kD, 0, kA};
    return kCycle[tick_ % 4];
  }

  // The scenes' battles: the hammer stopped in the middle of its full meter, strikes
  // guarded at the end of their wind-up, shots grazed as their first bullet comes near,
  // and Iku drilling (the pad turned clockwise) on her turns.
  int Fight() {
    const BattleState& b = battleState;
    if (b.meterReading >= 0) return battle_presses::MeterPress(last_);
    if (b.turningLeft > 0) return battle_presses::TurningPad(tick_);
    if (fleeingSceneBattle && b.battlePhase != 3) return FleeNow();
    if (b.battlePhase == 1 && playerState.partnerIndex != kPartnerIku) return ToIku();
    changeStep_ = 0;
    if (b.battlePhase == 3) {
      if (b.windUpLeft > 0) {
        quietFrames_ = 0;
        return battle_presses::DefencePress(last_);
      }
      if (!battle_presses::AnEnemyStands()) return Tap();  // the results and a level-up's choice
      if (battle_presses::ShotNear()) return Tap();
      // Long with nothing to guard: the enemies talk (the spirits before they merge).
      return ++quietFrames_ > 200 ? Tap() : 0;
    }
    quietFrames_ = 0;
    return Tap();  // the hammer, Iku's drill, their targets, the talks and results
  }

  // The left page's D on either turn, then A mashed into the flight's bar.
  int FleeNow() const {
    if (battleState.battlePhase == 2) return Tap();
    return tick_ % 2 == 0 ? kLeft : kLeft | kD;
  }

  // On the partner's turn, Iku in for any other partner: her drill is the party's surest
  // blow. The left page's B opens the partner window, whose cursor starts on Iku; B is held
  // while the window opens, then A chooses her.
  int ToIku() {
    const int step = changeStep_++;
    if (step == 0) return kLeft;
    if (step <= 6) return kLeft | kB;
    return step % 2 == 0 ? kA : 0;
  }

  int Field() {
    const FieldState& f = fieldState;
    if (navigate_) return NavigatorPad();
    if (f.stage == 0 && f.area == 7 && f.storyProgress >= kStoryKedamaKingBeaten) return ToPipe();
    if (jumpLeft_ > 0) {
      --jumpLeft_;
      return kRight | kA;
    }
    if (EnemyAhead() && !LastHad(kA)) {
      jumpLeft_ = 16;
      return kRight | kA;
    }
    return kRight | Jump(32, 14);
  }

  // The navigator's pad, with the field enemies ahead of her jumped over as she walks.
  int NavigatorPad() {
    const int pad = navigator_.FieldPad(tick_, inScene_);
    if (inScene_ || !(pad & (kLeft | kRight))) return pad;
    const int jump = story_routes::NextToOpenChest() ? 0 : kA;  // no A at an opened chest
    if (jumpLeft_ > 0) {
      --jumpLeft_;
      return pad | jump;
    }
    if ((EnemyAhead(pad & kLeft ? -1 : 1) || FieldShotComing()) && !LastHad(kA)) {
      jumpLeft_ = 16;
      return pad | jump;
    }
    return pad;
  }

  // A field enemy's bullet flying at the heroine, a few frames away: jumped over.
  static bool FieldShotComing() {
    for (const FieldBullet& b : fieldState.fieldBullets) {
      const double dx = b.x - playerState.heroX;
      if (dx * b.vx >= 0 || std::abs(b.y - playerState.heroY) > 60) continue;
      if (std::abs(dx) < 20 + 12 * std::abs(b.vx)) return true;
    }
    return false;
  }

  // A field enemy a little ahead of the heroine (`side` 1 to the right, -1 to the left),
  // to be jumped over rather than met.
  static bool EnemyAhead(int side = 1) {
    for (const FieldEnemy& e : fieldState.fieldEnemies) {
      if (e.state == 2) continue;
      const double dx = (e.x - playerState.heroX) * side;
      if (dx > 30 && dx < 120 && std::abs(e.y - playerState.heroY) < 120) return true;
    }
    return false;
  }

  // A held for `held` frames of every `period`: a high jump, and an A press for a talk.
  int Jump(int period, int held) const { return tick_ % period < held ? kA : 0; }

  // Onto the pipe of the area's first object and down it.
  int ToPipe() const {
    const FieldState& f = fieldState;
    if (f.mapObjects.empty()) return Tap();
    const MapObject& pipe = f.mapObjects[0];
    const double dx = pipe.x - playerState.heroX;
    const bool onTop = std::abs(playerState.heroY + 50 - (pipe.y - 100)) < 10;
    if (onTop && std::abs(dx) < 12) return Tap(kDown);
    const int way = dx > 0 ? kRight : kLeft;
    if (std::abs(dx) < 12) return Jump(40, 25);
    if (!onTop && std::abs(dx) < 140) return way | Jump(40, 25);
    return way | Jump(32, 14);
  }

  int tick_ = 0;
  int last_ = 0;
  int changeStep_ = 0;
  int quietFrames_ = 0;  // frames of the enemies' turn with nothing to guard
  int jumpLeft_ = 0;
  bool navigate_ = false;
  bool inScene_ = false;
  story_routes::Navigator navigator_;
};

// ---- the run and its scripts --------------------------------------------------------------

std::vector<std::pair<std::string, int>> scenesEnded;  // scene name, pad frame
std::vector<int> gameOvers;                             // the pad frame of each game over
void (*realGameOver)() = nullptr;

void CountedGameOver() {
  gameOvers.push_back(static_cast<int>(kit::ProvidedPads().size()));
  realGameOver();
}
std::string stopAfter;
int32_t scenesFinished = 0;  // the scenes of the trigger table run to their end

void NoteScene(const StoryTrigger& row) {
  ++scenesFinished;
  scenesEnded.emplace_back(StorySceneName(row), static_cast<int>(kit::ProvidedPads().size()));
}

// A scene of the trigger table is running (the table counts it as it starts).
bool SceneRunning() { return storyTriggerLog.count > scenesFinished; }

std::string SourcePath(const std::string& name) { return std::string(MIRTE_SOURCE_DIR) + "/tests/story/" + name; }

std::string ButtonsText(int pad) {
  static const std::pair<int, const char*> kNames[] = {{1, "down"}, {2, "left"},   {4, "right"},     {8, "up"},
                                                       {16, "A"},   {32, "B"},     {64, "C"},        {128, "D"},
                                                       {1024, "L"}, {2048, "R"},   {4096, "START"}, {8192, "SELECT"}};
  if (pad == 0) return "-";
  std::string text;
  for (const auto& [bit, name] : kNames) {
    if (!(pad & bit)) continue;
    if (!text.empty()) text += '+';  // appended: GCC 12 misreads a literal put in front (-Wrestrict)
    text += name;
  }
  return text;
}

void WriteScript(const std::string& name, const std::string& heading, const std::vector<int>& pads, size_t from,
                 size_t to) {
  std::ofstream out(SourcePath(name));
  out << heading;
  for (size_t i = from; i < to;) {
    size_t j = i;
    while (j < to && pads[j] == pads[i]) ++j;
    out << (j - i) << ' ' << ButtonsText(pads[i]) << '\n';
    i = j;
  }
}

}  // namespace

namespace story_pilot {

int BattlePad(bool fightFieldBattles) {
  static Controller controller;
  // The routes run's field is the navigator's, so its field battles are fled as the
  // navigated pilot flees them: D on the left page, then A mashed into the bar. The
  // cycle of the legs before the town (A on every fourth frame) chose the hammer when
  // the panel opened on its main page, and stopped its meter wherever A came.
  controller.Navigate(true);
  return controller.BattlePad(fightFieldBattles);
}

void FightSceneBattles() { WrapEntries(std::make_integer_sequence<int, kSceneBattleCount>()); }

}  // namespace story_pilot

namespace {

class StoryPilot : public mirte_test::HeadlessTest {};

// The pads of the checked-in first script, then the controller's; each later leg is
// written from the end of the one before to a little after its scene's end.
TEST_F(StoryPilot, WritesTheStoryScripts) {
  std::ifstream in(SourcePath("new_game.pad"));
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<int> openingPads = mirte_test::ScriptFramePads(text.str());
  ASSERT_FALSE(openingPads.empty());

  struct Leg {
    std::string file, scene, heading;
  };
  const std::vector<Leg> legs = {
      {"to_the_king.pad", "Kedama King",
       "# Written by the story pilot (story_pilot.cpp): from the practice battle through stage 0's\n"
       "# areas, jumping over the field enemies (fleeing the battles met), to the Kedama King,\n"
       "# whose battle is fought.\n"},
      {"to_the_town.pad", "town arrival",
       "# Written by the story pilot (story_pilot.cpp): from the Kedama King to the pipe of area 7\n"
       "# and down it into the town.\n"},
      {"to_the_spirit.pad", "spirit ambush",
       "# Written by the story pilot (story_pilot.cpp): from the town arrival into the third\n"
       "# building and down its pipe to the cave, where the spirit's ambush is fought.\n"},
      {"to_shanghai.pad", "Shanghai joins",
       "# Written by the story pilot (story_pilot.cpp): from the cave back up the pipe, out of the\n"
       "# third building, by the destination menu into stage 2 and across its areas to Shanghai,\n"
       "# whose dolls are fought.\n"},
      {"to_the_black_box.pad", "black box",
       "# Written by the story pilot (story_pilot.cpp): from Shanghai's scene to the black box of\n"
       "# stage 2 area 6, whose battle is fought.\n"},
      {"to_the_chase.pad", "doll chase",
       "# Written by the story pilot (story_pilot.cpp): from the black box into area 7 and the doll\n"
       "# chase, whose battles are fought.\n"},
      {"to_the_magic_forest.pad", "magic forest",
       "# Written by the story pilot (story_pilot.cpp): from the chase into the magic forest; Alice's\n"
       "# battle is fought and the scene ends in the town's shop.\n"},
      {"to_where_next.pad", "where next",
       "# Written by the story pilot (story_pilot.cpp): out of the shop, into the where-next talk.\n"},
      {"to_udonge.pad", "Udonge joins",
       "# Written by the story pilot (story_pilot.cpp): from the town by the destination menu into\n"
       "# the bamboo forest, to Udonge's scene.\n"},
      {"to_the_hammer_chest.pad", "hammer chest",
       "# Written by the story pilot (story_pilot.cpp): from Udonge's scene to the chest of the\n"
       "# Super Hammer.\n"},
      {"to_eientei.pad", "Eientei 1",
       "# Written by the story pilot (story_pilot.cpp): from the hammer chest on through the bamboo\n"
       "# forest to Eientei, where Kaguya's first battle is left by a flight.\n"},
      {"to_mokou.pad", "Mokou joins",
       "# Written by the story pilot (story_pilot.cpp): turned back from Eientei, to Mokou's scene.\n"},
      {"to_erin.pad", "Erin",
       "# Written by the story pilot (story_pilot.cpp): on Mokou through the paper wall and the\n"
       "# linked doors to Erin, who gives the peach.\n"},
      {"to_eientei_again.pad", "Eientei 2",
       "# Written by the story pilot (story_pilot.cpp): back to Eientei for Kaguya's second battle,\n"
       "# which is fought; the scene ends in the town.\n"},
      {"to_yugi.pad", "Yugi joins",
       "# Written by the story pilot (story_pilot.cpp): by the destination menu into the\n"
       "# underground, where Yugi's battle is fought.\n"},
      {"to_the_dark_area.pad", "dark area",
       "# Written by the story pilot (story_pilot.cpp): down the pipes into the dark area.\n"},
      {"to_the_water.pad", "water",
       "# Written by the story pilot (story_pilot.cpp): the dark area's lever raises the water, and\n"
       "# in by a pipe for the water tutorial.\n"},
      {"to_the_boots_chest.pad", "boots chest",
       "# Written by the story pilot (story_pilot.cpp): on through the underground to the chest of\n"
       "# the Super Boots.\n"},
      {"to_the_finale.pad", "underground finale",
       "# Written by the story pilot (story_pilot.cpp): the boots break the floor block over the\n"
       "# pipe; on to Suika, whose battle is fought; the scene ends in the town.\n"},
  };
  // Stage 0's legs are the first controller's; the route navigator takes over after them.
  const std::string navigateAfter = "town arrival";
  stopAfter = legs.back().scene;
  scenesEnded.clear();
  scenesFinished = 0;
  Controller controller;
  controller.TakeSideRoads(true);
  int navigateFrom = -1;
  int stopAt = -1;
  kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .frameLimit = 300000, .seeded = true, .seed = 1};
  gameOvers.clear();
  host.padProvider = [&](int frame) {
    if (gameFlow.RunGameOver != CountedGameOver) {  // the game connects its layers as it starts
      realGameOver = gameFlow.RunGameOver;
      gameFlow.RunGameOver = CountedGameOver;
    }
    if (frame < static_cast<int>(openingPads.size())) return openingPads[frame];
    if (stopAt < 0 && !scenesEnded.empty() && scenesEnded.back().first == stopAfter) stopAt = frame + 30;
    if (stopAt >= 0 && frame >= stopAt) kit::RequestClose();
    if (navigateFrom < 0 && !scenesEnded.empty() && scenesEnded.back().first == navigateAfter)
      navigateFrom = frame + 30;
    controller.Navigate(navigateFrom >= 0 && frame >= navigateFrom);
    controller.SetInScene(SceneRunning());
    static const int traceFrom = std::getenv("PILOT_TRACE") ? std::atoi(std::getenv("PILOT_TRACE")) : -1;
    if (frame % 500 == 0 || (traceFrom >= 0 && frame >= traceFrom && frame < traceFrom + 1500 && frame % 20 == 0))
      std::printf("pad frame %d: stage %d-%d x %.0f y %.0f hp %d/%d level %d story %d battle %d phase %d\n", frame,
                  fieldState.stage, fieldState.area, playerState.heroX, playerState.heroY, playerState.hp,
                  playerState.maxHp, playerState.level, fieldState.storyProgress, battleState.underway,
                  battleState.battlePhase);
    return controller.Pad();
  };
  WrapEntries(std::make_integer_sequence<int, kSceneBattleCount>());
  storyTriggerLog.afterScene = NoteScene;
  kit::Configure(host);
  ASSERT_EQ(RunGameMain(), 0);
  ResetSceneBattleEntries();
  for (const auto& [scene, frame] : scenesEnded) std::printf("%s ended at pad frame %d\n", scene.c_str(), frame);
  for (int frame : gameOvers) std::printf("game over at pad frame %d\n", frame);
  std::printf("stage %d area %d story %d hp %d\n", fieldState.stage, fieldState.area, fieldState.storyProgress,
              playerState.hp);
  EXPECT_GE(stopAt, 0) << "the pilot did not reach " << stopAfter;

  // The legs reached are written, up to the first one that was not.
  const std::vector<int>& pads = kit::ProvidedPads();
  size_t from = openingPads.size();
  for (const Leg& leg : legs) {
    size_t to = 0;
    for (const auto& [scene, frame] : scenesEnded)
      if (scene == leg.scene && to == 0) to = static_cast<size_t>(frame) + 30;
    ASSERT_GT(to, from) << leg.scene;
    to = std::min(to, pads.size());
    WriteScript(leg.file, leg.heading, pads, from, to);
    from = to;
  }
}

// ---- each scripted battle alone ------------------------------------------------------------

// A battle of the story road with the party the story has when it comes.
struct BattleAlone {
  const char* name;
  uint8_t (*entry)();
  int partnerCount, partnerIndex;
  uint8_t hammerGrade, superBoots, flatMode, combo;
  int level;  // the heroine's, each level-up taken as 5 more HP (the results' first row)
  bool won;  // whether the controller wins it yet; the others are played and reported only
  bool flee = false;  // left by a flight, as the story lets it be
};

void PrintTo(const BattleAlone& row, std::ostream* out) { *out << row.name; }

uint8_t DollChaseBattles() {
  const uint8_t first = RunDollBattle3(kHammerStrike);
  return first == 2 ? first : RunDollBattle2(kHammerStrike);
}

const BattleAlone kBattlesAlone[] = {
    {"KedamaKing", RunKedamaKingBattle, 1, kPartnerIku, 0, 0, 0, 0, 1, true},
    {"Spirit", RunSpiritBattle, 1, kPartnerIku, 0, 0, 0, 1, 2, true},
    {"Dolls", [] { return RunDollBattle3(kPlainContact); }, 2, kPartnerShanghai, 0, 0, 0, 1, 3, true},
    {"BlackBox", RunBlackBoxBattle, 2, kPartnerShanghai, 0, 0, 0, 1, 3, true},
    {"DollChase", DollChaseBattles, 2, kPartnerShanghai, 0, 0, 1, 1, 4, true},
    {"Alice", RunAliceBattle, 2, kPartnerShanghai, 0, 0, 1, 1, 5, true},
    {"Kaguya1", RunKaguyaBattle1, 3, kPartnerUdonge, 1, 0, 1, 1, 7, true, true},
    {"Kaguya2", RunKaguyaBattle2, 4, kPartnerMokou, 1, 0, 1, 1, 8, true},
    {"Yugi", RunYugiBattle, 4, kPartnerMokou, 1, 0, 1, 1, 9, true},
    {"Suika", RunSuikaBattle, 5, kPartnerYugi, 1, 1, 1, 1, 6, true},
};

int FoesHp() {
  int sum = 0;
  for (int slot = 0; slot < 4; ++slot) sum += battleEnemies[slot].hp;
  return sum;
}

class BattleAloneTest : public mirte_test::HeadlessTest, public testing::WithParamInterface<BattleAlone> {};

// One battle alone, from a new game's heroine with the party of that point; a per-frame
// log on stderr when MIRTE_PILOT_LOG is set (phase, HP, the HP of enemy slots 0-3, meter,
// wind-up, the pad plus 1000 x the turning frames left, the enemies alive, the shot).
TEST_P(BattleAloneTest, IsWon) {
  const BattleAlone& row = GetParam();
  gameConfig = kDefaultGameConfig;
  SetNewGameValues();
  PlayerState& p = playerState;
  p.partnerCount = row.partnerCount;
  p.partnerIndex = row.partnerIndex;
  p.hammerGrade = row.hammerGrade;
  p.superBoots = row.superBoots;
  p.flatModeUnlocked = row.flatMode;
  p.comboUnlocked = row.combo;
  p.hammerPower += row.hammerGrade;  // the Super Hammer's chest adds one
  p.level = row.level;
  p.maxHp = p.hp = p.maxHp + 5 * (row.level - 1);
  const bool log = std::getenv("MIRTE_PILOT_LOG") != nullptr;
  Controller controller;
  constexpr int kFrameLimit = 40000;
  kit::HostOptions host{.headless = true, .dataDir = folder_.Path(), .frameLimit = kFrameLimit, .seeded = true, .seed = 1};
  int lastPhase = -9, lastHp = -1, lastFoe = -1;
  host.padProvider = [&](int frame) {
    const BattleState& b = battleState;
    const int pad = controller.Pad();
    if (log && (b.battlePhase != lastPhase || playerState.hp != lastHp || FoesHp() != lastFoe ||
                b.meterReading >= 0 || b.windUpLeft > 0 || pad))
      std::fprintf(stderr, "%5d phase %d hp %d foes %d/%d/%d/%d meter %d windUp %d pad %d alive %d%d%d%d shot %d\n", frame,
                   b.battlePhase, playerState.hp, battleEnemies[0].hp, battleEnemies[1].hp, battleEnemies[2].hp,
                   battleEnemies[3].hp, b.meterReading, b.windUpLeft,
                   pad + 1000 * b.turningLeft, battleEnemies[0].alive, battleEnemies[1].alive, battleEnemies[2].alive,
                   battleEnemies[3].alive, b.shotBullets.size);
    lastPhase = b.battlePhase;
    lastHp = playerState.hp;
    lastFoe = FoesHp();
    return pad;
  };
  kit::Configure(host);
  KitInit();
  inSceneBattle = true;
  fleeingSceneBattle = row.flee;
  const int result = row.entry();
  inSceneBattle = false;
  fleeingSceneBattle = false;
  const size_t frames = kit::ProvidedPads().size();
  std::printf("%s: result %d hp %d/%d frames %zu rounds %d\n", row.name, result, playerState.hp, playerState.maxHp,
              frames, battleState.roundCount);
  if (!row.won) GTEST_SKIP() << "not won by the controller yet";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(battleState.fled, row.flee ? 1 : 0);
  EXPECT_LT(frames, static_cast<size_t>(kFrameLimit)) << "the battle did not end";
  EXPECT_GT(playerState.hp, 0);
}

INSTANTIATE_TEST_SUITE_P(StoryPilot, BattleAloneTest, testing::ValuesIn(kBattlesAlone),
                         [](const testing::TestParamInfo<BattleAlone>& info) { return std::string(info.param.name); });

}  // namespace
