// The card gauge: a quarter a charge while the draw pile holds cards; each whole
// unit it reaches deals the pile's front card into the hand.
#pragma once

// Raises CardGauge by 0.25 (at most 5) while the DrawPile is not empty; when its
// whole part grows, the pile's front card goes into Hand slot (whole part - 1).
void ChargeCardGauge();
