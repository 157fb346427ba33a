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

#include <algorithm>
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
#include "core/item_data.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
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
// The partner's second special, on her panel's C: Shanghai's decoy, Udonge's F.U.V.
constexpr Command kDecoy{false, 2}, kFuv{false, 2};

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
  BossPad(std::vector<Command> heroine, std::vector<Command> partner, bool timedGuards = false)
      : heroine_(std::move(heroine)), partner_(std::move(partner)), timedGuards_(timedGuards) {}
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
    if (phase_ == 3 && timedGuards_) return b.windUpLeft == 6 ? gameConfig.padA : 0;
    if (phase_ == 3 && b.roundCount % 2 == 0) return t % 20 == 19 ? gameConfig.padA : 0;
    // The hammer's meter is stopped near its top.
    if (b.meterReading >= 0) return b.meterReading >= 90 && !(lastPad_ & gameConfig.padA) ? gameConfig.padA : 0;
    return Tap(frame);
  }

  std::vector<Command> heroine_, partner_;
  bool timedGuards_ = false;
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

// What the partner lays over a boss's moves: nothing, Shanghai's decoy in front, or
// Udonge's F.U.V (the blows evaded half the time).
enum Cover { kNoCover, kDecoyCover, kFuvCover, kCovers };
const char* const kCoverNames[kCovers] = {"no cover", "the decoy", "F.U.V"};

Cover CoverNow() {
  if (battleState.partnerInFront) return kDecoyCover;
  if (battleState.evasion) return kFuvCover;
  return kNoCover;
}

// Which moves were drawn under which cover, the longest run of frames each was drawn
// in, and whether the white silhouette of an evaded blow and the mark of a blow walled
// off whole (Zeppeki) were drawn.
class MovesSeen {
 public:
  explicit MovesSeen(std::vector<Move> moves) : moves_(std::move(moves)) {
    kit::WatchDrawnPictures([this](const kit::DrawnPicture& drawn) {
      if (drawn.image == spriteBank.heroineWhitePicture) evadedShown_ = true;
      if (drawn.image == spriteBank.ratingPictures[3]) wallShown_ = true;
      const std::string file = kit::PictureFile(drawn.image);
      const std::string name = file.substr(file.find_last_of("/\\") + 1);
      const int frame = kit::FrameCount();
      for (const Move& move : moves_) {
        if (name.rfind(move.picture, 0) != 0) continue;
        seen_[CoverNow()].insert(move.name);
        mirte_trace::MeetRow(std::string("boss moves | ") + move.name + ", " + kCoverNames[CoverNow()]);
        Span& span = spans_[move.name];
        if (frame != span.last) span.length = frame == span.last + 1 ? span.length + 1 : 1;
        span.last = frame;
        span.longest = std::max(span.longest, span.length);
      }
    });
  }
  ~MovesSeen() { kit::WatchDrawnPictures({}); }
  MovesSeen(const MovesSeen&) = delete;
  MovesSeen& operator=(const MovesSeen&) = delete;

  void ExpectEachWithAndWithout(Cover cover) const {
    for (const Move& move : moves_) {
      EXPECT_TRUE(seen_[kNoCover].count(move.name)) << move.name << " never came without the partner's cover";
      EXPECT_TRUE(seen_[cover].count(move.name)) << move.name << " never came under " << kCoverNames[cover];
    }
  }
  // The most frames in a row the move's picture was drawn in.
  int LongestSpan(const std::string& move) const {
    auto span = spans_.find(move);
    return span == spans_.end() ? 0 : span->second.longest;
  }
  bool EvadedShown() const { return evadedShown_; }
  bool WallShown() const { return wallShown_; }

 private:
  struct Span {
    int last = -9, length = 0, longest = 0;
  };
  std::vector<Move> moves_;
  std::set<std::string> seen_[kCovers];
  std::map<std::string, Span> spans_;
  bool evadedShown_ = false, wallShown_ = false;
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
  int partnerKind = kPartnerShanghai;
  // In the bosses' turns A once, six frames before a blow's window closes (a guard that
  // lands), instead of the mashes and the presses now and then.
  bool timedGuards = false;
  std::function<void()> setUp;  // on the records, once the battle's pictures are loaded
  // What the run asks of the moves seen, when it is not each move with the decoy and
  // without.
  std::function<void(const MovesSeen&)> expect;
};

