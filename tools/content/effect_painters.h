// Effects: what the game draws over characters and scenes for a moment. None of them
// is a creature: no body, no eye, no name; each is told by its shape and colours.
#pragma once

#include <vector>

#include "shapes.h"

// An explosion: frame `frame` (0 first) of `frames` grows a spiked fireball from a
// white-hot core and, over the later frames, opens into a ring that cools to smoke.
void PaintBurst(Canvas& c, int frame, int frames);

// Flames: tongues of fire rising from the picture's foot, `tongues` across it; frame
// `frame` of `frames` gives each tongue its height and sway. `rising` grows the fire
// over the first frames (it catches), otherwise every frame burns at full height.
void PaintFlames(Canvas& c, int frame, int frames, int tongues, bool rising);

// A puff of smoke: round grey billows, grown and thinned by frame `frame` of `frames`.
void PaintPuff(Canvas& c, int frame, int frames);

// An aura: a glowing ring of rays about the middle, clear inside, in `glow`.
void PaintAura(Canvas& c, Rgb glow);

// The quake: a shock wave of arcs spreading over the ground, with flying stones.
void PaintQuake(Canvas& c);

// The counter's spin: a wheel of four curved blades of light.
void PaintSpinWheel(Canvas& c);

// The phoenix: a bird of flame with its wings spread and a long tail.
void PaintPhoenix(Canvas& c);

// A drain: a swirl of mist coiling in to the middle.
void PaintSwirl(Canvas& c);

// The button mash's curtain: a column of light rising, its ragged crest brightest; the
// game shows more of it from the top as it rises over each enemy.
void PaintCurtain(Canvas& c);

// The reach of a card's beam: a fan of light rays from the middle of the left edge,
// spreading to the whole right edge (the game stretches it over the fan it aims).
void PaintFan(Canvas& c);

// One painter for each of the effects' kinds.
const std::vector<KindPainter>& EffectPainters();
