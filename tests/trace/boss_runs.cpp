// The boss battles' runs: each boss battle played as the story scene starts it, from a
// game saved where the story fights it, with the boss given HP to spare so that it comes
// to every move and spell card. Shanghai is the partner: on some of her panels she
// stands in front as the decoy (two of three, or every other one), on the others she
// guards, so that each move lands with the decoy and without. The heroine's panels follow the run's plan (a guard, her
// hammer); in the bosses' turns A is mashed in odd rounds and pressed now and then in
// even ones, so that blows are guarded, grazed and taken.
//
// Besides the bosses: a battle in a dark area and one in which sparrows blind her.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_state.h"
#include "core/coming_pictures.h"
#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/save_text.h"
#include "techniques/boss_parties.h"
#include "techniques/scripted_battles.h"
#include "trace/trace_run_support.h"
#include "trace/trace_runs.h"

namespace {

// A panel's command: the left page (Left held) or the main one, and the button.
struct Command {
  bool left = false;
  int button = 0;  // 0 A, 1 B, 2 C
};
constexpr Command kHammer{false, 0}, kGuard{true, 2};
// Shanghai's second special, on her panel's C.
constexpr Command kDecoy{false, 2};

int ButtonMask(int button) {
  const int masks[3] = {gameConfig.padA, gameConfig.padB, gameConfig.padC};
  return masks[button];
}

int Tap(int frame) { return frame % 2 ? gameConfig.padA : 0; }

// The pad of a boss battle: the plan's next command on each panel (the heroine's from
// `heroine`, the partner's from `partner`, both cycled), A every other frame in her
// choices and actions and in the talks (the hammer's meter stopped near its top), and
// in the enemies' turn A mashed in odd rounds, pressed every twentieth frame in even
// ones. A panel that refuses its command
// for 120 frames gets a guard instead.
class BossPad {
 public:
  BossPad(std::vector<Command> heroine, std::vector<Command> partner)
      : heroine_(std::move(heroine)), partner_(std::move(partner)) {}
  int operator()(int frame) {
    lastPad_ = Pad(frame);
    return lastPad_;
  }

 private:
  int Pad(int frame) {
    if (frame < 60) return 0;
    const BattleState& b = battleState;
    if (b.battlePhase != phase_) {
      phase_ = b.battlePhase;
      since_ = frame;
      if (phase_ == 0) chosen_ = heroine_[heroineTurns_++ % heroine_.size()];
      if (phase_ == 1) chosen_ = partner_[partnerTurns_++ % partner_.size()];
    }
    const int t = frame - since_;
    if (phase_ == 0 || phase_ == 1) {
      const Command command = t > 120 ? kGuard : chosen_;
      const int page = command.left ? kPadLeft : 0;
      return frame % 2 ? page | ButtonMask(command.button) : page;
    }
    if (phase_ == 3 && b.roundCount % 2 == 0) return t % 20 == 19 ? gameConfig.padA : 0;
    // The hammer's meter is stopped near its top.
    if (b.meterReading >= 0) return b.meterReading >= 90 && !(lastPad_ & gameConfig.padA) ? gameConfig.padA : 0;
    return Tap(frame);
  }

  std::vector<Command> heroine_, partner_;
  int phase_ = -9, since_ = 0;
  size_t heroineTurns_ = 0, partnerTurns_ = 0;
  Command chosen_;
  int lastPad_ = 0;
};

// A move of a boss, known by a picture only it draws (the start of the file's name).
struct Move {
  const char* name;
  const char* picture;
};

// Which moves were drawn with the decoy in front and which without.
class MovesSeen {
 public:
  explicit MovesSeen(std::vector<Move> moves) : moves_(std::move(moves)) {
    kit::WatchDrawnPictures([this](const kit::DrawnPicture& drawn) {
      const std::string file = kit::PictureFile(drawn.image);
      const std::string name = file.substr(file.find_last_of("/\\") + 1);
      for (const Move& move : moves_)
        if (name.rfind(move.picture, 0) == 0) seen_[battleState.partnerInFront != 0].insert(move.name);
    });
  }
  ~MovesSeen() { kit::WatchDrawnPictures({}); }
  MovesSeen(const MovesSeen&) = delete;
  MovesSeen& operator=(const MovesSeen&) = delete;

