// The rough player over the whole story: from a new game (the title, the prologue and
// the practice played by the story run's own first script), she plays every leg of the
// story run (story_legs.h) as a person does (rough_player.h): presses late in the field,
// the action commands at random moments, HP, spirit, level and items kept from battle to
// battle, healed only where the game heals, her last save loaded after a game over; with
// a person's habits (a jump pressed with the direction held into a step or a wall,
// standing still where the road stops her, walking back an area), and after some saves
// she quits: the program is started again, and from its title she goes on from the save.
// Each leg's figures are printed on a line of their own for tools/rough_player.sh, which
// plays ten seeds over every leg; here the seeds of MIRTE_ROUGH_SEEDS (default: seed 10) are
// played over the legs the world is tuned for (kLegsTuned).
//
// MIRTE_ROUGH_FROM=K starts her at leg K (counted from 0): the story run's own scripts
// of the legs before it are replayed with the story's seed, and she plays on from where
// the pilot left the heroine (for tuning a later leg without playing the ones before).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "scenes/story_triggers.h"
#include "story/rough_player.h"
#include "story/story_legs.h"
#include "story/story_scripts.h"
#include "story/story_scene_names.h"
#include "support/game_entry_watch.h"
#include "support/headless_fixture.h"
#include "support/heroine_box.h"

namespace {

using story_legs::kLegs;
constexpr int kLegCount = static_cast<int>(std::size(kLegs));
// A leg not finished in this many frames is given up (the story run's longest leg takes
// about 9000 frames with its battles fled; Suika's battle alone, her three heals and her
// small Suikas called back, takes a rough player 25000 to 35000, and the leg has room for
// it twice, after one game over).
constexpr int kLegFrames = 80000;
constexpr int kMostGameOvers = 1;  // in a leg
constexpr int kGameOversToGiveUp = 4;  // in a leg: the run ends there
// The legs the world is tuned for, from the new game: every leg of the story (ten seeds of
// tools/rough_player.sh finish each of them, eight or more with one game over at most).
// CTest plays and checks these; MIRTE_ROUGH_LEGS=N plays the first N legs
// (tools/rough_player.sh: all).
constexpr int kLegsTuned = kLegCount;


struct LegFigures {
  bool finished = false;
  int gameOvers = 0;
  int battles = 0;
  std::vector<int> turns;  // of each battle
  int frames = 0;
  rough_player::RoughPlayer::Counts habits;  // the habits she took in the leg
};

// What the watched steps and the trigger table's hook tell the run.
struct Watch {
  int scenesFinished = 0;
  std::vector<std::string> scenes;  // the scenes ended with their story point stored, in order
};
Watch watch;

// A scene ended; it counts as a checkpoint reached when it stored what the row stores
// (a boss's scene lost stores nothing).
void NoteScene(const StoryTrigger& row) {
  ++watch.scenesFinished;
  const int stored = row.when.track == StoryTrack::kSide ? fieldState.sideProgress : fieldState.storyProgress;
  if (stored >= row.stores) watch.scenes.push_back(StorySceneName(row));
}

// The first leg she plays herself (the legs before it are the story run's scripts).
int FirstLeg() {
  const char* text = std::getenv("MIRTE_ROUGH_FROM");
  return std::clamp(text && *text ? std::atoi(text) : 1, 1, kLegCount - 1);
}

int LegsToPlay() {
  const char* text = std::getenv("MIRTE_ROUGH_LEGS");
  return std::clamp(text && *text ? std::atoi(text) : kLegsTuned, FirstLeg() + 1, kLegCount);
}

std::vector<uint32_t> Seeds() {
  std::vector<uint32_t> seeds;
  const char* text = std::getenv("MIRTE_ROUGH_SEEDS");
  // Seed 10 by default: it plays every leg with her habits (before she took HP at her
  // level-ups it lost Suika's battle once and went on from her last save, as the rule
  // allows; seed 2, after a battle by 2-3's heal block, stood held there for good).
  std::stringstream list(text && *text ? text : "10");
  for (std::string item; std::getline(list, item, ',');)
    if (!item.empty()) seeds.push_back(static_cast<uint32_t>(std::stoul(item)));
  return seeds;
}

class RoughPlayerRun : public mirte_test::HeadlessTest {
 protected:
  void TearDown() override {
    mirte_test::ClearGameEntryWatch();
    storyTriggerLog.afterScene = nullptr;
    HeadlessTest::TearDown();
  }

