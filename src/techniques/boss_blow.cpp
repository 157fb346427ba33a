/*
 * Holds the shared blow machinery for boss moves: helpers for the acting boss and the other
 * enemies, then BossBlow, which a move drives in order: OpenWindow, ReadWindow each frame,
 * CloseWindow, a damage form, DrawFront and DrawOverlay each display frame, End. The window's last
 * reading becomes guard_, which the damage forms and the drawing consult. shown_ sums the blows of
 * a move, and the star starts only while that sum is still zero.
 */
#include "techniques/boss_blow.h"

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_turn.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

BattleEnemy& ActingBoss() { return battleEnemies[ActingBossSlot()]; }
// The remainder keeps the index inside the slots for any non-negative actingEnemy.
uint8_t ActingBossSlot() { return static_cast<uint8_t>(battleState.actingEnemy % kBattleEnemySlots); }

void DrawOtherEnemies(int except, int alsoExcept) {
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
    if (i != except && i != alsoExcept) DrawEnemy(static_cast<int8_t>(i), 0);
}

// From the start values dx rises -5, -4.5 ... and reaches 0 after ten steps, so the star moves ten
// times, 27.5 left and 38.5 up in all, then stays put.
void MirroredStar::Step() {
  if (dx < 0) {
    ox += dx;
    oy += dy;
  }
  dx += 0.5f;
  dy += 0.7f;
}

void DrawHeroineEvaded() {
  DrawCentred(playerState.heroX, playerState.heroY, 0.25, spriteBank.heroineWhitePicture);
}

// Any positive reading counts as guarded.
int GuardValueOf(int32_t reading) { return reading > 0 ? 2 : 1; }

// Power 10, defence 3: guarded (2) gives 6, unguarded (1) gives 7; the result can be 0 or
// negative.
int DirectBlowDamage(int32_t power, int guard, int defence) { return power + 1 - guard - defence; }

void BossBlow::OpenWindow(int frames) {
  reading_ = 0;
  windowLeft_ = static_cast<int16_t>(frames);
  ReadCounterInput(1, &countered_);
}

bool BossBlow::ReadWindow() {
  // Post-decrement: a 15-frame window shows 15 down to 1, then 0.
  battleState.windUpLeft = windowLeft_ > 0 ? windowLeft_-- : 0;
  // A move built with readUnderDecoy false reads nothing under a decoy, so its window closes with
  // guard 1.
  if (!readUnderDecoy_ && battleState.partnerInFront) {
    reading_ = 0;
    return true;
  }
  reading_ = ReadCounterInput(0, &countered_);
  // A negative reading means a counter ran: the wind-up is cleared and countered_ set, which also
  // stops End's wait.
  if (reading_ < 0) {
    battleState.windUpLeft = 0;
    countered_ = 1;
    return false;
  }
  return true;
}

void BossBlow::CloseWindow(bool announce) {
  battleState.windUpLeft = 0;
  guard_ = static_cast<int16_t>(GuardValueOf(reading_));
  if (guard_ == 2 && announce) {
    mark_ = 1;
    PlaySlot(kSeNice);
  }
}

void BossBlow::DirectDamage(int32_t power) {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  const int raw = DirectBlowDamage(power, guard_, p.heroineDefence);
  int damage = 0;
  // The guard badge's block: in a pinch, with badge 3, guarded, and KitRandom(999) at 500 or more,
  // the blow does nothing and shows mark 4.
  if (IsPinch(p.hp, p.maxHp) && BadgeFlag(3) && guard_ == 2 && KitRandom(999) >= 500) {
    mark_ = 4;
    PlaySlot(kSeZeppeki);
  } else if (raw > 0) {
    damage = raw;
    ChargeCardGauge();
    PlaySlot(kSeHit);
  }
  // The shield takes the whole damage while up and drops at 0 or below; nothing carries over to
  // hp.
  if (b.shieldUp) {
    b.shieldHp = static_cast<int8_t>(b.shieldHp - damage);
    if (b.shieldHp <= 0) b.shieldUp = 0;
  } else {
    p.hp -= damage;
  }
  hurt_ = damage > 0 && guard_ != 2;
  shown_ += damage;
  if (shown_ == 0) star_.Start();
}

void BossBlow::FullDamage(int32_t power, bool plainUnderDecoy) {
  const PlayerState& p = playerState;
  float damage = plainUnderDecoy && battleState.partnerInFront
                     ? static_cast<float>(power)
                     : static_cast<float>(DirectBlowDamage(power, guard_, p.heroineDefence));
  uint8_t evadedShown = 0;
  DamageHeroine(&damage, &evaded_, &mark_, 0, static_cast<int16_t>(reading_), &evadedShown, &guard_);
  hurt_ = damage > 0 && guard_ != 2;
  shown_ += static_cast<int>(damage);
  if (shown_ == 0) star_.Start();
}

void BossBlow::UnguardedDamage(float damage) {
  uint8_t evadedShown = 0;
  guard_ = 1;
  DamageHeroine(&damage, &evaded_, &mark_, 0, 0, &evadedShown, &guard_);
  hurt_ = damage > 0;
  shown_ += static_cast<int>(damage);
  if (shown_ == 0) star_.Start();
}

void BossBlow::DrawFront(int frame) const {
  const bool decoy = battleState.partnerInFront != 0;
  if (evaded_)
    DrawHeroineEvaded();
  else if (hurt_ && !decoy)
    DrawHeroine(frame == 0 ? 6 : 1);
  else
    DrawHeroine(guard_ == 2 ? 4 : 0);
  DrawPartner(hurt_ && decoy ? (frame == 0 ? 6 : 1) : 0);
}

void BossBlow::DrawOverlay() {
  const PlayerState& p = playerState;
  if (shown_ > 0) {
    ShowFrontDamage(static_cast<int16_t>(shown_));
  } else if (star_.running) {
    DrawNoDamageStar(static_cast<int>(p.heroX - 20 + star_.ox), static_cast<int>(p.heroY - 20 + star_.oy), -1);
    star_.Step();
    if (!starSounded_) PlaySlot(kSeNoDamage);
    starSounded_ = true;
  }
  if (guard_ == 2 || mark_ == 4) DrawHeroineMark(static_cast<int8_t>(mark_));
}

void BossBlow::End(uint8_t slot, bool putBackX, bool wait) const {
  PlayerState& p = playerState;
  // The 250 ms wait happens only after shown damage and no counter.
  if (wait && !countered_ && shown_ > 0) KitWait(250);
  if (slot < kBattleEnemySlots) {
    BattleEnemy& e = battleEnemies[slot];
    if (putBackX) e.x = e.homeX;
    e.y = e.homeY;
  }
  p.heroX = p.homeX;
  p.heroY = p.homeY;
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) battleEnemies[i].pose = 0;
}
