// The battle set-up, in the order the game runs it.
#include "battle/battle_setup.h"

#include <algorithm>

#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_list.h"
#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/sprite_bank.h"
#include "core/stage_files.h"
#include "kit/kit.h"

namespace {

// The heroine's starting and home place. PlacePartner puts the partner 80 pixels left of it.
constexpr int kHomeX = 140;
constexpr int kHomeY = 314;

// One technique menu row: the technique id stored in the menu (and counted by CountRows), its
// name, and its two description lines.
struct RowText {
  uint8_t id;
  const char* name;
  const char* line1;
  const char* line2;
};

const RowText kHammerGatsun{1, "ガツーンハンマー", "敵1体をガツン！とハンマーで殴る", "ハンマーのダメージ+2。消費霊力は1.5"};
const RowText kJumpGatsun{1, "ガツーンジャンプ", "敵1体をガツン！と踏みつける", "ジャンプのダメージ+2。消費霊力は1.5"};
const RowText kHammerDokan{2, "ドカーンハンマー", "敵1体をドカン！とハンマーで殴る", "ハンマーのダメージ+5。消費霊力は3"};
const RowText kJumpDokan{2, "ドカーンジャンプ", "敵1体をドカン！と踏みつける", "ジャンプのダメージ+5。消費霊力は3"};
const RowText kHammerPierce{3, "ツラヌキハンマー", "敵1体を防御力を無視して殴る", "消費霊力は2"};
const RowText kJumpPierce{3, "ツラヌキジャンプ", "敵1体を防御力を無視して踏みつける", "消費霊力は2"};
const RowText kHammerPierceGatsun{5, "ツラヌキガツーンハンマー", "敵1体を防御力を無視して殴る", "ハンマーのダメージ+2。消費霊力は3"};
const RowText kJumpPierceGatsun{5, "ツラヌキガツーンジャンプ", "敵1体を防御力を無視して踏みつける", "ジャンプのダメージ+2。消費霊力は2"};
const RowText kHammerCharge{7, "ハンマーチャージ", "ハンマーの攻撃力が１度だけ２倍になる", "重複不可能。消費霊力は１"};
const RowText kJumpRepeat{6, "レンゾクジャンプ", "アクションコマンドに成功する限り", "連続で敵を踏み続ける。消費霊力は2"};
const RowText kHammerBoomerang{4, "ハンマーブーメラン", "ハンマーをブーメランのように投げつける", "対象は地上と低空の敵全体。コンボ不可"};

// A full menu silently keeps its first kTechniqueRows rows.
void Append(TechniqueMenu& menu, const RowText& text) {
  if (menu.count >= kTechniqueRows) return;
  TechniqueRow& row = menu.rows[menu.count++];
  row.techniqueId = text.id;
  row.name = text.name;
  row.line1 = text.line1;
  row.line2 = text.line2;
}

void ClearMenu(TechniqueMenu& menu) { menu = TechniqueMenu{}; }

int CountRows(const TechniqueMenu& menu, int techniqueId) {
  int n = 0;
  for (int i = 0; i < menu.count; ++i) n += menu.rows[i].techniqueId == techniqueId;
  return n;
}

void ResetHeroine() {
  PlayerState& p = playerState;
  p.heroX = kHomeX;
  p.heroY = kHomeY;
  p.heroVx = 8;
  p.heroVy = 0;
  p.homeX = kHomeX;
  p.homeY = kHomeY;
  p.heroineDefence = 0;
  p.attackBonus = 0;
  p.defenceBonus = 0;
  p.grazeFrames = 30;
  p.heroinePose = 0;
  p.comboCount = 0;
  p.guardStance = 0;
  p.guardCommandUsed = 0;  // a guard of the last battle's last round ended with it
  p.hammerCharged = 0;
  p.spiritRegen = 1.0;
  p.cardGauge = 0;
  p.statusEffects.clear();
  battleState.spiritRegenStacks = 0;
  battleState.ironWallLevel = 0;
}

void ResetBattleState() {
  BattleState& b = battleState;
  StartBattleCounters();
  b.shotImmune = 0;
  b.evasion = 0;
  b.partnerInFront = 0;
  b.blind = 0;
  b.reviveReady = 0;
  b.commandMode = 0;
  partnerBattle.chargeBonus = 0;  // Yugi's stored punch lasts one battle
}

void ReadEnemies() {
  EnemyList list;
  for (int i = 0; i < battleState.enemyCount; ++i) {
    BattleEnemy& e = battleEnemies[i];
    // Stats come from the enemy list row of the slot's kind. baseDefence below copies the defence
    // only after this sets it.
    ApplyEnemyStats(e, list.Row(e.kind));
    e.alive = 1;
    e.removed = 0;
    battleState.actionDamage[i] = 0;
    e.pose = 0;
    e.statusEffects.clear();
    e.baseDefence = e.defence;
    e.charged = 0;
    e.noReward = 0;
    // The B and C bullet spawn frames depend on the kind and the current difficulty.
    e.bSpawnFrames = BulletSpawnFrames(e.kind, false, difficulty);
    e.cSpawnFrames = BulletSpawnFrames(e.kind, true, difficulty);
  }
}

}  // namespace

