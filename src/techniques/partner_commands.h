// The partner's battle commands, called by the partner's command input and by the
// field battle's opening strike.
#pragma once

#include <cstdint>

#include "battle/battle_techniques.h"

constexpr int kPartnerAttackEntries = 7;  // PartnerKind 0 to 4, then two empty entries

// The partner's techniques by PartnerKind; nullptr for an empty entry.
extern const PartnerTechnique kPartnerAttackTable[kPartnerAttackEntries];
extern const PartnerTechnique kPartnerSpecial1Table[kPartnerSpecialEntries];
extern const PartnerTechnique kPartnerSpecial2Table[kPartnerSpecialEntries];

void PartnerFirstStrike();
void PartnerBasicAttack();
void PartnerItemCommand();
void PartnerChangeWindow();
void PartnerGuard();
void PartnerFlee();
// The revival of the phoenix feather when the heroine falls with it armed.
void PhoenixRevival();
