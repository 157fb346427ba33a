// Icons that carry a meaning: each shows it as a shape that reads at the size the game
// draws it (an arrow, a button, a sign), not as a word on a token.
#pragma once

#include <string>
#include <vector>

#include "shapes.h"

// The swap hint: two arrows, one over the other, pointing opposite ways (the order of
// the heroine and her partner changes).
void PaintSwapArrows(Canvas& c);

// A button to press: a key cap with its letter.
void PaintButtonKey(Canvas& c, char letter);

// The left page's hint: an arrow pointing left on a round token.
void PaintLeftArrow(Canvas& c);

// The hand's turn: the R button beside a card under an arrow turning round it.
void PaintCardTurn(Canvas& c);

// Money: a gold coin with the yen sign.
void PaintYenCoin(Canvas& c);

// A speech balloon with its tail, and in it the mark: '.' three dots (talk), '!' or '?'.
void PaintBalloon(Canvas& c, char mark);

// A twinkle: a four-pointed star of light.
void PaintTwinkle(Canvas& c);

// A spark: short jagged rays of lightning from a bright point, turned by `frame`.
void PaintSpark(Canvas& c, int frame);

// A badge point: a bright gem while free, its hollow outline once a badge takes it.
void PaintBadgePoint(Canvas& c, bool used);

// The mark over a thing to look at or go into: a magnifier, leaning, no key and no letter
// (the thing is checked with one button and a door entered with another).
void PaintMagnifier(Canvas& c);

// One painter for each of the meaning icons' kinds.
const std::vector<KindPainter>& IconPainters();