  void ExpectEachWithAndWithoutTheDecoy() const {
    for (const Move& move : moves_) {
      EXPECT_TRUE(seen_[0].count(move.name)) << move.name << " never came without the decoy";
      EXPECT_TRUE(seen_[1].count(move.name)) << move.name << " never came with the decoy in front";
    }
  }

 private:
  std::vector<Move> moves_;
  std::set<std::string> seen_[2];
};

struct BossRun {
  int stage = 0, area = 0;
  int16_t story = 0;
  std::function<uint8_t()> battle;
  std::map<int, int> hp;  // the HP of these kinds in the run's enemy list
  std::vector<Command> heroine{kGuard};
  std::vector<Command> partner{kDecoy, kDecoy, kGuard};
  std::vector<Move> moves;
  int frames = 3000;
  uint32_t seed = 1;
};

// Her rank-2 party at level 18 with Shanghai along, saved where the battle is fought; the
// battle played from its own start, as the story scene calls it.
void PlayBoss(const mirte_test::TempFolder& folder, const BossRun& run) {
  for (const auto& [kind, hp] : run.hp) trace_runs::SetEnemyHp(folder, kind, hp);
  mirte_test::StartHeadless(
      {.dataDir = folder.Path(), .seed = run.seed, .frameLimit = run.frames, .padProvider = BossPad(run.heroine, run.partner)});
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, run.stage, run.area, run.story, [] {
    PlayerState& p = playerState;
    p.level = 18;
    p.partnerCount = 4;
    p.partnerIndex = kPartnerShanghai;
    for (int kind = 0; kind < 4; ++kind) partnerStats[kind].rank = 2;
  }));
  mirte_test::ContinueSavedGame(1);
  PlayerState& p = playerState;
  p.hp = p.maxHp = 99;
  p.spirit = p.maxSpirit = 50;
  MovesSeen seen(run.moves);
  PrepareBattlePictures({});
  run.battle();
  EXPECT_EQ(battleState.lost, 0) << "she fell before the run ended";
  seen.ExpectEachWithAndWithoutTheDecoy();
}

// The black box crushes her and calls its books.
void PlayBlackBox(const mirte_test::TempFolder& folder) {
  PlayBoss(folder, {.stage = 2,
                    .area = 6,
                    .story = kStoryShanghaiJoined,
                    .battle = RunBlackBoxBattle,
                    .hp = {{kEnemyBlackBox, 999}},
                    .moves = {{"the crush", "BlackBox-Open"}, {"a book called", "Book-A1"}}});
}

// Goliath felled by her first hammer; then Alice's six big dolls, her calls and, with
// three dolls by her, the doll bomb.
void PlayAlice(const mirte_test::TempFolder& folder) {
  PlayBoss(folder, {.stage = 2,
                    .area = 8,
                    .story = kStoryDollChaseWon,
                    .battle = RunAliceBattle,
                    // Dolls that stand a blow, so that three stand by her for the bomb.
                    .hp = {{kEnemyGoliath, 1}, {kEnemyAlice, 999}, {kEnemyDoll, 2}},
                    .heroine = {kHammer, kGuard, kGuard},
                    .partner = {kDecoy, kGuard},
                    .moves = {{"the big dolls", "BigShanhai-A1"}, {"the doll bomb", "Return1"}},
                    .frames = 4000});
}

// Kaguya's rabbits, her wall of fire, her charge and both spell cards of a charged turn:
// the temple ceiling and the dragon-jewel volley. Guarding, her defence outlasts the
// jewel's bullets; after her hammer they hurt.
void PlayKaguya(const mirte_test::TempFolder& folder) {
  PlayBoss(folder, {.stage = 3,
                    .area = 11,
                    .story = kStoryErinsPeachGot,
                    .battle = RunKaguyaBattle2,
                    .hp = {{kEnemyKaguya, 999}},
                    .heroine = {kGuard, kHammer, kGuard},
                    .moves = {{"the rabbits", "Usagi-A1"},
                              {"the wall of fire", "FireWall"},
                              {"the ceiling", "Kinkakuji"},
                              {"the dragon jewel", "Bullet-Dragon"}},
                    .frames = 5000,
                    .seed = 6});  // a draw that brings each spell card with the decoy and without
}

