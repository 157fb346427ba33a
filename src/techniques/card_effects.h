// The cards the heroine plays from the front of her Hand (PlayHandCard): the
// CardTable and the effect of every card. An effect asks for its target, runs its
// action command, pays its spirit, deals its damage or sets its state and, for most
// cards, hands the turn on. Cards 7, 9, 10, 11, 14, 15 and 16 keep the turn: they
// return with battlePhase as it was, so the heroine chooses again.
//
//   const CardEffect effect = CardEffectOf(card);
//   if (effect && effect() == kCardCancelled) { /* give the cards back */ }
#pragma once

#include <cstdint>

// An effect returns kCardCancelled when the player backed out of its target choice:
// nothing was paid or dealt and battlePhase is back at 0. Otherwise 0.
using CardEffect = int32_t (*)();
constexpr int32_t kCardCancelled = -1;

constexpr int kCardTableEntries = 20;  // entry 0 is empty, then cards 1 to 19
extern const CardEffect kCardTable[kCardTableEntries];

// The effect of a card number; nullptr for 0 and for every number outside 1 to 19,
// which no table entry is read for.
CardEffect CardEffectOf(int card);

// ---- the cards without an action command ----------------------------------------------
// Cards 2, 4 and 18 (told apart by playedCard): guardStance 1, 2 or 4 for spirit 1,
// 1 or 3; the counter itself comes in the enemies' turn.
int32_t CardGuardStance();
int32_t CardShield();           // 6: the stone pillar; shieldHp from the skill
int32_t CardRefillSpirit();     // 7: spirit to the maximum
int32_t CardHeal();             // 8: 30 % of maxHp
int32_t CardSkipEnemyPhase();   // 9: the enemies' next turn is skipped
int32_t CardDefenceUp();        // 10: StatusEffect 1, defence +1
int32_t CardSpiritRegen();      // 11: spirit regeneration +0.25, four times a battle
int32_t CardDefenceBreak();     // 12: one enemy's defence to 0 for three rounds
int32_t CardDrawTwo();          // 13: CardGauge +2
int32_t CardLongGuard();        // 14: StatusEffect 9, a longer graze
int32_t CardBerserk();          // 15: StatusEffect 2, attack +1 and defence -1
int32_t CardIronWall();         // 16: StatusEffect 3, defence +100 from the third play

// ---- the cards with an action command ---------------------------------------------------
int32_t CardLaser();        // 1: seven beams in a fan stopped with A
int32_t CardRush();         // 3: A mashed for 150 frames on one enemy
int32_t CardTimingGauge();  // 5: a meter stopped in its centre quakes the ground enemies
int32_t CardButtonMash();   // 17: each enemy's own button mashed, judged by a curtain
int32_t CardBigMash();      // 19: the rush at twice the power, after the banner

// The cut-in of cards 17 and 19: the banner picture and the card's name slide in
// for 60 frames over the dark scene, the heroine in her action (row, column).
void ShowSpellBanner(int card, int row, int column);
