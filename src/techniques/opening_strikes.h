// The heroine's free blows that open a field battle begun by her own hit in the
// field: the hammer thrown back from the first enemy, and the drop from above.
// The swing's opening blow runs through HammerMenu(kHammerStrike); HeroineFirstStrike (the
// drop) is declared with the heroine's commands.
#pragma once

#include <cstdint>

// The thrown hammer flies back from enemy slot 0 to the heroine; it hurts slot 0
// whatever the target is and leaves battlePhase at 0 (2 when it won the battle).
void RunThrownHammerStrike();

// The damage of the two openings (whole numbers, at least 0).
int ThrownHammerDamage(int hammerPower, int defence);
int DropDamage(int superBoots, int defence);
