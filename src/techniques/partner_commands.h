// The partner's battle commands: the three command tables by PartnerKind (the basic
// attack on A, the two specials on B and C), the basic-attack wrapper, the left page
// (item, partner change, guard, flee), the opening blow of the partner's field
// projectile and the phoenix feather's revival.
#pragma once

#include <cstdint>

#include "battle/battle_techniques.h"
#include "techniques/partner_frame.h"

// By PartnerKind 0 to 5; nullptr for kind 5, who never fights.
extern const PartnerAttack kPartnerAttackTable[kPartnerSpecialEntries];
extern const PartnerTechnique kPartnerSpecial1Table[kPartnerSpecialEntries];
extern const PartnerTechnique kPartnerSpecial2Table[kPartnerSpecialEntries];

// A: the partner's basic attack, then the walk home while a felled enemy bursts.
void PartnerBasicAttack();
// Left page A: the item window; the partner's ItemEffectTable runs the item.
void PartnerItemCommand();
// Left page B: the partner change; free of a turn with badge 23.
void PartnerChangeWindow();
// Left page C: no defence, two charges of the card gauge, the turn passes.
void PartnerGuard();
// Left page D: the heroine's flee, frame for frame; a failure passes the partner's turn.
void PartnerFlee();

// The opening blow when the doll's field projectile started the battle: Shanghai's
// explosion on the enemy of `target`; ends with the heroine's command.
void PartnerFirstStrike();
// The revival of the phoenix feather when the heroine falls with it armed: she comes
// back with full HP on her home y; reviveReady becomes -1.
void PhoenixRevival();
