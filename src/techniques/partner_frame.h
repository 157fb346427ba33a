// What the partner's techniques share: the partner's own record, the damage of a
// blow in 16-bit arithmetic, the hit boxes of the enemies as the partners measure
// them, the defeat burst of one struck enemy and the walk home after a blow.
#pragma once

#include <cstdint>

#include "battle/enemy_defeats.h"
#include "core/player_state.h"
#include "techniques/technique_frame.h"

// The basic attack of a PartnerKind: struck is set to the enemy slot it finally
// struck, or -1 for none; returns -1 when the player cancelled the target choice,
// else its damage.
using PartnerAttack = int16_t (*)(int8_t& struck);

// The record of the partner in battle (partnerIndex kept within the five who fight).
PartnerStats& ActivePartnerStats();
// A partner's rank as the techniques read it: 0 to 2 whatever a save held.
int PartnerRank(int partner);
int ActivePartnerRank();

// power + bonus - defence as the blows compute it, wrapped to 16 bits.
int16_t PartnerBlow(int power, int defence);

// The enemy a partner's technique strikes, chosen with the technique's instruction shown:
// the slot (and `struck` set to it), or -1 when the choice was cancelled (the command
// menu comes back).
int ChoosePartnerTarget(ActionCommand command, int8_t& struck);

// How a technique scales an enemy's picture size for its hit box: the big doll and
// Goliath twice, the giant Suika by `giantFactor`, the spirit by its drawing size
// (0.25 + 0.15 cPower) x 4 when `spiritGrows` is set.
struct HitBoxScale {
  int giantFactor = 1;
  bool bigDolls = true;
  bool spiritGrows = true;
};
void ScaledEnemySize(int slot, const HitBoxScale& scale, int& w, int& h);

// The 80 pieces of a struck enemy's defeat burst: a random angle over the upper half
// and a speed of 0.1 to 8.0 pixels a frame.
struct BurstPieces {
  float vx[kBurstPieces] = {};
  float vy[kBurstPieces] = {};
  void Prepare();
};

// The partner comes back from a blow: its speed reversed (never past its home on
// either axis), while the struck enemy plays its defeat when the blow felled it.
// `damaged` draws Shanghai's damaged pose. Ends with the partner at home and its
// speed cleared.
void ReturnPartnerHome(int struck, const BurstPieces& pieces, bool damaged, bool hud = false);

// One step of the partner toward its home: x and y by the speed, held at the home
// when they would pass it. True once the partner is home.
bool StepPartnerHome();

// The hand-over of a special that needs no swap: the heroine's command when the
// partner acted first, else the enemies' turn.
void PassTurnInPlace();
