// The techniques whose action commands the battle runs' generic pad never times, each
// met as a good player meets it, the pad reading the battle's records (and, for Mokou's
// flame, the buttons it shows): Mokou's phoenix feather and the revival it arms, her
// flame's button sequence kept up and the burn it sets; Iku's sleeve steered onto an
// enemy; Yugi's throw at the angle that lands the heroine on an enemy, and her punch
// released with the meter full; Udonge's timed bomb and Shanghai's doll on armour; the
// heroine's boomerang with its meter full, and her C shot on armour and left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_kinds.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "kit/kit_host.h"
#include "techniques/partner_frame.h"
#include "trace/battle_run_support.h"
#include "trace/trace_runs.h"

namespace {

using trace_runs::BattlePlan;
using trace_runs::kGuard;
using trace_runs::kHammer;
using trace_runs::kSecond;
using trace_runs::kShot;
using trace_runs::PlayBattle;

constexpr int kBurn = 10;  // the status effect of Mokou's flame

// A at the first frame of the partner's action: her target chosen, nothing more.
int ChooseTarget(int t) { return t == 1 ? gameConfig.padA : 0; }

int StandingHp() {
  int hp = 0;
  for (const BattleEnemy& e : battleEnemies)
    if (e.alive) hp += e.hp;
  return hp;
}

bool Burning(const BattleEnemy& e) {
  return std::any_of(e.statusEffects.begin(), e.statusEffects.end(),
                     [](StatusEffect s) { return EffectId(s) == kBurn; });
}

// A battle of the partner's commands, one at each of her turns in order, the heroine
// guarding at hers.
BattlePlan PartnerPlan(int partner, std::vector<trace_runs::Command> commands, int frames) {
  BattlePlan plan;
  plan.partner = partner;
  plan.heroine = {kGuard};
  plan.partner_ = std::move(commands);
  plan.frames = frames;
  return plan;
}

// The letters of the flame's buttons as the last frame drew them, left to right (each in
// its circle across the top, y 62, 28 pixels apart; the last is the one to press).
class SequenceLetters {
 public:
  void Watch() {
    kit::WatchDrawnTexts([this](const kit::DrawnText& t) {
      if (!t.shown || t.y != kLetterY || t.text.size() != 1 || t.text[0] < 'A' || t.text[0] > 'D') return;
      if ((t.x - kFirstX) % kStep == 0) drawing_.push_back(t.text[0] - 'A');
    });
  }
  static void Stop() { kit::WatchDrawnTexts({}); }
  // Called once a frame: the letters of the frame just drawn.
  const std::vector<int>& Frame() {
    last_.swap(drawing_);
    drawing_.clear();
    return last_;
  }

