// The random-play soak's cases: their saves, their pads and the play of a run.
#include "flow/soak_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "flow/game_main.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "flow/title_screen.h"
#include "kit/kit.h"
#include "kit/kit_host.h"

namespace soak {
namespace {

// The pad word of a pad script's buttons ("A", "down+left", "-").
int PadOf(const std::string& word) {
  static std::map<std::string, int> words;
  const auto known = words.find(word);
  if (known != words.end()) return known->second;
  std::vector<kit::PadStep> steps;
  std::string error;
  EXPECT_TRUE(kit::ParsePadScript("1 " + word + "\n", steps, error)) << error;
  const int pad = steps.empty() ? 0 : steps[0].pad;
  words[word] = pad;
  return pad;
}

// Presses as a player makes them: a word held for some frames, then a few frames let go.
class HeldPresses {
 public:
  bool Empty() const { return queued_.empty(); }
  void Clear() { queued_.clear(); }
  void Hold(int pad, int frames, int rest) {
    queued_.insert(queued_.end(), static_cast<size_t>(frames), pad);
    queued_.insert(queued_.end(), static_cast<size_t>(rest), 0);
  }
  int Next() {
    const int pad = queued_.front();
    queued_.erase(queued_.begin());
    return pad;
  }

 private:
  std::vector<int> queued_;
};

// A player's pad, frame by frame: a direction held for a stretch (a walk, a run, a
// climb, or nothing), and each button pressed now and then on its own, held for 1 to
// 20 frames and let go for a few frames before its next press; START and SELECT too.
class PlayerPad {
 public:
  explicit PlayerPad(uint32_t seed) : random_(seed) {}

  int Next() {
    if (directionLeft_ == 0) {
      static const char* const kDirections[] = {"right", "left", "right", "left", "up", "down", "down+left",
                                                "down+right", "-", "-"};
      direction_ = PadOf(kDirections[random_() % std::size(kDirections)]);
      // One draw after the other (the operands of one expression are drawn in an order
      // each build chooses).
      const uint32_t length = random_();
      directionLeft_ = 1 + static_cast<int>(length % (random_() % 5 == 0 ? 90 : 20));
    }
    --directionLeft_;
    int word = direction_;
    for (size_t b = 0; b < std::size(kButtons); ++b) {
      Button& button = buttons_[b];
      if (button.held > 0) {
        word |= PadOf(kButtons[b].name);
        if (--button.held == 0) button.rest = 1 + static_cast<int>(random_() % 10);
      } else if (button.rest > 0) {
        --button.rest;
      } else if (static_cast<int>(random_() % 1000) < kButtons[b].perMille) {
        button.held = 1 + static_cast<int>(random_() % kLongestHold);
        word |= PadOf(kButtons[b].name);
        if (--button.held == 0) button.rest = 1 + static_cast<int>(random_() % 10);
      }
    }
    return word;
  }

  static constexpr int kLongestHold = 20;

