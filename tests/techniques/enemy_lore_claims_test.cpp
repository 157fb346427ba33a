// What Iku tells the player about each enemy kind holds for the enemy list the game
// reads: one row per claim of a lore line, checked against the statistics of the
// generated ".\Data\EnemyList.txt" (and the shot release frames of the kind) with the
// battle's own rules: the first target of the hammer and the drill, the hammer's and
// the shots' damage against a defence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "battle/enemy_list.h"
#include "battle/first_target.h"
#include "support/headless_fixture.h"
#include "techniques/enemy_lore.h"
#include "techniques/hammer_techniques.h"
#include "techniques/shots_combo.h"

namespace {

// A new heroine and her first partners: a hammer of 1, shots of 0.5 a hit (1.0 with the
// power badge), no attack bonus; Iku's drill of power 1, Shanghai's kamikaze of power 3.
constexpr int kHammerPower = 1;
constexpr double kShotPower = 0.5, kShotPowerWithBadge = 1.0;
constexpr int kDrillPower = 1, kKamikazePower = 3;
constexpr int kFullMeter = 100;
constexpr int kPlainHammer = 0;
constexpr int kGrazeFrames = 30;  // a graze without the fan card
constexpr int kFanBullets = 10;   // the heroine's C shot
constexpr int kBHitsOfTheHeroine = 6;

// The enemy kinds of each stage's field parties.
const std::vector<int> kStageTwo = {2, 3, 6, 7, 8, 9, 10};
const std::vector<int> kStageThree = {3, 8, 9, 16, 17, 18, 19, 20};
const std::vector<int> kStageFour = {25, 27, 28, 29, 30, 31, 32};
const std::vector<int> kSuikas = {28, 29, 30, 31, 32, 33};
constexpr int kKedama = 0;

class LoreClaims : public mirte_test::HeadlessTest {};

using Stats = EnemyStats;

struct Facts {
  const EnemyList& list;
  Stats Of(int kind) const { return list.Row(kind); }
  double Most(const std::vector<int>& kinds, int self, const std::function<double(const Stats&)>& f) const {
    double most = 0;
    for (int k : kinds)
      if (k != self) most = std::max(most, f(Of(k)));
    return most;
  }
};

bool HasShot(const Stats& e) { return e.bPower > 0 || e.cPower > 0; }
double BTotal(const Stats& e) { return e.bPower * e.bHits; }
double CTotal(const Stats& e) { return e.cPower * e.cHits; }
double Strike(const Stats& e) { return e.strikePower; }
double ShotTotal(const Stats& e) { return std::max(BTotal(e), CTotal(e)); }

// A strike guarded by a heroine without defence: strike - 0 - 2 + 1.
int GuardedStrike(const Stats& e) { return e.strikePower - 1; }

// The frame of a shot's loop at which its last bullet leaves: the first leaves with the
// start step, the n-th at entry n - 1 of the kind's release frames.
int LastRelease(int kind, bool cShot, int hits) {
  if (hits <= 1) return 0;
  const std::vector<int16_t> frames = BulletSpawnFrames(kind, cShot, 1);
  if (hits - 2 >= static_cast<int>(frames.size())) return 1 << 20;
  return frames[hits - 2];
}

// Every shot the kind has: its last bullet leaves before a graze started on the first
// has ended (or, with `after`, only once it has).
bool ShotsWithinAGraze(int kind, const Stats& e, bool after) {
  bool all = true;
  if (e.bPower > 0) {
    const int last = LastRelease(kind, false, e.bHits);
    all = all && (after ? last >= kGrazeFrames : last < kGrazeFrames);
  }
  if (e.cPower > 0) {
    const int last = LastRelease(kind, true, e.cHits);
    all = all && (after ? last >= kGrazeFrames : last < kGrazeFrames);
  }
  return all;
}

// A ground attack finds no target in a battle of this kind alone.
bool OutOfTheHammersReach(const Stats& e) {
  battleState.enemyCount = 1;
  BattleEnemy& slot = battleEnemies[0];
  ApplyEnemyStats(slot, e);
  slot.alive = 1;
  slot.removed = 0;
  const int target = FindFirstTarget();
  return target < 0 || target >= battleState.enemyCount;
}

double NiceHammer(const Stats& e) { return HammerBlowDamage(kPlainHammer, kFullMeter, 0, kHammerPower, e.defence, false); }

// The most a new heroine's hammer, B and C combo deals: a full blow, six B hits at three
// quarters and all ten C bullets at half, the gathered damage taken whole.
int BestCombo(const Stats& e) {
  const double total = NiceHammer(e) + kBHitsOfTheHeroine * ShotHitDamage(1, 0, kShotPower, e.defence) +
                       kFanBullets * ShotHitDamage(2, 0, kShotPower, e.defence);
  return static_cast<int>(std::trunc(total));
}

struct Claim {
  int kind;
  const char* words;  // a part of one of the kind's lore lines
  const char* stat;   // what it speaks of, in the list's terms
  std::function<bool(const Stats&, const Facts&)> holds;
};

const std::vector<Claim>& Claims() {
  static const std::vector<Claim> kClaims = {
      {0, "Ｃ射撃の３連弾", "C hits 3", [](const Stats& e, const Facts&) { return e.cPower > 0 && e.cHits == 3; }},
      {0, "意外と痛い", "the C shot's total above the strike",
       [](const Stats& e, const Facts&) { return CTotal(e) > e.strikePower; }},
      {0, "しっかり防御して", "a guarded strike deals nothing",
       [](const Stats& e, const Facts&) { return GuardedStrike(e) <= 0; }},
      {0, "グレイズで弾をかわせば", "every bullet leaves within one graze",
       [](const Stats& e, const Facts&) { return ShotsWithinAGraze(0, e, false); }},

      {1, "空を飛んでいるので、ハンマーや私のドリルは届きません", "altitude high: no ground target",
       [](const Stats& e, const Facts&) { return e.altitude == 2 && OutOfTheHammersReach(e); }},
      {1, "打撃はしてきません", "strike 0", [](const Stats& e, const Facts&) { return e.strikePower == 0; }},
      {1, "弾をグレイズしつつ", "a shot", [](const Stats& e, const Facts&) { return HasShot(e); }},
      {1, "射撃でじわじわ削りましょう", "a new heroine's shot gets past its defence",
       [](const Stats& e, const Facts&) { return ShotHitDamage(0, 0, kShotPower, e.defence) > 0; }},

      {2, "防御力があるので", "defence above 0", [](const Stats& e, const Facts&) { return e.defence > 0; }},
      {2, "射撃やドリルはほとんど効きません", "defence stops the shots (with the power badge too) and the drill",
       [](const Stats& e, const Facts&) {
         return ShotHitDamage(0, 0, kShotPowerWithBadge, e.defence) == 0 && kDrillPower - e.defence <= 0;
       }},
      {2, "ハンマーを使い続けるのが", "a full hammer blow gets past its defence",
       [](const Stats& e, const Facts&) { return NiceHammer(e) > 0; }},

      {3, "射撃しかしてきません", "strike 0 and a shot",
       [](const Stats& e, const Facts&) { return e.strikePower == 0 && HasShot(e); }},
      {3, "標準のグレイズ時間では短すぎる", "each shot's last bullet leaves after a graze has ended",
       [](const Stats& e, const Facts&) { return ShotsWithinAGraze(3, e, true); }},

      {4, "ＨＰも攻撃力も高い", "HP and strike above the small fry's (the kedama)",
       [](const Stats& e, const Facts& f) {
         return e.maxHp > f.Of(kKedama).maxHp && e.strikePower > f.Of(kKedama).strikePower;
       }},
      {4, "防御力はありません", "defence 0", [](const Stats& e, const Facts&) { return e.defence == 0; }},

      {6, "一発だけ撃ってきます", "one bullet in each shot it has",
       [](const Stats& e, const Facts&) {
         return HasShot(e) && (e.bPower == 0 || e.bHits == 1) && (e.cPower == 0 || e.cHits == 1);
       }},

      {7, "Ｂ射撃は遅いので", "a B shot", [](const Stats& e, const Facts&) { return e.bPower > 0; }},
      {7, "ハンマー、Ｂ、Ｃの連続攻撃で", "HP within a new heroine's best combo",
       [](const Stats& e, const Facts&) { return e.maxHp <= BestCombo(e); }},

      {8, "防御力があって", "defence above 0", [](const Stats& e, const Facts&) { return e.defence > 0; }},
      {8, "攻撃力も高めです", "strike at least every other strike of its stage",
       [](const Stats& e, const Facts& f) { return e.strikePower >= f.Most(kStageTwo, 8, Strike); }},
      {8, "しゃんはいのカミカゼで", "the full hammer and the kamikaze get past its defence",
       [](const Stats& e, const Facts&) { return NiceHammer(e) > 0 && kKamikazePower - e.defence > 0; }},

      {9, "射撃がとても強力", "each shot deals twice its strike or more",
       [](const Stats& e, const Facts&) {
         return e.bPower > 0 && e.cPower > 0 && BTotal(e) >= 2 * e.strikePower && CTotal(e) >= 2 * e.strikePower;
       }},
      {9, "打撃をしてきたら", "a strike", [](const Stats& e, const Facts&) { return e.strikePower > 0; }},

      {10, "突っ込んで爆発し", "a strike", [](const Stats& e, const Facts&) { return e.strikePower > 0; }},
      {11, "押しつぶしてきたり", "a strike", [](const Stats& e, const Facts&) { return e.strikePower > 0; }},
      {12, "ノーダメージで勝てますよ", "a guarded strike deals nothing and a graze covers every bullet",
       [](const Stats& e, const Facts&) { return GuardedStrike(e) <= 0 && ShotsWithinAGraze(12, e, false); }},

      {13, "剣での打撃しかしてきません", "a strike, no shots",
       [](const Stats& e, const Facts&) { return e.strikePower > 0 && !HasShot(e); }},
      {13, "ＨＰは多めです", "HP above the other dolls of the chase",
       [](const Stats& e, const Facts& f) { return e.maxHp > f.Most({10, 12}, 13, [](const Stats& s) { return s.maxHp; }); }},

      {16, "打撃を受けると暗闇状態", "a strike", [](const Stats& e, const Facts&) { return e.strikePower > 0; }},

      {17, "Ｂ射撃とＣ射撃で軌道が違います", "B and C shots, two bullets or more each",
       [](const Stats& e, const Facts&) { return e.bPower > 0 && e.cPower > 0 && e.bHits >= 2 && e.cHits >= 2; }},

      {18, "攻撃力が高めです", "strike at least every other strike of its stage",
       [](const Stats& e, const Facts& f) { return e.strikePower >= f.Most(kStageThree, 18, Strike); }},
      {18, "打撃を受けるとお金を盗まれます", "a strike", [](const Stats& e, const Facts&) { return e.strikePower > 0; }},

      {19, "力をためてから強力な射撃", "a B shot to charge with, a C shot above every shot of the stage's others",
       [](const Stats& e, const Facts& f) {
         return e.bPower > 0 && CTotal(e) > f.Most({3, 8, 9, 16, 17, 18}, 19, ShotTotal);
       }},
      {20, "力をためてから強力な射撃", "a B shot to charge with, a C shot above every shot of the stage's others",
       [](const Stats& e, const Facts& f) {
         return e.bPower > 0 && CTotal(e) > f.Most({3, 8, 9, 16, 17, 18}, 20, ShotTotal);
       }},
      {20, "とても打たれ強い", "HP above, defence at least, every other of its stage",
       [](const Stats& e, const Facts& f) {
         return e.maxHp > f.Most(kStageThree, 20, [](const Stats& s) { return s.maxHp; }) &&
                e.defence >= f.Most(kStageThree, 20, [](const Stats& s) { return s.defence; });
       }},

      {21, "射撃も打撃も両方", "a strike and a shot",
       [](const Stats& e, const Facts&) { return e.strikePower > 0 && HasShot(e); }},

      {22, "ＨＰは高い", "HP above the kedama's and the spirit's it comes with",
       [](const Stats& e, const Facts& f) { return e.maxHp > f.Of(kKedama).maxHp && e.maxHp > f.Of(23).maxHp; }},
      {22, "攻撃は弱いです", "every hit of every attack deals at most 1",
       [](const Stats& e, const Facts&) { return e.strikePower <= 1 && e.bPower <= 1 && e.cPower <= 1; }},

      {24, "パンチしかしてきません", "a strike, no shots",
       [](const Stats& e, const Facts&) { return e.strikePower > 0 && !HasShot(e); }},
      {24, "そのパンチは全力です", "strike at least every other kind's",
       [](const Stats& e, const Facts& f) {
         std::vector<int> all;
         for (int k = 0; k < kLoreKinds; ++k) all.push_back(k);
         return e.strikePower >= f.Most(all, 24, Strike);
       }},

      {25, "ランダムに高さを変えます", "in the air", [](const Stats& e, const Facts&) { return e.altitude >= 1; }},
      {25, "グレイズのタイミング", "a shot", [](const Stats& e, const Facts&) { return HasShot(e); }},
      {26, "防御力を持っています", "defence above 0", [](const Stats& e, const Facts&) { return e.defence > 0; }},
      {27, "真空の刃を撃ってきます", "a C shot", [](const Stats& e, const Facts&) { return e.cPower > 0; }},
      {27, "強力なうえに", "its C shot above every other shot of its stage",
       [](const Stats& e, const Facts& f) { return CTotal(e) > f.Most(kStageFour, 27, ShotTotal); }},

      {28, "一撃一撃が重いです", "strike at least every strike of its stage's others",
       [](const Stats& e, const Facts& f) { return e.strikePower > 0 && e.strikePower >= f.Most({25, 27}, 28, Strike); }},
      {29, "一撃一撃が重いです", "strike at least every strike of its stage's others",
       [](const Stats& e, const Facts& f) { return e.strikePower > 0 && e.strikePower >= f.Most({25, 27}, 29, Strike); }},
      {30, "一撃一撃が重いです", "strike at least every strike of its stage's others",
       [](const Stats& e, const Facts& f) { return e.strikePower > 0 && e.strikePower >= f.Most({25, 27}, 30, Strike); }},
      {31, "一撃一撃が重いです", "strike at least every strike of its stage's others",
       [](const Stats& e, const Facts& f) { return e.strikePower > 0 && e.strikePower >= f.Most({25, 27}, 31, Strike); }},
      {32, "打撃しかしてきません", "a strike, no shots",
       [](const Stats& e, const Facts&) { return e.strikePower > 0 && !HasShot(e); }},
      {32, "攻撃力がとても高い", "strike above every other Suika's",
       [](const Stats& e, const Facts& f) { return e.strikePower > f.Most(kSuikas, 32, Strike); }},
  };
  return kClaims;
}

// Whether one of the kind's lore lines holds the words.
bool LoreSays(int kind, const std::string& words) {
  for (int page = 0; page < LorePages(kind); ++page)
    for (int line = 0; line < 3; ++line)
      if (std::string(LoreLine(kind, page, line)).find(words) != std::string::npos) return true;
  return false;
}

TEST_F(LoreClaims, EveryClaimOfIkusLoreHoldsForTheEnemyList) {
  const EnemyList list;
  const Facts facts{list};
  for (const Claim& c : Claims()) {
    ASSERT_TRUE(LoreSays(c.kind, c.words)) << "kind " << c.kind << " no longer says " << c.words;
    const Stats e = list.Row(c.kind);
    ASSERT_GT(e.maxHp, 0) << "kind " << c.kind << " has no row";
    EXPECT_TRUE(c.holds(e, facts)) << "kind " << c.kind << " 「" << e.name << "」: \"" << c.words << "\" needs " << c.stat;
  }
}

// The name the first line gives in 「」 is the name the battle shows.
TEST_F(LoreClaims, TheNameIkuGivesIsTheNameTheBattleShows) {
  const EnemyList list;
  for (int kind = 0; kind < kLoreKinds; ++kind) {
    std::string line = LoreLine(kind, 0, 0);
    if (line.empty()) continue;  // the kind without lore
    const std::string open = "「", close = "」", pad = "　";
    // Its padding after the name, a pause in the reveal, is no part of it.
    while (line.size() >= pad.size() && line.compare(line.size() - pad.size(), pad.size(), pad) == 0)
      line.resize(line.size() - pad.size());
    ASSERT_EQ(line.rfind(open, 0), 0u) << "kind " << kind;
    ASSERT_GE(line.size(), open.size() + close.size());
    ASSERT_EQ(line.substr(line.size() - close.size()), close) << "kind " << kind;
    const std::string named = line.substr(open.size(), line.size() - open.size() - close.size());
    EXPECT_EQ(std::string(list.Row(kind).name), named) << "kind " << kind;
  }
}

}  // namespace