 private:
  static constexpr int kLetterY = 62, kFirstX = 54, kStep = 28;
  std::vector<int> drawing_, last_;
};

int ButtonMask(int button) {
  const int masks[4] = {gameConfig.padA, gameConfig.padB, gameConfig.padC, gameConfig.padD};
  return masks[button & 3];
}

// Mokou at her highest rank: the phoenix feather at her first turn (the heroine's guards
// and the gauge filled for its three cards), the heroine at 1 HP falling to the enemies'
// blows and revived; then the flame at every turn, the buttons shown pressed in order
// until six are kept up, then a wrong one. The burning enemies (with HP to spare) burn
// again at each round's start.
void PlayMokouFeatherAndFlame(const mirte_test::TempFolder& folder) {
  auto letters = std::make_shared<SequenceLetters>();
  constexpr size_t kKeptUp = 6;
  size_t pressedWith = 0;  // the letters shown at the last press
  int lastPad = 0;
  bool burnedAtRoundStart = false;
  BattlePlan plan = PartnerPlan(kPartnerMokou, {kShot, kSecond, kSecond, kSecond, kSecond, kSecond}, 2600);
  plan.fillGauge = true;
  plan.deck = {2, 4, 6, 2, 4, 6};  // cards for the gauge to draw
  plan.toughened = true;
  plan.setUp = [letters] {
    playerState.hp = 1;
    letters->Watch();
  };
  plan.partnerAction = [&, letters](int t, int turn) {
    const std::vector<int>& shown = letters->Frame();
    if (t == 0) {
      // Burning now, before her flame of this round: burning at the round's start.
      for (const BattleEnemy& e : battleEnemies) burnedAtRoundStart = burnedAtRoundStart || (e.alive && Burning(e));
      pressedWith = 0;
    }
    if (turn == 0 || t < 2) return lastPad = ChooseTarget(t);
    int pad = 0;
    if (!shown.empty() && lastPad == 0 && shown.size() > pressedWith) {
      pressedWith = shown.size();
      const int button = shown.back();
      pad = ButtonMask(shown.size() <= kKeptUp ? button : button + 1);
    }
    return lastPad = pad;
  };
  PlayBattle(folder, plan);
  SequenceLetters::Stop();
  EXPECT_EQ(battleState.reviveReady, -1) << "the feather's revival did not come";
  EXPECT_EQ(battleState.lost, 0) << "she was not revived";
  EXPECT_TRUE(burnedAtRoundStart) << "no enemy was burning at a round's start";
  trace_runs::ExpectRounds(4);
}

// Iku at her highest rank: her sleeve at each turn (it asks for its target while her
// panel's phase still stands, so the panel's pad gives C and then A; L first, which her
// panel refuses while she acts after the heroine), at the first turn
// steered onto the first enemy standing (Up or Down to its height, then Right), at the
// second left to run out.
void PlayIkuSleeve(const mirte_test::TempFolder& folder) {
  int rise = 0;  // the frames of Up (Down when below zero) that bring the tip to the enemy's height
  int hpBefore = 0;
  bool landed = false;
  BattlePlan plan = PartnerPlan(kPartnerIku, {kShot}, 1800);
  plan.toughened = true;
  plan.partnerPanel = [](int t, int) {
    if (t == 5) return gameConfig.padL;  // refused: she acts after the heroine
    if (t >= 11 && t <= 17) return t % 2 ? gameConfig.padC : 0;
    return t >= 25 && t % 2 ? gameConfig.padA : 0;
  };
  plan.partnerAction = [&](int t, int turn) {
    if (t == 0 && turn % 2 == 1) landed = landed || StandingHp() < hpBefore;
    if (turn % 2 == 1) return 0;
    if (t == 0) {
      hpBefore = StandingHp();
      const BattleEnemy* e = trace_runs::FirstStanding();
      const double tipY = partnerBattle.partnerBattleY + 5;
      rise = e ? static_cast<int>(std::lround((tipY - e->y) / 4)) : 0;
    }
    const int vertical = t < std::abs(rise) ? (rise > 0 ? kPadUp : kPadDown) : 0;
    return kPadRight | vertical;
  };
  PlayBattle(folder, plan);
  EXPECT_TRUE(landed) << "the sleeve never reached an enemy";
  trace_runs::ExpectRounds(3);
}

// The swing frame (from the throw's start, the angle rising by pi / 60 a frame up to
// pi / 2 and falling again) whose angle throws the heroine from where Yugi holds her onto
// a standing enemy; the middle of the first run of such frames, or 0.
int ThrowingFrame() {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<int> hitting;
  for (int n = 2; n < 60; ++n) {
    const double angle = (n <= 30 ? n : 60 - n) * kPi / 60;
    double x = playerState.heroX, y = playerState.heroY;
    double vx = 18.9 * std::cos(angle), vy = -18.9 * std::sin(angle);
    bool hit = false;
    while (!hit && y < 360) {
      x += vx;
      y += vy;
      vy += 0.7;
      for (int slot = 0; slot < kBattleEnemySlots && !hit; ++slot) {
        const BattleEnemy& e = battleEnemies[slot];
        int w = 0, h = 0;
        if (e.alive) ScaledEnemySize(slot, {}, w, h);
        hit = e.alive && std::fabs(x - e.x) < w / 8 + 20 && std::fabs(y - e.y) < h / 8 + 20;
      }
    }
    if (hit && (hitting.empty() || hitting.back() == n - 1)) hitting.push_back(n);
  }
  return hitting.empty() ? 0 : hitting[hitting.size() / 2];
}

// Yugi at her highest rank, on enemies with HP to spare: her throw and her punch in
// turn. The throw's A falls at the angle that lands the heroine on an enemy; the punch's
// A is held from her run up and let go with the meter full (a reading of 104, 2 a
// frame). Each press moves a frame later each time round, so that one of three lands
// whatever the frame of the pad's reading.
void PlayYugiTimed(const mirte_test::TempFolder& folder) {
  int throwAt = 0, meterFrom = -1, hpBefore = 0;
  int hurt = 0;  // the turns whose blow took HP
  BattlePlan plan = PartnerPlan(kPartnerYugi, {kSecond, kHammer}, 2600);
  plan.toughened = true;
  plan.partnerAction = [&](int t, int turn) {
    const int late = (turn / 2) % 3 - 1;
    if (t == 0) {
      if (turn > 0 && StandingHp() < hpBefore) ++hurt;
      hpBefore = StandingHp();
      meterFrom = -1;
    }
    if (t < 2) return ChooseTarget(t);
    if (turn % 2 == 0) {
      if (t == 2) throwAt = ThrowingFrame();
      return throwAt > 0 && t == 1 + throwAt + late ? gameConfig.padA : 0;
    }
    const int target = battleState.target;
    if (meterFrom < 0 && target >= 0 && target < kBattleEnemySlots &&
        partnerBattle.partnerBattleX >= battleEnemies[target].x - 70)
      meterFrom = t;
    return meterFrom < 0 || t < meterFrom + 52 + late ? gameConfig.padA : 0;
  };
  PlayBattle(folder, plan);
  EXPECT_GE(hurt, 3) << "the throws and punches did not land";
}

// Udonge's bomb timed on armoured enemies: its second blast, which the timing earns, is
// stopped too.
void PlayUdongeBombTimedOnArmour(const mirte_test::TempFolder& folder) {
  BattlePlan plan = PartnerPlan(kPartnerUdonge, {kHammer}, 1500);
  plan.armoured = true;
  plan.partnerAction = trace_runs::UdongeBombPress;
  PlayBattle(folder, plan);
  trace_runs::ExpectRounds(3);
  for (const BattleEnemy& e : battleEnemies) {
    if (e.alive) {
      EXPECT_EQ(e.hp, e.maxHp) << "a blast went through the armour";
    }
  }
}

// Shanghai's doll on armoured enemies: her opening strike (the battle begun by the doll
// thrown in the field), then her kamikaze, the doll left to run along the floor into
// the first enemy; neither can hurt it.
void PlayShanghaiDollOnArmour(const mirte_test::TempFolder& folder) {
  BattlePlan plan = PartnerPlan(kPartnerShanghai, {kHammer}, 900);
  plan.firstStrike = kDollStrike;
  plan.armoured = true;
  float farthest = 0;  // the doll's farthest place right
  plan.partnerAction = [&farthest](int t, int) {
    farthest = std::max(farthest, partnerBattle.partnerBattleX);
    return ChooseTarget(t);
  };
  PlayBattle(folder, plan);
  trace_runs::ExpectRounds(2);
  EXPECT_GT(farthest, 0);
  EXPECT_LT(farthest, 600) << "the doll ran past the enemies";
}

// The heroine's hammer boomerang (the upgraded hammer's row, the only one with no badge
// worn; the hammer powered up) with its meter stopped full, 5 a frame from 0: the
// meter starts as she begins to bob, and A read at its 22nd frame stops it at 110, past
// the full 100. Thrown so, it comes round onto the enemies.
void PlayBoomerangFull(const mirte_test::TempFolder& folder) {
  int bobbing = -1;  // the frame her bobbing was first seen
  BattlePlan plan;
  plan.heroine = {trace_runs::Row(kHammer, 1)};
  plan.partner_ = {kGuard};
  plan.toughened = true;
  plan.frames = 1200;
  plan.setUp = [] {
    PlayerState& p = playerState;
    p.badges.clear();
    p.hammerGrade = 1;
    p.hammerPower = 3;
  };
  plan.heroineAction = [&bobbing](int t, int) {
    if (t == 0) bobbing = -1;
    if (bobbing < 0 && playerState.heroY != playerState.homeY) bobbing = t;
    return bobbing >= 0 && t == bobbing + 21 ? gameConfig.padA : 0;
  };
  PlayBattle(folder, plan);
  trace_runs::ExpectRounds(2);
  EXPECT_LT(StandingHp(), 2 * 999) << "the boomerang never hurt an enemy";
}

// The heroine's C shot on armoured enemies (no badge worn, so C is the shot): one shot
// fired low in her first hop, every bullet stopped; the next left with B while she
// hops, and her panel comes up again; and so on in turn.
void PlayCShotOnArmour(const mirte_test::TempFolder& folder) {
  int panels = 0;  // the heroine's panels that came up
  BattlePlan plan;
  plan.heroine = {kShot};
  plan.partner_ = {kGuard};
  plan.armoured = true;
  plan.frames = 1500;
  plan.setUp = [] { playerState.badges.clear(); };
  int shots = 0;  // the C shots begun
  plan.heroineAction = [&panels, &shots](int t, int turn) {
    panels = turn + 1;
    if (t == 0) ++shots;
    if (t == 1) return gameConfig.padA;  // the target
    if (t == 3) return shots % 2 ? gameConfig.padA : gameConfig.padB;  // low in her first hop
    return 0;
  };
  PlayBattle(folder, plan);
  trace_runs::ExpectRounds(3);
  EXPECT_GT(panels, battleState.roundCount) << "her panel never came up again after B";
  for (const BattleEnemy& e : battleEnemies) {
    if (e.alive) {
      EXPECT_EQ(e.hp, e.maxHp) << "a bullet went through the armour";
    }
  }
}

// Card 19, the big mash, at each of the heroine's turns (the gauge filled for its three
// cards), A mashed as the generic pad mashes it, on enemies with HP to spare: the
// mash is rated.
void PlayBigMashCard(const mirte_test::TempFolder& folder) {
  BattlePlan plan;
  plan.heroine = {trace_runs::kCard};
  plan.partner_ = {kGuard};
  plan.deck = {19, 2, 2, 19, 2, 2};
  plan.fillGauge = true;
  plan.toughened = true;
  plan.frames = 1500;
  PlayBattle(folder, plan);
  EXPECT_TRUE(trace_runs::CardsPlayed().count(19)) << "card 19 was not played";
  EXPECT_LT(StandingHp(), 2 * 999) << "the mash did no damage";
}

const mirte_trace::TraceRunList kTechniqueTimingRuns{
    {"battle_mokou_feather_and_flame", PlayMokouFeatherAndFlame},
    {"battle_iku_sleeve_steered", PlayIkuSleeve},
    {"battle_yugi_throw_and_punch_timed", PlayYugiTimed},
    {"battle_udonge_bomb_timed_on_armour", PlayUdongeBombTimedOnArmour},
    {"battle_shanghai_doll_on_armour", PlayShanghaiDollOnArmour},
    {"battle_hammer_boomerang_full", PlayBoomerangFull},
    {"battle_c_shot_on_armour", PlayCShotOnArmour},
    {"battle_big_mash_card", PlayBigMashCard},
};

}  // namespace
