// The timing of the spell cards' banner: 60 frames, the picture opaque for the first
// 20 and then fading 16 a frame from 240.
#pragma once

constexpr int kBannerOpaqueFrames = 20;
constexpr int kBannerNameEnd = 1020;  // the name's x from -180 by 20 a frame: 60 frames

// The banner picture's opacity in a frame (0 the first).
int SpellBannerOpacity(int frame);
// The banner picture of a card: Spell-Mirte2 for cards 18 and 19, else Spell-Mirte.
const char* SpellBannerPicture(int card);