  // One seed's run from a new game; `where` says where a leg not finished stood.
  std::vector<LegFigures> Play(uint32_t seed, std::string& where, std::string& inSolid) {
    // A fresh game each seed: the records as a new program has them, and no save.
    ResetGameRecords();
    std::remove(folder_.Join("savefile1.pat").c_str());
    const int firstLeg = FirstLeg();
    std::string replayed;
    for (int i = 0; i < firstLeg; ++i) replayed += ReadStoryScript(kLegs[i].script);
    const std::vector<int> opening = mirte_test::ScriptFramePads(replayed);
    std::vector<LegFigures> legs(kLegCount);
    rough_player::RoughPlayer player(seed);
    const int legsToPlay = LegsToPlay();
    watch = {};
    int leg = 0, legStart = 0, battleLeg = 0, battleHp = 0, battleFrame = 0;
    std::string kinds;  // of the battle's enemies
    bool inBattle = false, gameOver = false;
    mirte_test::GameEntryWatch& entries = mirte_test::GameEntries();
    entries.gameOver = [&](bool open) {
      gameOver = open;
      if (open && leg < kLegCount) ++legs[leg].gameOvers;
    };
    entries.slotList = [&](bool open) { gameOver = open; };
    bool fieldRead = false;  // the field's frame read the pad since the last press
    entries.fieldPadRead = [&](const PadEdges&) { fieldRead = true; };
    // As each field frame (and each frame of the chase) ends, her collision box holds no
    // solid cell of the map, the rule the story run and the soak keep too
    // (flow/play_rules.h).
    int frameNow = 0;
    // Once the window has closed (her leg given up) the game only unwinds: a defeat's
    // shudder left her 2 pixels down for a game-over screen that no longer shows.
    const auto boxFree = [&] {
      if (!inSolid.empty() || KitProcessMessages() != 0) return;
      const std::string cells = mirte_test::SolidCellsInHerBox();
      if (!cells.empty()) inSolid = "frame " + std::to_string(frameNow) + ": " + cells;
    };
    entries.afterFieldFrame = boxFree;
    entries.chaseFrame = boxFree;
    entries.afterSaveWrite = [&](bool written) {
      if (written) player.NoteSaved();
    };
    entries.sceneBattle = [&](int battle, bool open) {
      player.SetFleeing(open && battle == static_cast<int>(SceneBattle::kKaguya1));
    };
    storyTriggerLog.afterScene = NoteScene;
    kit::HostOptions host{.headless = true,
                          .dataDir = folder_.Path(),
                          .frameLimit = kLegFrames * kLegCount,
                          .seeded = true,
                          // The replayed legs play as the story run plays them.
                          .seed = firstLeg > 1 ? kStorySeed : seed};
    // ROUGH_SHOTS=FRAME,FRAME...: screenshots of those frames, /tmp/rough_FRAME.png.
    if (const char* shots = std::getenv("ROUGH_SHOTS")) {
      std::stringstream list(shots);
      for (std::string item; std::getline(list, item, ',');)
        host.screenshots[std::stoi(item)] = "/tmp/rough_" + item + ".png";
    }
    const std::map<int, std::string> screenshots = host.screenshots;
    // She may quit the game and start it again: the frames of every start of the
    // program count on from the last.
    int framesBefore = 0, runFrames = 0, starts = 1;
    bool quit = false;
    rough_player::RoughPlayer::Counts habitsBefore;
    const auto habitsSince = [](const rough_player::RoughPlayer::Counts& now,
                                const rough_player::RoughPlayer::Counts& before) {
      return rough_player::RoughPlayer::Counts{now.holdJumps - before.holdJumps, now.stands - before.stands,
                                               now.restarts - before.restarts, now.walkBacks - before.walkBacks};
    };
    host.padProvider = [&](int programFrame) {
      runFrames = programFrame;
      const int frame = framesBefore + programFrame;
      frameNow = frame;
      // The legs finished: each ends with its last checkpoint's scene.
      while (leg < kLegCount &&
             std::find(watch.scenes.begin(), watch.scenes.end(), kLegs[leg].checkpoints.back().scene) !=
                 watch.scenes.end()) {
        legs[leg].finished = true;
        legs[leg].frames = frame - legStart;
        legs[leg].habits = habitsSince(player.HabitCounts(), habitsBefore);
        habitsBefore = player.HabitCounts();
        legStart = frame;
        ++leg;
      }
      if (quit || player.Quits()) {
        if (!quit) kit::RequestClose();
        quit = true;
        return 0;
      }
      if (leg >= legsToPlay) {
        kit::RequestClose();
        return 0;
      }
      if (legs[leg].gameOvers >= kGameOversToGiveUp || frame - legStart > kLegFrames) {
        where = kLegs[leg].script + ": " + player.Navigator().Where();
        kit::RequestClose();
        return 0;
      }
      // A battle counts in the leg it began in.
      if (battleState.underway && !inBattle) {
        ++legs[battleLeg = leg].battles;
        battleHp = playerState.hp;
        battleFrame = frame;
        kinds.clear();
        for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
          if (!kinds.empty()) kinds += ',';
          kinds += std::to_string(battleEnemies[i].kind);
        }
      }
      if (!battleState.underway && inBattle) {
        legs[battleLeg].turns.push_back(battleState.roundCount);
        // Each battle on a line of its own, for the tuning of the world.
        std::printf("rough seed %u battle in %s at %d-%d: kinds %s, level %d, hp %d>%d, %d turns%s (frames %d-%d)\n",
                    seed, kLegs[battleLeg].script.c_str(), fieldState.stage, fieldState.area, kinds.c_str(),
                    playerState.level, battleHp, playerState.hp, battleState.roundCount,
                    battleState.fled ? ", fled" : "", battleFrame, frame);
      }
      static const int trace = std::getenv("ROUGH_TRACE") ? std::atoi(std::getenv("ROUGH_TRACE")) : 0;
      if (trace > 0 && frame % trace == 0) {
        std::string foes;  // each enemy's HP while a battle is on
        for (int i = 0; battleState.underway && i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
          foes += ' ';
          foes += battleEnemies[i].alive ? std::to_string(static_cast<int>(battleEnemies[i].hp)) : std::string("-");
        }
        std::printf("frame %d: %s battle %d phase %d round %d%s\n", frame, player.Navigator().Where().c_str(),
                    battleState.underway, battleState.battlePhase, battleState.roundCount, foes.c_str());
      }
      inBattle = battleState.underway;
      if (frame < static_cast<int>(opening.size())) return opening[frame];
      player.SetInScene(storyTriggerLog.count > watch.scenesFinished);
      player.SetGameOver(gameOver);
      player.SetFieldRunning(fieldRead);
      fieldRead = false;
      const int pad = player.Pad();
      if (trace > 0 && frame % trace < 40) std::printf("  pad %d\n", pad);
      return pad;
    };
    kit::Configure(host);
    EXPECT_EQ(RunGameMain(), 0);
    // She quit after a save: the program starts again, a fresh one with the save kept,
    // and she goes on from the title and the save-file selection.
    while (quit) {
      quit = false;
      framesBefore += runFrames + 1;
      ResetGameRecords();
      storyTriggerLog.afterScene = NoteScene;
      watch.scenesFinished = 0;
      gameOver = false;
      player.StartedAgain();
      host.seed = (firstLeg > 1 ? kStorySeed : seed) + static_cast<uint32_t>(starts++);
      // The screenshots asked for, by the frames counted over every start.
      std::map<int, std::string> shots;
      for (const auto& [at, path] : screenshots)
        if (at >= framesBefore) shots[at - framesBefore] = path;
      host.screenshots = shots;
      host.frameLimit = std::max(1, kLegFrames * kLegCount - framesBefore);
      kit::Configure(host);
      EXPECT_EQ(RunGameMain(), 0);
    }
    if (leg < legsToPlay && leg < kLegCount) legs[leg].habits = habitsSince(player.HabitCounts(), habitsBefore);
    if (leg < legsToPlay && where.empty()) where = kLegs[leg].script + ": " + player.Navigator().Where();
    return legs;
  }
};