 private:
  struct ButtonKind {
    const char* name;
    int perMille;  // the chance of a press in a frame where the button is free
  };
  static constexpr ButtonKind kButtons[] = {{"A", 45}, {"B", 30}, {"C", 6},     {"D", 6},
                                            {"L", 4},  {"R", 4},  {"START", 3}, {"SELECT", 4}};
  struct Button {
    int held = 0, rest = 0;
  };
  std::mt19937 random_;
  int direction_ = 0, directionLeft_ = 0;
  Button buttons_[std::size(kButtons)];
};

// A press of a few buttons at random in a battle: the command rows, the left menu's
// items, partners, guard and flight ("left,left+D" holds left, then presses D with
// it), the cards and R's turn of the hand; each held for 1 to 20 frames.
void QueueBattlePick(std::mt19937& random, HeldPresses& presses, bool cardFirst) {
  static const char* const kBattlePicks[] = {
      "A", "A", "A", "B", "C", "D", "up", "down", "left", "right", "L", "R",
      "left,left+A", "left,left+B", "left,left+C", "left,left+C", "left,left+D", "left,left+D"};
  const std::string pick = cardFirst ? "D" : kBattlePicks[random() % std::size(kBattlePicks)];
  const int hold = 1 + static_cast<int>(random() % PlayerPad::kLongestHold);
  size_t start = 0;
  for (size_t comma; (comma = pick.find(',', start)) != std::string::npos; start = comma + 1) {
    presses.Hold(PadOf(pick.substr(start, comma - start)), 1, 0);
  }
  presses.Hold(PadOf(pick.substr(start)), hold, 1 + static_cast<int>(random() % 3));
}

// Whether the heroine stands free in the field: play goes on frame by frame, no battle,
// no action, not in the air, flat, riding or hurt.
bool StandingFree(bool fieldFrameNow) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  return fieldFrameNow && battleState.underway == 0 && p.level > 0 && p.heroAction == 0 && f.actionTimer == 0 &&
         f.airborne == 0 && !p.flatModeActive && !f.riding && f.grabbedBlock == 0 && spriteBank.hurtTimer == 0;
}

// Half the height of the heroine standing in the field, from her centre to her feet.
constexpr double kHeroineHalfHeight = 45;

// The first stage object of a kind in the area, or nullptr.
const MapObject* ObjectOfKind(int kind) {
  for (const MapObject& object : fieldState.mapObjects)
    if (object.kind == kind) return &object;
  return nullptr;
}

// Row 0 of the area's field enemies (which has a party in every area that has
// enemies) stands beside her again, awake, as after a new visit.
bool BringBackAnEnemy() {
  FieldState& f = fieldState;
  if (f.fieldEnemies.empty() || f.graceTimer != 0) return false;
  FieldEnemy& enemy = f.fieldEnemies[0];
  const int flag = DefeatedFlagIndex(f.stage, f.area, 0);
  if (flag >= 0) f.defeatedFlags[flag] = 0;
  enemy.state = 1;
  enemy.x = playerState.heroX + (f.facing ? -40 : 40);
  enemy.y = playerState.heroY;
  enemy.vx = enemy.vy = 0;
  return true;
}

// The battle chain: field battle after field battle from a save. Soon after each battle
// the area's first field enemy stands beside her again (as after a new visit), so that
// she meets it at once; in battle the heroine plays the front card whenever the gauge
// has one (so that cards run in the rounds that win), and the pad picks the other
// commands at random; between battles she walks, jumps and swings the hammer.
class BattleChainPad {
 public:
  explicit BattleChainPad(uint32_t seed) : random_(seed) {}

  int Next() {
    if (battleState.underway != 0) {
      sinceBattle_ = 0;
    } else if (++sinceBattle_ >= 90 && playerState.level != 0 && BringBackAnEnemy()) {
      sinceBattle_ = 0;
    }
    if (presses_.Empty()) {
      if (battleState.underway != 0) {
        const bool cardReady = battleState.battlePhase == 0 && playerState.cardGauge >= 1 && random_() % 5 != 0;
        QueueBattlePick(random_, presses_, cardReady);
      } else {
        static const char* const kFieldPicks[] = {"A", "B", "right", "left", "right+A", "left+A", "down+A", "-"};
        const int pick = PadOf(kFieldPicks[random_() % std::size(kFieldPicks)]);
        const int hold = 1 + static_cast<int>(random_() % PlayerPad::kLongestHold);
        presses_.Hold(pick, hold, 1 + static_cast<int>(random_() % 3));
      }
    }
    return presses_.Next();
  }

 private:
  std::mt19937 random_;
  int sinceBattle_ = 0;
  HeldPresses presses_;
};

// The chase case: from a save in stage 2 area 6 on the chase's story step, she heads
// right for the area's edge into the chase, pressing a player's buttons (PlayerPad's)
// on the way; in the chase she walks either way or stands for stretches, mostly to the
// right, with the same buttons, and fights the doll battles as a player presses. Once
// the last doll of a battle is down, the player holds one button (any but START) from
// then on through the battle's end, for 20 to 80 frames, as one who mashes it through
// the results. A lost battle's game over and slot list are answered the same way,
// which often continues the save and runs the chase again.
class ChasePad {
 public:
  explicit ChasePad(uint32_t seed) : random_(seed), player_(seed ^ 0x3c3c3c3cu) {}

