// Things the game shows as what they are: found items held up, the sleeve that reaches
// out, the party ball. None of them is a creature: no body, no eye, no name.
#pragma once

#include <vector>

#include "shapes.h"

// The sleeve: a band of white cloth with a red frilled hem along both edges, the game
// stretches it from the partner to what it reaches, its left end at her.
void PaintSleeve(Canvas& c);

// The super hammer: a big steel head with gold bands on a wooden handle, slanting.
void PaintSuperHammer(Canvas& c);

// The super boots: a red boot with a white sole and a little wing at its heel.
void PaintBoots(Canvas& c);

// The party ball: a gold ball on its cord, closed; or open, its two halves swung apart
// with streamers and paper bits falling out.
void PaintPartyBall(Canvas& c, bool open);

// One painter for each of the things' kinds.
const std::vector<KindPainter>& ThingPainters();