void StartBattleCounters() {
  BattleState& b = battleState;
  b.target = 0;
  b.defeatedCount = 0;
  b.partnerFirst = 0;
  b.skipEnemyPhase = 0;
  // Rounds are counted from 1.
  b.roundCount = 1;
  b.fled = 0;
  b.battlePhase = 0;
  b.shieldUp = 0;
  b.shieldHp = 0;
  b.lost = 0;
}

void LoadEnemyParty(int8_t partyRow) {
  int kinds[kPartyPlaces];
  // The party row's kinds fill the first slots. SetUpBattle then clamps the count and clears the
  // rest.
  int count = ReadEnemyParty(fieldState.stage, fieldState.area, partyRow, kinds);
  for (int i = 0; i < count; ++i) battleEnemies[i].kind = static_cast<int16_t>(kinds[i]);
  battleState.enemyCount = count;
  SetUpBattle();
}

void ApplyEquippedBadges() {
  PlayerState& p = playerState;
  // Menus and badge flags are rebuilt from nothing on every battle, so unequipped badges leave no
  // trace.
  ClearMenu(p.hammerTechniques);
  ClearMenu(p.jumpTechniques);
  std::fill(std::begin(battleState.badgeFlags), std::end(battleState.badgeFlags), 0);
  // The jump menu belongs to the Jump badge: a battle without it has the B shot again.
  p.jumpMenuUnlocked = 0;
  for (const Badge& badge : p.badges) {
    if (!badge.equipped) continue;
    switch (badge.id) {
      case 1:
        Append(p.hammerTechniques, kHammerGatsun);
        Append(p.jumpTechniques, kJumpGatsun);
        break;
      case 2:
        Append(p.hammerTechniques, kHammerDokan);
        Append(p.jumpTechniques, kJumpDokan);
        break;
      case 13: {
        Append(p.hammerTechniques, kHammerPierce);
        Append(p.jumpTechniques, kJumpPierce);
        // One pierce-Gatsun row is added per Gatsun row already in the menu, so badge order
        // matters. Badges [1, 13] give Gatsun, Pierce and Pierce-Gatsun; [13, 1] give Pierce and
        // then Gatsun only.
        int gatsunRows = CountRows(p.hammerTechniques, 1);
        for (int i = 0; i < gatsunRows; ++i) {
          Append(p.hammerTechniques, kHammerPierceGatsun);
          Append(p.jumpTechniques, kJumpPierceGatsun);
        }
        break;
      }
      case 27: Append(p.hammerTechniques, kHammerCharge); break;
      case 30: Append(p.jumpTechniques, kJumpRepeat); break;
      case 28: p.heroineDefence += 1; break;
      case 29: p.jumpMenuUnlocked = 1; break;
      // Each equipped copy of badge 14 adds one to its flag.
      case 14: SetBadgeFlag(14, BadgeFlag(14) + 1); break;
      default:
        // Any other badge with a flag index just sets its flag to 1.
        if (BadgeFlagIndex(badge.id) >= 0) SetBadgeFlag(badge.id, 1);
        break;
    }
  }
  if (p.hammerGrade > 0) Append(p.hammerTechniques, kHammerBoomerang);
}

// Card badges 17 to 22 map in order to cards 10, 11, 14, 13, 15 and 16 (badge 19 gives card 14).
// Any other id gives 0.
int CardOfCardBadge(int badgeId) {
  static const int kCards[6] = {10, 11, 14, 13, 15, 16};
  return badgeId >= 17 && badgeId <= 22 ? kCards[badgeId - 17] : 0;
}