// Her rank-2 party at level 18 with Shanghai (or the run's partner) along, saved where
// the battle is fought; the battle played from its own start, as the story scene calls it.
void PlayBoss(const mirte_test::TempFolder& folder, const BossRun& run) {
  for (const auto& [kind, hp] : run.hp) trace_runs::SetEnemyHp(folder, kind, hp);
  mirte_test::StartHeadless(
      {.dataDir = folder.Path(), .seed = run.seed, .frameLimit = run.frames, .padProvider = BossPad(run.heroine, run.partner, run.timedGuards)});
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, run.stage, run.area, run.story, [&run] {
    PlayerState& p = playerState;
    p.level = 18;
    p.partnerCount = std::max(4, run.partnerKind + 1);
    p.partnerIndex = run.partnerKind;
    for (int kind = 0; kind < p.partnerCount; ++kind) partnerStats[kind].rank = 2;
  }));
  trace_runs::ContinueSavedGame(1);
  PlayerState& p = playerState;
  p.hp = p.maxHp = 99;
  p.spirit = p.maxSpirit = 50;
  MovesSeen seen(run.moves);
  PrepareBattlePictures({});
  if (run.setUp) run.setUp();
  run.battle();
  EXPECT_EQ(battleState.lost, 0) << "she fell before the run ended";
  if (run.expect)
    run.expect(seen);
  else
    seen.ExpectEachWithAndWithout(kDecoyCover);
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
BossRun KaguyaRun() {
  return {.stage = 3,
          .area = 11,
          .story = kStoryErinsPeachGot,
          .battle = RunKaguyaBattle2,
          .hp = {{kEnemyKaguya, 999}},
          .heroine = {kGuard, kHammer, kGuard},
          .moves = {{"the rabbits", "Usagi-A1"},
                    {"the wall of fire", "FireWall"},
                    {"the ceiling", "Kinkakuji"},
                    {"the dragon jewel", "Bullet-Dragon"}},
          .frames = 5000};
}

// The giant Suika low enough in HP for her whole table: the heal, the chains and the
// small Suikas she calls.
BossRun SuikaRun(const mirte_test::TempFolder& folder) {
  // Her party's strikes as the run was written for, whatever the world's tuning gives.
  trace_runs::SetEnemyStrike(folder, kEnemyGiantSuika, 2);
  trace_runs::SetEnemyStrike(folder, kEnemySuika, 3);
  return {.stage = 4,
          .area = 13,
          .story = kStorySuperBootsFound,
          .battle = RunSuikaBattle,
          .hp = {{kEnemyGiantSuika, 70}, {kEnemySuika, 12}},
          .moves = {{"the heal", "Suika-Heal1"}, {"the chains", "Suika-Chain1"}},
          .frames = 5000};
}

// Yugi's punch.
BossRun YugiRun() {
  return {.stage = 4,
          .area = 1,
          .story = kStoryUndergroundEntered,
          .battle = RunYugiBattle,
          .hp = {{kEnemyYugi, 999}},
          .moves = {{"the punch", "YugiE-A1"}},
          .frames = 2000};
}

// A boss's run with Udonge along, her F.U.V on every other panel, from a draw (`seed`)
// that brings each move under F.U.V and without.
BossRun UnderFuv(BossRun run, uint32_t seed) {
  run.partner = {kFuv, kGuard};
  run.partnerKind = kPartnerUdonge;
  run.seed = seed;
  run.expect = [](const MovesSeen& seen) { seen.ExpectEachWithAndWithout(kFuvCover); };
  return run;
}

