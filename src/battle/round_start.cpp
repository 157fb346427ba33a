/*
 * Moves the battle from one round to the next. StartRound resets the one-round flags, takes back
 * the guard and restores spirit. It then counts down the heroine's effects, burns enemies through
 * TickEnemyBurns and counts down each enemy slot's effects, in that order, so a burn with one turn
 * left still burns before it is removed. Effects are packed StatusEffect values, read through
 * EffectId and EffectTurns and written back with MakeEffect.
 */
#include "battle/round_start.h"

#include <algorithm>

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_loop.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_defeats.h"
#include "battle/enemy_turn.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

namespace {

// enemyCount clamped to the slot array, with a negative count giving 0.
int SlotCount() { return std::clamp(static_cast<int>(battleState.enemyCount), 0, kBattleEnemySlots); }

bool Burning(const BattleEnemy& e) {
  // Id 10 marks a burn.
  return std::any_of(e.statusEffects.begin(), e.statusEffects.end(),
                     [](StatusEffect s) { return EffectId(s) == 10; });
}

void DrawBurnScene() {
  DrawBattleScene();
  DrawHeroine(playerState.heroinePose);
  DrawEnemies();
  DrawPartner(0);
}

void DrawFire(const BattleEnemy& e, int index) {
  KitDrawImageRotated(static_cast<int>(e.x), static_cast<int>(e.y), 1.0, 0.0, battleScene.firePictures[index], 1, 0);
}

}  // namespace

void UndoHeroineEffect(int id) {
  PlayerState& p = playerState;
  switch (id) {
    // Each case reverses the change its effect made; ids without a case, such as 11 whose cost is
    // taken each round, undo nothing.
    case 1:
      p.heroineDefence -= 1;
      p.defenceBonus -= 1;
      break;
    case 2:
      p.attackBonus -= 1;
      p.heroineDefence += 1;
      p.defenceBonus += 1;
      break;
    case 3: p.heroineDefence -= 100; break;
    case 5: battleState.blind = 0; break;
    case 7: battleState.evasion = 0; break;
    case 9: p.grazeFrames -= 30; break;
    default: break;
  }
}

bool AddOrRefreshEffect(std::vector<StatusEffect>& list, int id, int turns) {
  // Only the first entry with the id is refreshed, and its turns are replaced rather than added
  // to.
  for (StatusEffect& effect : list) {
    if (EffectId(effect) == id) {
      effect = MakeEffect(id, turns);
      return false;
    }
  }
  list.push_back(MakeEffect(id, turns));
  return true;
}

void CountDownHeroineEffects() {
  PlayerState& p = playerState;
  std::vector<StatusEffect>& list = p.statusEffects;
  // The index moves only when an entry is kept, because erase shifts the next entry into place.
  for (size_t i = 0; i < list.size();) {
    const int id = EffectId(list[i]);
    if (id == 0) {
      ++i;
      continue;
    }
    // The drain comes before the count, so it also runs on the last turn, and it never takes
    // spirit below 0.
    if (id == 11) p.spirit = std::max(0.0, p.spirit - 2);
    const int turns = EffectTurns(list[i]) - 1;
    // Example: an id 5 entry with 1 turn drops to 0, clears blindness and is removed; a negative
    // count is removed the same way.
    if (turns <= 0) {
      UndoHeroineEffect(id);
      list.erase(list.begin() + static_cast<long>(i));
      continue;
    }
    list[i] = MakeEffect(id, turns);
    ++i;
  }
}

void CountDownEnemyEffects(int slot) {
  BattleEnemy& e = battleEnemies[slot];
  std::vector<StatusEffect>& list = e.statusEffects;
  for (size_t i = 0; i < list.size();) {
    const int id = EffectId(list[i]);
    if (id == 0) {
      ++i;
      continue;
    }
    const int turns = EffectTurns(list[i]) - 1;
    if (turns <= 0) {
      // Defence is reset to baseDefence as a whole, not reduced by this effect's share alone.
      if (id == 4 || id == 8) e.defence = e.baseDefence;
      list.erase(list.begin() + static_cast<long>(i));
      continue;
    }
    list[i] = MakeEffect(id, turns);
    ++i;
  }
}