  int Next() {
    int word = player_.Next();
    const BattleState& b = battleState;
    const bool won = b.underway != 0 && b.enemyCount > 0 && b.defeatedCount >= b.enemyCount;
    if (won && !wasWon_) {
      static const char* const kHeld[] = {"A", "B", "C", "D", "L", "R", "SELECT"};
      throughTheEnd_ = PadOf(kHeld[random_() % std::size(kHeld)]);
      throughTheEndLeft_ = 20 + static_cast<int>(random_() % 61);
    }
    wasWon_ = won;
    if (throughTheEndLeft_ > 0) {
      --throughTheEndLeft_;
      word |= throughTheEnd_;
    }
    if (b.underway != 0 || fieldState.storyProgress != kStoryBlackBoxBeaten || fieldState.stage != 2) {
      return word;
    }
    const int buttons = word & ~(kPadDown | kPadLeft | kPadRight | kPadUp);
    if (fieldState.area != kChaseArea) return buttons | kPadRight;
    if (directionLeft_ == 0) {
      static const int32_t kDirections[] = {kPadRight, kPadRight, kPadRight, kPadRight, kPadRight,
                                            0,         0,         0,         kPadLeft,  kPadLeft};
      direction_ = kDirections[random_() % std::size(kDirections)];
      directionLeft_ = 1 + static_cast<int>(random_() % 40);
    }
    --directionLeft_;
    return buttons | direction_;
  }

 private:
  static constexpr int kChaseArea = 7;
  std::mt19937 random_;
  PlayerPad player_;
  int32_t direction_ = 0;
  int directionLeft_ = 0;
  bool wasWon_ = false;
  int throughTheEnd_ = 0;  // the button held through a battle's end, and its frames left
  int throughTheEndLeft_ = 0;
};

// The game-over cases: she plays as a player does for a while, then (in stage 4) lifts
// the water with a lever, saves at a save block, and falls: at her last HP in a battle
// with the area's first enemy, or in the field. On the game-over screen she presses A,
// and on the slot list she cancels, picks an empty slot (a new game) or her own slot
// (her save), in turns; then the new or continued game is played the same way.
class GameOverPad {
 public:
  GameOverPad(uint32_t seed, const PlaySteps& steps, SlotChoice firstChoice, bool raisesWater,
              std::function<int()> emptySlot)
      : random_(seed), player_(seed ^ 0x5a5a5a5au), steps_(steps), choice_(static_cast<int>(firstChoice)),
        emptySlot_(std::move(emptySlot)), raisesWater_(raisesWater) {
    Restart();
  }

  int Next() {
    if (steps_.gameStarts != starts_) {
      starts_ = steps_.gameStarts;
      Restart();
    }
    if (!presses_.Empty()) return presses_.Next();
    if (steps_.inSlotList) return AnswerTheSlotList();
    if (steps_.inGameOver) {
      if (steps_.frame - steps_.gameOverFrame > 40) presses_.Hold(PadOf("A"), Hold(), 2);
      return 0;
    }
    if (battleState.underway != 0) {
      if (goal_ != Goal::kFall) return player_.Next();
      // Her last HP; a battle in which no blow fells her ends with the next enemy turn.
      if (playerState.hp > 1) playerState.hp = 1;
      if (++fallingFrames_ > kLongestFall && battleState.battlePhase == kEnemiesPhase) playerState.hp = 0;
      QueueBattlePick(random_, presses_, false);
      return presses_.Next();
    }
    switch (goal_) {
      case Goal::kRaiseWater:
        if (!WaterLever() || fieldState.waterFlag) {
          goal_ = afterWater_;
          return 0;
        }
        return BumpFromBelow(kLeverSwitch, fieldState.waterFlag != 0, afterWater_);
      case Goal::kPlay:
        if (--playLeft_ <= 0) {
          goal_ = Goal::kRaiseWater;  // again, when her play let it down
          afterWater_ = Goal::kSave;
          savesBefore_ = steps_.savesWritten;
        }
        return player_.Next();
      case Goal::kSave:
        return BumpFromBelow(kSaveBlock, steps_.savesWritten > savesBefore_, Goal::kFall);
      case Goal::kFall:
        return Fall();
    }
    return 0;
  }

 private:
  enum class Goal { kRaiseWater, kPlay, kSave, kFall };

  int Hold() { return 1 + static_cast<int>(random_() % PlayerPad::kLongestHold); }

