/*
 * Runs the enemy turn of each boss battle. A phase walks the slots through EachSlot; each acting
 * slot picks a minion attack or a boss move from KitRandom draws, and AfterBossAction checks the
 * heroine after every action. When she has fallen, the phase returns at once and leaves
 * battlePhase as it was. Otherwise it ends by setting battlePhase to 0, which hands the turn back.
 * Kaguya and Yugi act from slot 0 without the slot loop, and Suika's counters in bossTurns carry
 * over between her turns.
 */
#include "techniques/boss_turns.h"

#include "battle/battle_frame.h"
#include "battle/battle_results.h"
#include "battle/battle_state.h"
#include "battle/battle_techniques.h"
#include "battle/enemy_actions.h"
#include "battle/enemy_turn.h"
#include "core/player_state.h"
#include "kit/kit.h"
#include "techniques/boss_moves.h"
#include "techniques/boss_parties.h"
#include "techniques/boss_spells.h"

namespace {

// The slot the black box and Alice act from; in their phases every other slot is a minion.
constexpr int kBossSlot = 3;

// enemyCount capped at kBattleEnemySlots, so a larger count never indexes past battleEnemies.
int SlotCount() { return battleState.enemyCount < kBattleEnemySlots ? battleState.enemyCount : kBattleEnemySlots; }

void RunMinion(int slot) {
  // The index follows MinionBand: 0 strike, 1 B shot, 2 C shot; -1 (no power, or the window
  // closed) does nothing.
  switch (ChooseMinionAttack(slot)) {
    case 0: EnemyStrike(); break;
    case 1: EnemyBShot(); break;
    case 2: EnemyCShot(); break;
    default: break;
  }
}

// A draw of KitRandom(range) repeated while it falls in a band that needs the strike
// of a boss without one; -1 when the window closes.
int32_t DrawWithStrike(int range, int32_t strikeBandTop, bool hasStrike) {
  // Example with range 39999, band top 20000 and no strike: a draw of 15000 is drawn again, 25000
  // is returned.
  while (BattleWindowOpen()) {
    const int32_t r = KitRandom(range);
    if (r > strikeBandTop || hasStrike) return r;
  }
  return -1;
}

// The frame every turn but Kaguya's and Yugi's shares: each alive slot below enemyCount
// in order acts; false when the heroine fell.
template <typename Act>
bool EachSlot(Act act) {
  BattleState& b = battleState;
  b.actingEnemy = 0;
  for (int slot = 0; slot < SlotCount(); ++slot) {
    // Set even for dead slots, so after the loop actingEnemy holds the last slot looked at.
    b.actingEnemy = static_cast<uint8_t>(slot);
    if (!battleEnemies[slot].alive) continue;
    if (!BattleWindowOpen()) continue;
    // A false from the action stops the remaining slots, yet EachSlot still returns true; Alice
    // relies on this.
    if (act(slot) == false) break;
    // The heroine fell: false leaves battlePhase untouched so the caller stops too.
    if (!AfterBossAction()) return false;
  }
  return true;
}

}  // namespace

bool AfterBossAction() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  // Overkill HP is clamped first, so any damage past 0 counts as a fall.
  if (p.hp < 0) p.hp = 0;
  if (p.hp != 0) return true;
  // An armed revival lets the turn go on.
  if (b.reviveReady == 1) {
    battleTechniques.PhoenixRevival();
    return true;
  }
  RunDefeatSequence();
  b.lost = 1;
  return false;
}

int MinionBand(int32_t draw) {
  // Examples: 20000 gives 0, 20001 gives 1, 30001 gives 2.
  if (draw <= 20000) return 0;
  if (draw <= 30000) return 1;
  return 2;
}

int ChooseMinionAttack(int slot) {
  const BattleEnemy& e = battleEnemies[slot];
  // Indexed by band, so has[band] asks whether that attack has any power.
  const bool has[3] = {e.strikePower != 0, e.bPower != 0, e.cPower != 0};
  // Without this test, a slot with no power at all would redraw for as long as the window stays
  // open.
  if (!has[0] && !has[1] && !has[2]) return -1;
  while (BattleWindowOpen()) {
    const int band = MinionBand(KitRandom(39999));
    if (has[band]) return band;
  }
  return -1;
}