void TickEnemyBurns() {
  const int count = SlotCount();
  bool any = false;
  for (int i = 0; i < count; ++i) any = any || (battleEnemies[i].alive && Burning(battleEnemies[i]));
  // Nothing is shown or played when no living enemy burns.
  if (!any) return;

  const int sound = PlayEffectFile(".\\SE\\Tomoshibi.wav");
  int amount[kBattleEnemySlots] = {};
  for (int frame = 0; frame < 13 && BattleWindowOpen(); ++frame) {
    DrawBurnScene();
    for (int i = 0; i < count; ++i) {
      const BattleEnemy& e = battleEnemies[i];
      if (!Burning(e)) continue;
      // Dead burning slots are marked as well, but no fire is drawn on them.
      amount[i] = 1;
      // frame / 4 steps the fire through pictures 0 to 3 over 13 frames; the hit phase then
      // alternates pictures 3 and 4 every two frames.
      if (e.alive) DrawFire(e, frame / 4);
    }
    KitFlip();
  }
  // A window closed early still burns.
  for (int i = 0; i < count; ++i)
    if (Burning(battleEnemies[i])) amount[i] = 1;
  PlaySlot(kSeHit);
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    for (int i = 0; i < count; ++i)
      if (battleEnemies[i].alive && amount[i] > 0) battleEnemies[i].pose = 10;
    DrawBurnScene();
    for (int i = 0; i < count; ++i) {
      const BattleEnemy& e = battleEnemies[i];
      if (!e.alive || amount[i] <= 0) continue;
      DrawFire(e, 3 + (frame / 2) % 2);
      ShowEnemyDamage(static_cast<uint8_t>(i), 1, 0);
    }
    KitFlip();
  }
  // Poses are reset on every slot both before and after the defeats play.
  for (int i = 0; i < kBattleEnemySlots; ++i) battleEnemies[i].pose = 0;
  for (int i = 0; i < count; ++i) {
    BattleEnemy& e = battleEnemies[i];
    // Every marked slot loses 1 HP, and only a living one is counted as defeated, once.
    e.hp = static_cast<int16_t>(e.hp - amount[i]);
    if (e.hp < 1 && e.alive) {
      e.alive = 0;
      ++battleState.defeatedCount;
    }
  }
  PlayEnemyDefeats();
  for (int i = 0; i < kBattleEnemySlots; ++i) battleEnemies[i].pose = 0;
  KitDeleteSound(sound);
}

void StartRound() {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  ++b.roundCount;
  // Only shield value 1 ends here; other values carry on.
  if (b.shieldUp == 1) b.shieldUp = 0;
  // Card 9 lasts until the enemies' next turn. The ordinary turns use it up themselves;
  // the bosses' turns run whatever it says, and it ends with their round all the same,
  // so that it does not keep the cards greyed for the rest of the battle.
  b.skipEnemyPhase = 0;
  p.heroinePose = 0;
  b.partnerFirst = 0;
  if (p.guardCommandUsed) {
    // Exactly what the guard gave is taken back, also below 0 (card 15's -1 still runs).
    p.heroineDefence = static_cast<int16_t>(p.heroineDefence - 1);
    p.guardCommandUsed = 0;
  }
  partnerBattle.partnerGuardCount = 0;
  // Stances 3 and 4 carry over between rounds, keeping the Tendo's remaining uses.
  if (p.guardStance == 1 || p.guardStance == 2) p.guardStance = 0;
  // No regen on the first round; the cap applies every round.
  if (b.roundCount != 1) p.spirit += p.spiritRegen;
  if (p.spirit > p.maxSpirit) p.spirit = p.maxSpirit;

  CountDownHeroineEffects();
  TickEnemyBurns();
  bool hanging = false;
  for (int i = 0; i < SlotCount(); ++i) {
    CountDownEnemyEffects(i);
    hanging = hanging || battleEnemies[i].kind == kEnemySpider;
  }
  if (hanging) SwapHangingEnemies();
  b.shotImmune = 0;
  if (b.partnerInFront) {
    b.partnerFirst = 1;
    SwapActionOrder(0);
    b.partnerInFront = 0;
  }
  // Badge 5 heals 1 only while she is alive and enemies remain.
  if (BadgeFlag(5) && p.hp > 0 && b.defeatedCount < b.enemyCount) HealHeroine(1);
}