  // A new or a continued game: in stage 4 the water first, then play for a while.
  void Restart() {
    goal_ = Goal::kRaiseWater;
    afterWater_ = Goal::kPlay;
    playLeft_ = 300 + static_cast<int>(random_() % 600);
    savesBefore_ = steps_.savesWritten;
    tries_ = 0;
    waterTries_ = 0;
    jumped_ = false;
  }

  // Under a block of the kind she jumps into it, and presses A until its windows are
  // done and the field plays again; a missed jump is tried again, a few times.
  int BumpFromBelow(int kind, bool done, Goal next) {
    if (done && steps_.FieldFrameNow()) {
      goal_ = next;
      jumped_ = false;
      tries_ = 0;
      return 0;
    }
    if (jumped_ && !steps_.FieldFrameNow()) {
      const int hold = Hold();
      presses_.Hold(PadOf("A"), hold, 2 + static_cast<int>(random_() % 5));  // the windows of the block
      return presses_.Next();
    }
    if (!StandingFree(steps_.FieldFrameNow())) return WaitToStand();
    const MapObject* block = ObjectOfKind(kind);
    if (!block || tries_ >= 5) {
      goal_ = next;
      jumped_ = false;
      tries_ = 0;
      return player_.Next();
    }
    ++tries_;
    jumped_ = true;
    // She jumps into the block from just below it (she may stand on a block of the same
    // height where she is, as a continued game puts her on the save block).
    PlayerState& p = playerState;
    p.heroX = block->x;
    p.heroY = block->y + block->halfHeight + kHeroineHalfHeight + 2;
    p.heroVx = 0;
    p.heroVy = -8;
    fieldState.airborne = 1;
    presses_.Hold(0, 40, 0);
    return presses_.Next();
  }

  // Whether she lifts the water and stands in an area whose lever lets it flow: areas 5
  // and 9 of stage 4 (area 8's lever slides its gates).
  bool WaterLever() const {
    return raisesWater_ && fieldState.stage == 4 && (fieldState.area == 5 || fieldState.area == 9);
  }

  // Waiting for her to stand free: in the field she is let land; a scene, a talk or a
  // menu is played through as a player presses.
  int WaitToStand() { return steps_.FieldFrameNow() ? 0 : player_.Next(); }

  // She falls in the field, or (every other fall, where the area has enemies) meets the
  // area's first enemy at her last HP.
  int Fall() {
    if (!StandingFree(steps_.FieldFrameNow())) return WaitToStand();
    if (WaterLever() && !fieldState.waterFlag && waterTries_ < 3) {  // the water went down again
      ++waterTries_;
      goal_ = Goal::kRaiseWater;
      afterWater_ = Goal::kFall;
      return 0;
    }
    fallingFrames_ = 0;
    if (steps_.gameOvers % 2 == 1 && !fieldState.fieldEnemies.empty()) {
      if (++sinceEnemy_ % 60 == 1 && BringBackAnEnemy()) playerState.hp = 1;
      return 0;
    }
    playerState.hp = 0;
    return 0;
  }

  int AnswerTheSlotList() {
    if (steps_.frame - steps_.slotListFrame < 45) return 0;
    const SlotChoice choice = static_cast<SlotChoice>(choice_++ % 3);
    const int empty = emptySlot_();
    const int slot = choice == SlotChoice::kEmptySlot && empty > 0 ? empty : fieldState.saveSlot;
    switch (choice) {
      case SlotChoice::kCancel:
        presses_.Hold(PadOf("B"), Hold(), 2);
        break;
      case SlotChoice::kEmptySlot:
      case SlotChoice::kOwnSlot:
        for (int row = 1; row < slot; ++row) {
          const int hold = Hold();
          presses_.Hold(PadOf("down"), hold, 1 + static_cast<int>(random_() % 4));
        }
        presses_.Hold(PadOf("A"), Hold(), 2);
        break;
    }
    return presses_.Next();
  }