void PlayKaguya(const mirte_test::TempFolder& folder) {
  BossRun run = KaguyaRun();
  run.seed = 6;  // a draw that brings each spell card with the decoy and without
  run.expect = [](const MovesSeen& seen) {
    seen.ExpectEachWithAndWithout(kDecoyCover);
    // The second rabbit jumps at frame 20 of the first window.
    EXPECT_GE(seen.LongestSpan("the rabbits"), 21) << "no rabbits' window ran to its frame 20";
  };
  PlayBoss(folder, run);
}

// Goliath with HP to spare, so that he comes to his slash again and again before Alice
// comes in.
void PlayGoliathSlash(const mirte_test::TempFolder& folder) {
  PlayBoss(folder, {.stage = 2,
                    .area = 8,
                    .story = kStoryDollChaseWon,
                    .battle = RunAliceBattle,
                    .hp = {{kEnemyGoliath, 999}},
                    .heroine = {kGuard},
                    .moves = {{"the slash", "Goriate-A6"}},
                    .frames = 2000});
}

void PlayKaguyaUnderFuv(const mirte_test::TempFolder& folder) { PlayBoss(folder, UnderFuv(KaguyaRun(), 8)); }

void PlaySuikaUnderFuv(const mirte_test::TempFolder& folder) { PlayBoss(folder, UnderFuv(SuikaRun(folder), 4)); }

// Yugi's punch under F.U.V and without: blows evaded (the white silhouette), guarded and
// taken.
void PlayYugiUnderFuv(const mirte_test::TempFolder& folder) {
  BossRun run = UnderFuv(YugiRun(), 1);
  run.frames = 3000;
  run.expect = [](const MovesSeen& seen) {
    seen.ExpectEachWithAndWithout(kFuvCover);
    EXPECT_TRUE(seen.EvadedShown()) << "no blow was evaded";
  };
  PlayBoss(folder, run);
}

// The black box's crush against a heroine in a pinch wearing badge 3: guarded crushes
// walled off whole (Zeppeki) now and then.
void PlayBlackBoxLastStand(const mirte_test::TempFolder& folder) {
  PlayBoss(folder, {.stage = 2,
                    .area = 6,
                    .story = kStoryShanghaiJoined,
                    .battle = RunBlackBoxBattle,
                    .hp = {{kEnemyBlackBox, 999}},
                    .partner = {kGuard},  // the decoy would take the crushes
                    .moves = {{"the crush", "BlackBox-Open"}},
                    .timedGuards = true,
                    .setUp =
                        [] {
                          playerState.badges = {MakeBadge(3)};
                          playerState.badges[0].equipped = 1;
                          playerState.hp = 29;  // under 30% of 99
                        },
                    .expect = [](const MovesSeen& seen) {
                      EXPECT_TRUE(seen.WallShown()) << "no crush was walled off";
                    }});
}

void PlayYugi(const mirte_test::TempFolder& folder) { PlayBoss(folder, YugiRun()); }

void PlaySuika(const mirte_test::TempFolder& folder) { PlayBoss(folder, SuikaRun(folder)); }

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
  trace_runs::ContinueSavedGame(1);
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
  trace_runs::ContinueSavedGame(1);
  playerState.hp = playerState.maxHp = 99;
  RunFieldBattle(0, 0);
  EXPECT_TRUE(blinded) << "no sparrow blinded her";
}

const mirte_trace::TraceRunList kBossRuns{
    {"battle_dark_area", PlayDarkAreaBattle}, {"battle_blind_heroine", PlayBlindHeroine},
    {"boss_black_box", PlayBlackBox}, {"boss_alice", PlayAlice}, {"boss_kaguya", PlayKaguya},
    {"boss_yugi", PlayYugi},          {"boss_suika", PlaySuika}, {"boss_spirits", PlaySpirits},
    {"boss_yugi_under_fuv", PlayYugiUnderFuv}, {"boss_kaguya_under_fuv", PlayKaguyaUnderFuv},
    {"boss_suika_under_fuv", PlaySuikaUnderFuv}, {"boss_goliath_slash", PlayGoliathSlash}, {"boss_black_box_last_stand", PlayBlackBoxLastStand},
};

}  // namespace
