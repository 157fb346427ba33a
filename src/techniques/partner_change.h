// The heroine's partner change window: the party in the battle window, the chosen
// partner hopping out and the new one hopping in. HeroinePartnerChangeWindow is
// declared with the heroine's commands.
#pragma once

// The two description lines of a PartnerKind (0 to 5); "" for any other number.
const char* PartnerDescription(int partner, int line);
// The rows of the window: partnerCount kept within 1 to 6.
int PartnerRows();
// Where a partner stands in battle: 360 - H / 8 for its first standing picture of
// height H, 40 pixels higher for kinds 0, 1 and 3.
float PartnerStandingY(int partner);

// The change window both sides run (the battle HUD drawn behind it when `hud` is
// set): the chosen partner hops in for the current one and takes its battle place.
// Returns the new PartnerKind, or -1 when the player left with B (nothing changed).
int RunPartnerChange(bool hud);