  std::mt19937 random_;
  PlayerPad player_;
  const PlaySteps& steps_;
  int choice_;
  std::function<int()> emptySlot_;  // the first slot without a file, 0 when none
  bool raisesWater_;
  HeldPresses presses_;
  Goal goal_ = Goal::kPlay;
  Goal afterWater_ = Goal::kPlay;
  int playLeft_ = 0;
  int savesBefore_ = 0;
  int starts_ = 0;
  int tries_ = 0;
  bool jumped_ = false;
  int sinceEnemy_ = 0;
  int fallingFrames_ = 0;
  int waterTries_ = 0;
  static constexpr int kLongestFall = 600;
  static constexpr int8_t kEnemiesPhase = 3;
};

// A new game from the title, a new game straight in, a save in each stage (one of
// them in debt after a theft; from story point 21 on she has the super boots, whose
// drop attack the pad's Down and A make), the battle chain beside the thief of stage
// 3, and the game-over cases: a new game in an empty slot that saves and falls and is
// first cancelled on the slot list, and a game in stage 4 that lifts the water, saves,
// falls and first picks an empty slot; and the doll chase from stage 2 area 6.
const SoakCase kCases[] = {
    {"FromTheTitle", 0, true, 0, 0, kStoryStart, 1, 0, 0},
    {"NewGame", 1, false, 0, 0, kStoryStart, 1, 0, 0},
    {"TownAfterAlice", 2, false, 0, 8, kStoryAliceBeaten, 6, 2, 500},
    {"MagicForest", 3, false, 1, 1, kStoryMagicForestEntered, 4, 1, 500},
    {"BambooForest", 4, false, 2, 3, kStoryBambooForestEntered, 9, 3, 500},
    {"Underground", 5, false, 3, 5, kStoryUndergroundEntered, 14, 4, -700},
    {"StageFour", 6, false, 4, 2, kStorySuikaBeaten, 18, 5, 500},
    {"BattleChain", 7, false, 3, 2, kStoryUndergroundEntered, 14, 5, 500, Play::kBattleChain},
    {"GameOverAfterANewGame", 8, false, 0, 0, kStoryStart, 1, 0, 0, Play::kGameOver, 2, SlotChoice::kCancel},
    {"GameOverInStageFour", 9, false, 4, 5, kStorySuikaBeaten, 18, 5, 500, Play::kGameOver, 1,
     SlotChoice::kEmptySlot, true},
    {"DollChase", 10, false, 2, 6, kStoryBlackBoxBeaten, 4, 2, 500, Play::kChase},
};

}  // namespace

void PrintTo(const SoakCase& soak, std::ostream* out) { *out << soak.name; }

std::span<const SoakCase> SoakCases() { return kCases; }

uint32_t SeedOf(const SoakCase& soak, int number) { return static_cast<uint32_t>(number) * 7919u + soak.salt; }

// The case's save: the place, the story,
// the party and the money, and what the battles use: badges on (the jump menu,
// spirit back after a technique, defence but in the battle chain, a heal each round,
// the guard's badges), a deck of the cards that last (skip, defence, spirit, the
// attack card, the iron wall, the shield) and items in the bag.
void WriteCaseSave(const SoakCase& soak) {
  SetNewGameValues();
  PlayerState& p = playerState;
  fieldState.stage = static_cast<int16_t>(soak.stage);
  fieldState.area = static_cast<int16_t>(soak.area);
  fieldState.storyProgress = soak.storyProgress;
  p.level = soak.level;
  p.partnerCount = soak.partners;
  p.money = soak.money;
  p.bpMax = 20;
  const bool battleChain = soak.play == Play::kBattleChain;
  for (int id : {29, 25, 28, 5, 11, 3}) {
    if (id == 28 && battleChain) continue;  // card 15 then takes her defence below 0
    p.badges.push_back(MakeBadge(id));
    p.badges.back().equipped = 1;
    p.bpUsed += p.badges.back().cost;
  }
  p.deckMax = 12;
  for (int card : {6, 9, 10, 11, 15, 16}) {
    p.ownedCardCount[card - 1] = 2;
    p.decks[0].insert(p.decks[0].end(), 2, static_cast<int8_t>(card));
  }
  for (int type : {kItemPeach, kItemLargePeach, kItemThunder, kItemPotion}) p.inventory.push_back(MakeItem(type));
  fieldState.saveSlot = static_cast<int8_t>(soak.slot);
  ASSERT_TRUE(WriteSaveFile());
  ResetGameRecords();
}