std::string Turns(const std::vector<int>& turns) {
  std::string text;
  for (int t : turns) {
    if (!text.empty()) text += ',';
    text += std::to_string(t);
  }
  return text.empty() ? "-" : text;
}

// Every leg of the story the world is tuned for, from a new game, finished by the rough
// player of each seed, with at most one game over in a leg.
TEST_F(RoughPlayerRun, PlaysEveryLegOfTheStoryFromANewGame) {
  for (const uint32_t seed : Seeds()) {
    std::string where, inSolid;
    const std::vector<LegFigures> legs = Play(seed, where, inSolid);
    EXPECT_EQ(inSolid, "") << "seed " << seed << ": her box in the map's solid cells";
    for (int i = FirstLeg() > 1 ? FirstLeg() : 0; i < LegsToPlay(); ++i) {
      const LegFigures& f = legs[i];
      std::printf(
          "rough seed %u leg %d %s finished %d gameovers %d battles %d frames %d turns %s habits %d %d %d %d\n", seed,
          i, kLegs[i].script.c_str(), f.finished ? 1 : 0, f.gameOvers, f.battles, f.frames, Turns(f.turns).c_str(),
          f.habits.holdJumps, f.habits.stands, f.habits.restarts, f.habits.walkBacks);
      if (i < kLegsTuned) {
        EXPECT_TRUE(f.finished) << "seed " << seed << ": " << kLegs[i].script << " not finished (" << where << ")";
        EXPECT_LE(f.gameOvers, kMostGameOvers) << "seed " << seed << ": " << kLegs[i].script;
      }
      if (!f.finished) break;
    }
    // Over the whole story from a new game, she took each of her habits now and then (a
    // habit whose moment never comes plays no part in the run).
    if (FirstLeg() <= 1 && LegsToPlay() == kLegCount && legs[kLegCount - 1].finished) {
      rough_player::RoughPlayer::Counts all;
      for (const LegFigures& f : legs) {
        all.holdJumps += f.habits.holdJumps;
        all.stands += f.habits.stands;
        all.restarts += f.habits.restarts;
        all.walkBacks += f.habits.walkBacks;
      }
      EXPECT_GT(all.holdJumps, 0) << "seed " << seed;
      EXPECT_GT(all.stands, 0) << "seed " << seed;
      EXPECT_GT(all.restarts, 0) << "seed " << seed;
      EXPECT_GT(all.walkBacks, 0) << "seed " << seed << ": no walk back an area over the story";
    }
    if (!where.empty()) std::printf("rough seed %u stopped at %s\n", seed, where.c_str());
    std::fflush(stdout);
    mirte_test::ClearGameEntryWatch();
    storyTriggerLog.afterScene = nullptr;
  }
}

}  // namespace