void PrepareCards() {
  PlayerState& p = playerState;
  p.drawPile.clear();
  // An out-of-range deck index leaves the draw pile empty.
  if (p.currentDeck >= 0 && p.currentDeck < kDeckCount)
    for (int8_t card : p.decks[p.currentDeck]) p.drawPile.push_back(static_cast<uint8_t>(card));
  const int n = static_cast<int>(p.drawPile.size());
  // n rounds, each swapping two places picked by KitRandom(n - 1). An empty pile skips this.
  for (int i = 0; i < n; ++i) {
    int a = KitRandom(n - 1);
    int b = KitRandom(n - 1);
    std::swap(p.drawPile[a], p.drawPile[b]);
  }

  auto inPile = [&](int card) {
    return std::find(p.drawPile.begin(), p.drawPile.end(), card) != p.drawPile.end();
  };
  auto setCardBadges = [] {
    int set = 0;
    for (int id = 17; id <= 22; ++id) set += BadgeFlag(id) != 0;
    return set;
  };
  // A card badge whose card is not in the pile is switched off.
  for (int id = 17; id <= 22; ++id)
    if (BadgeFlag(id) && !inPile(CardOfCardBadge(id))) SetBadgeFlag(id, 0);
  while (setCardBadges() >= 2) SetBadgeFlag(17 + KitRandom(5), 0);

  // The one card badge still set moves its card to the front of the pile and charges the gauge 4
  // times. break stops the loop after it.
  for (int id = 17; id <= 22; ++id) {
    if (!BadgeFlag(id)) continue;
    auto card = std::find(p.drawPile.begin(), p.drawPile.end(), CardOfCardBadge(id));
    if (card != p.drawPile.end()) std::iter_swap(card, p.drawPile.begin());
    for (int i = 0; i < 4; ++i) ChargeCardGauge();
    break;
  }
  // Badge 12 adds 4 more charges.
  if (BadgeFlag(12))
    for (int i = 0; i < 4; ++i) ChargeCardGauge();
}

void PlacePartner() {
  const PlayerState& p = playerState;
  partnerBattle.partnerBattleX = static_cast<float>(p.heroX - 80);
  int height = 0;
  int index = p.partnerIndex;
  // The height comes from the first picture of the partner's first list. With no picture it stays
  // 0.
  if (index >= 0 && index < kPartnerListKinds && !spriteBank.partnerLists[index][0].empty()) {
    int width = 0;
    KitGetImageSize(spriteBank.partnerLists[index][0][0], &width, &height);
  }
  // A picture 240 pixels tall gives y 360 - 30 = 330. Partners 0, 1 and 3 are raised 40 more, to
  // 290.
  float y = static_cast<float>(360 - height / 8);
  if (index == 0 || index == 1 || index == 3) y -= 40;
  partnerBattle.partnerBattleY = y;
  partnerBattle.partnerGuardCount = 0;
  // The home place is the starting place truncated to int16.
  partnerBattle.partnerHomeX = static_cast<int16_t>(partnerBattle.partnerBattleX);
  partnerBattle.partnerHomeY = static_cast<int16_t>(partnerBattle.partnerBattleY);
}

void PlacementSize(int slot, int& width, int& height) {
  GetEnemyPictureSize(slot, &width, &height);
  const int kind = battleEnemies[slot].kind;
  // Some kinds are placed by a scaled size: doubled, halved in width, or four times as large.
  if (kind == kEnemyBigDoll || kind == kEnemyGoliath) {
    width *= 2;
    height *= 2;
  } else if (IsSmallSuika(kind)) {
    width /= 2;
  } else if (kind == kEnemyGiantSuika) {
    width *= 4;
    height *= 4;
  }
}

void PlaceEnemies() {
  int nextX = 0, nextWidth = 0;
  for (int i = battleState.enemyCount - 1; i >= 0; --i) {
    BattleEnemy& e = battleEnemies[i];
    int width = 0, height = 0;
    PlacementSize(i, width, height);
    // Placed from the last slot leftwards: the last slot's x is 540, and each earlier one sits
    // width/8 + 20 + nextWidth/8 left of the next. Two 320-wide enemies give 40 + 20 + 40 = 100,
    // so x 440.
    int x = i == battleState.enemyCount - 1 ? 540 : nextX - (width / 8 + 20 + nextWidth / 8);
    int y = 360 - height / 8;
    // Altitude 2 is raised 100 pixels and altitude 1 is raised 20.
    if (e.altitude == 2) y -= 100;
    if (e.altitude == 1) y -= 20;
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    nextX = x;
    nextWidth = width;
  }
  // Home places are recorded only after every slot has its final x and y.
  for (int i = 0; i < battleState.enemyCount; ++i) {
    battleEnemies[i].homeX = battleEnemies[i].x;
    battleEnemies[i].homeY = battleEnemies[i].y;
  }
}

void SetUpBattle() {
  battleState.enemyCount = std::clamp(battleState.enemyCount, 0, kBattleEnemySlots);
  // Unused slots are emptied and marked removed.
  for (int i = battleState.enemyCount; i < kBattleEnemySlots; ++i) {
    battleEnemies[i] = BattleEnemy{};
    battleEnemies[i].removed = 1;
  }
  // The order matters. ResetHeroine sets heroX before PlacePartner reads it. The badges are
  // applied before PrepareCards reads their flags and before LoadBattleGraphics names row B.
  // ReadEnemies fills the slots before PlaceEnemies sizes and places them.
  ResetHeroine();
  ApplyEquippedBadges();
  PrepareCards();
  PlacePartner();
  ResetBattleState();
  ReadEnemies();
  LoadBattleGraphics();
  PlaceEnemies();
}