// Yugi's punch.
void PlayYugi(const mirte_test::TempFolder& folder) {
  PlayBoss(folder, {.stage = 4,
                    .area = 1,
                    .story = kStoryUndergroundEntered,
                    .battle = RunYugiBattle,
                    .hp = {{kEnemyYugi, 999}},
                    .moves = {{"the punch", "YugiE-A1"}},
                    .frames = 2000});
}

// The giant Suika low enough in HP for her whole table: the heal, the chains and the
// small Suikas she calls.
void PlaySuika(const mirte_test::TempFolder& folder) {
  // Her party's strikes as the run was written for, whatever the world's tuning gives.
  trace_runs::SetEnemyStrike(folder, kEnemyGiantSuika, 2);
  trace_runs::SetEnemyStrike(folder, kEnemySuika, 3);
  PlayBoss(folder, {.stage = 4,
                    .area = 13,
                    .story = kStorySuperBootsFound,
                    .battle = RunSuikaBattle,
                    .hp = {{kEnemyGiantSuika, 70}, {kEnemySuika, 12}},
                    .moves = {{"the heal", "Suika-Heal1"}, {"the chains", "Suika-Chain1"}},
                    .frames = 5000});
}

// The spirits strike, call more of their kind and, from round four, merge.
void PlaySpirits(const mirte_test::TempFolder& folder) {
  PlayBoss(folder, {.stage = 1,
                    .area = 1,
                    .story = kStoryTownReached,
                    .battle = RunSpiritBattle,
                    .hp = {{kEnemySpirit, 999}},
                    .frames = 3000});
  EXPECT_TRUE(bossTurns.spiritsMerged) << "the spirits never merged";
}

// A field battle of stage 4's dark area 3 with Iku along (only Mokou lights the dark):
// the scene drawn dark round the party, her attacks refused, the guards.
void PlayDarkAreaBattle(const mirte_test::TempFolder& folder) {
  folder.Write("Data/Stage4-3_EnemyParty.txt", "5 5 -1 -1\n");
  trace_runs::ToughenEnemy(folder, 5);
  mirte_test::StartHeadless({.dataDir = folder.Path(),
                             .frameLimit = 2000,
                             .padProvider = BossPad({kHammer, kGuard}, {kHammer, kGuard})});
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, 3, kStoryDarkAreaShown, [] {
    playerState.level = 18;
    playerState.partnerIndex = kPartnerIku;
  }));
  mirte_test::ContinueSavedGame(1);
  ASSERT_EQ(fieldState.darkMode, 1) << "4-3 is no longer dark";
  RunFieldBattle(0, 0);
  EXPECT_GE(battleState.roundCount, 3) << "the battle ended too early";
}

// Four sparrows whose unguarded strikes may blind her: the spotlight round her, the
// commands a blind heroine cannot use.
void PlayBlindHeroine(const mirte_test::TempFolder& folder) {
  folder.Write("Data/Stage4-2_EnemyParty.txt", "16 16 16 16\n");
  trace_runs::ToughenEnemy(folder, kEnemySparrow);
  bool blinded = false;
  BossPad pad({kHammer, kGuard}, {kHammer, kGuard});
  mirte_test::StartHeadless({.dataDir = folder.Path(), .frameLimit = 3000, .padProvider = [&](int frame) {
                               blinded = blinded || battleState.blind;
                               return pad(frame);
                             }});
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 4, 2, kStorySuikaBeaten, [] {
    playerState.level = 18;
    playerState.partnerIndex = kPartnerIku;
  }));
  mirte_test::ContinueSavedGame(1);
  playerState.hp = playerState.maxHp = 99;
  RunFieldBattle(0, 0);
  EXPECT_TRUE(blinded) << "no sparrow blinded her";
}

const mirte_trace::TraceRunList kBossRuns{
    {"battle_dark_area", PlayDarkAreaBattle}, {"battle_blind_heroine", PlayBlindHeroine},
    {"boss_black_box", PlayBlackBox}, {"boss_alice", PlayAlice}, {"boss_kaguya", PlayKaguya},
    {"boss_yugi", PlayYugi},          {"boss_suika", PlaySuika}, {"boss_spirits", PlaySpirits},
};

}  // namespace