// ---- the black box -------------------------------------------------------------------------

void RunBlackBoxPhase() {
  // Boss slot: a draw up to 20000 crushes (drawn again when it has no strike power). Above 20000
  // it summons a book, but it still crushes when every slot is filled.
  if (!EachSlot([](int slot) {
        if (slot != kBossSlot) {
          RunMinion(slot);
          return true;
        }
        const int32_t r = DrawWithStrike(39999, 20000, battleEnemies[slot].strikePower != 0);
        // The window closed mid-draw: the slot passes.
        if (r < 0) return true;
        if (r <= 20000 || AllSlotsAlive())
          RunBlackBoxCrush();
        else
          SummonBook();
        return true;
      }))
    return;
  battleState.battlePhase = 0;
}

// ---- Alice -----------------------------------------------------------------------------------

void RunGoliathPhase() {
  if (!EachSlot([](int) {
        // Every alive slot slashes, whatever its index.
        RunGoliathSlash();
        return true;
      }))
    return;
  battleState.battlePhase = 0;
}

void RunAlicePhase() {
  BattleState& b = battleState;
  bool aliceOnly = false;
  if (!EachSlot([&](int slot) {
        // Tested at the first alive slot, so a full field stops the loop before anyone acts.
        if (AllSlotsAlive()) {
          // Three dolls and Alice: she casts her spell and calls a doll; the dolls wait.
          aliceOnly = true;
          return false;
        }
        if (slot != kBossSlot) {
          RunMinion(slot);
          return true;
        }
        // Even draws summon a doll, odd ones throw the big doll.
        if (KitRandom(10000) % 2 == 0)
          SummonDoll();
        else
          RunAliceBigDoll();
        // A fall returns false, which EachSlot takes as a stop and not a fall; the b.lost test
        // after the loop then ends the phase.
        if (!AfterBossAction()) return false;
        // Fallen to a counter in her volley: her turn ends there.
        if (!battleEnemies[kBossSlot].alive) return true;
        // A summon that has just filled the last slot lets her cast the spell at once.
        if (AllSlotsAlive())
          RunAliceSpell();
        else
          SummonDoll();
        return true;
      }))
    return;
  if (b.lost) return;
  if (aliceOnly && BattleWindowOpen()) {
    // The loop left actingEnemy at the slot that stopped it, so the boss is set before her spell.
    b.actingEnemy = kBossSlot;
    RunAliceSpell();
    if (!AfterBossAction()) return;
    // Fallen to a counter in her spell: no doll is called.
    if (battleEnemies[kBossSlot].alive) {
      SummonDoll();
      if (!AfterBossAction()) return;
    }
  }
  b.battlePhase = 0;
}

// ---- the spirits ----------------------------------------------------------------------------

void RunSpiritPhase() {
  if (!EachSlot([](int slot) {
        // Draws up to 40000 strike (drawn again for a slot without strike power); higher draws
        // summon a spirit while a slot is free and strike otherwise.
        const int32_t r = DrawWithStrike(59999, 40000, battleEnemies[slot].strikePower != 0);
        if (r < 0) return true;
        if (r > 40000 && SomeSlotFree())
          SummonSpirit();
        else
          EnemyStrike();
        return true;
      }))
    return;
  battleState.battlePhase = 0;
}

// ---- Suika -----------------------------------------------------------------------------------

SuikaAction SuikaTableAction(int hp, int32_t draw) {
  using A = SuikaAction;
  static const int32_t kBands[5] = {180000, 200000, 280000, 350000, 400000};
  // Column = how many bands the draw reaches. Example: draw 250000 passes 180000 and 200000 but
  // not 280000, so column 2; at HP 100 (row 1) that is kSummon.
  static const A kTable[3][6] = {
      {A::kStrike, A::kSummon, A::kSummon, A::kHeal, A::kHeal, A::kChains},
      {A::kStrike, A::kStrike, A::kSummon, A::kSummon, A::kChains, A::kChains},
      {A::kStrike, A::kStrike, A::kStrike, A::kStrike, A::kSummon, A::kSummon},
  };
  // Rows: HP up to 80, 81 to 119, 120 and above.
  const int row = hp <= 80 ? 0 : hp <= 119 ? 1 : 2;
  int column = 0;
  while (column < 5 && draw >= kBands[column]) ++column;
  return kTable[row][column];
}