void StartFromTheGameFolder(const mirte_test::TempFolder& folder) {
  namespace fs = std::filesystem;
  // The folders are the game folder's own (links to them): only the files at the top
  // are the play's.
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    if (!entry.is_directory()) fs::remove(entry.path());
  for (const auto& entry : fs::directory_iterator(fs::absolute(MIRTE_GAME_DIR)))
    if (!entry.is_directory()) fs::copy_file(entry.path(), fs::path(folder.Path()) / entry.path().filename());
}

int EmptySlot(const mirte_test::TempFolder& folder) {
  for (int slot = 1; slot <= kSaveSlots; ++slot)
    if (!folder.Exists(SaveFilePath(slot))) return slot;
  return 0;
}

PlaySteps PlaySoakRun(const mirte_test::TempFolder& folder, const SoakCase& soak, int number, int frames,
                      play_rules::RuleWatch& rules, const std::function<void()>& kitStarted) {
  const uint32_t seed = SeedOf(soak, number);
  PlaySteps steps;
  const play_rules::RulesOnTheGame watched(
      rules, folder.Path(),
      {.afterSaveWrite = [&steps](bool written) { steps.savesWritten += written; },
       .afterGameStart =
           [&steps] {
             ++steps.gameStarts;
             steps.inGameOver = false;  // the game over's screen is done; its play starts
           },
       .afterFieldFrame =
           [&steps] {
             steps.lastFieldFrame = steps.frame;
             steps.inChase = false;
           },
       .chaseFrame =
           [&steps] {
             ++steps.chaseFrames;
             steps.inChase = true;
           },
       .gameOver =
           [&steps](bool open) {
             steps.inGameOver = open;
             steps.gameOvers += open;
             steps.gameOverFrame = steps.frame;
           },
       .slotList =
           [&steps](bool open) {
             steps.inSlotList = open;
             steps.slotListFrame = steps.frame;
           }});

  ResetGameRecords();
  StartFromTheGameFolder(folder);
  const bool saved = soak.stage != 0 || soak.area != 0;
  if (saved) WriteCaseSave(soak);
  PlayerPad player(seed);
  BattleChainPad chain(seed);
  ChasePad chase(seed);
  GameOverPad gameOver(seed, steps, soak.firstChoice, soak.raisesWater, [&folder] { return EmptySlot(folder); });
  bool dropping = false, inBattle = false;
  double gauge = 0;
  int cardRound = -1;
  auto pad = [&](int frame) {
    steps.frame = frame;
    rules.AfterFrame(frame);
    // What the play reached: drop attacks, cards played and battles won in a round
    // with a card.
    const bool drop = playerState.heroAction == 3;
    steps.dropAttacks += drop && !dropping;
    dropping = drop;
    if (battleState.underway != 0) {
      if (!inBattle) cardRound = -1;
      steps.chaseBattles += !inBattle && steps.inChase;
      if (inBattle && playerState.cardGauge < gauge) {
        ++steps.cardPlays;
        cardRound = battleState.roundCount;
      }
    } else if (inBattle && !battleState.lost && !battleState.fled && cardRound == battleState.roundCount) {
      ++steps.winsWithACard;
    }
    inBattle = battleState.underway != 0;
    gauge = playerState.cardGauge;
    switch (soak.play) {
      case Play::kBattleChain: return chain.Next();
      case Play::kGameOver: return gameOver.Next();
      case Play::kChase: return chase.Next();
      case Play::kRandom: break;
    }
    return player.Next();
  };
  if (soak.fromTitle) {
    // The program starts the kit itself.
    kit::Configure({.headless = true,
                    .dataDir = folder.Path(),
                    .frameLimit = frames,
                    .seeded = true,
                    .seed = seed,
                    .padProvider = pad});
    kitStarted();
    EXPECT_EQ(RunGameMain(), 0);
  } else {
    mirte_test::StartHeadless({.dataDir = folder.Path(), .seed = seed, .frameLimit = frames, .padProvider = pad});
    kitStarted();
    // The sound bank as the program's start loads it, and the settings (the buttons,
    // the bank's volumes) as the title reads them: the battles', the victories' and
    // the rest's tunes are heard.
    LoadSoundBank();
    ReadSavedSettings();
    fieldState.saveSlot = static_cast<int8_t>(soak.slot);
    fieldState.continueGame = saved ? 1 : 0;
    EXPECT_EQ(RunMainGame(), 0);
  }
  return steps;
}

}  // namespace soak