SuikaAction ResolveSuikaAction(SuikaAction chosen, bool slotFree, int healCount, int roundCount, int chainsRound) {
  if (chosen == SuikaAction::kSummon) return slotFree ? SuikaAction::kSummon : SuikaAction::kStrike;
  // Turned into the chains before the chains test, so a fourth heal also waits out the four
  // rounds.
  if (chosen == SuikaAction::kHeal && healCount >= 3) chosen = SuikaAction::kChains;
  // Example: chains on round 5; round 8 gives 3 and strikes, round 9 gives 4 and chains.
  if (chosen == SuikaAction::kChains) return roundCount - chainsRound >= 4 ? SuikaAction::kChains : SuikaAction::kStrike;
  return chosen;
}

void RunSuikaPhase() {
  BattleState& b = battleState;
  if (!EachSlot([&](int slot) {
        // Drawn for every acting slot, minions included, before the slot is tested.
        const int32_t r = KitRandom(500000);
        // Suika acts from slot 2 in this phase; every other slot is a minion.
        if (slot != 2) {
          RunMinion(slot);
          return true;
        }
        const BattleEnemy& e = battleEnemies[slot];
        BossTurns& t = bossTurns;
        switch (ResolveSuikaAction(SuikaTableAction(e.hp, r), SomeSlotFree(), t.suikaHealCount, b.roundCount,
                                   t.suikaChainsRound)) {
          case SuikaAction::kStrike: EnemyStrike(); break;
          case SuikaAction::kSummon: SummonMiniSuika(); break;
          case SuikaAction::kHeal:
            RunSuikaHeal();
            // Counted only when the heal runs, not when a heal is merely chosen.
            ++t.suikaHealCount;
            break;
          case SuikaAction::kChains:
            RunSuikaChains();
            // The round of the last chains starts the four-round wait.
            t.suikaChainsRound = b.roundCount;
            break;
        }
        return true;
      }))
    return;
  if (!AfterBossAction()) return;
  b.battlePhase = 0;
}

// ---- Kaguya and Yugi --------------------------------------------------------------------------

void RunKaguyaPhase() {
  BattleState& b = battleState;
  b.actingEnemy = 0;
  BattleEnemy& e = battleEnemies[0];
  if (!BattleWindowOpen()) return;
  // Charged: ceiling or jewel, half each. Uncharged: rabbits on half the draws, and always while
  // her defence is off its base (the fire robe is up); otherwise the robe.
  if (e.charged) {
    if (KitRandom(400000) < 200000)
      RunKaguyaCeiling();
    else
      RunKaguyaDragonJewel();
  } else if (KitRandom(400000) < 200000 || e.defence != e.baseDefence) {
    RunKaguyaRabbits();
  } else {
    RunKaguyaFireRobe();
  }
  if (!AfterBossAction()) return;
  // Every enemy is down: nothing more acts.
  if (b.defeatedCount >= b.enemyCount) return;
  if (BattleWindowOpen()) {
    // Second action. At base defence it is charge, robe or rabbits, a third each. With defence
    // raised it is charge or rabbits, so the robe is never put on twice.
    if (e.defence == e.baseDefence) {
      const int32_t r = KitRandom(600000);
      if (r < 200000)
        ChargeUp(0);
      else if (r < 400000)
        RunKaguyaFireRobe();
      else
        RunKaguyaRabbits();
    } else if (KitRandom(400000) < 200000) {
      ChargeUp(0);
    } else {
      RunKaguyaRabbits();
    }
  }
  if (!AfterBossAction()) return;
  // Leaves actingEnemy at 1 when the turn ends normally.
  ++b.actingEnemy;
  b.battlePhase = 0;
}

void RunYugiAttack() {
  BattleState& b = battleState;
  b.actingEnemy = 0;
  // A closed window skips the punch, but the heroine's HP is still checked.
  if (BattleWindowOpen()) RunYugiPunch();
  if (!AfterBossAction()) return;
  b.battlePhase = 0;
}
