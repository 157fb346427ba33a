// The banner of the spell cards 17 and 19: the banner picture slides in from the
// left with the card's name over the dark scene, then fades.
#include <algorithm>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/scene_drawing.h"
#include "core/owned_media.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/card_effects.h"
#include "techniques/spell_banner_timing.h"

int SpellBannerOpacity(int frame) {
  if (frame < kBannerOpaqueFrames) return 255;
  return std::clamp(240 - 16 * (frame - kBannerOpaqueFrames), 0, 255);
}

const char* SpellBannerPicture(int card) {
  return card == 18 || card == 19 ? ".\\Graphic\\Spell-Mirte2.png" : ".\\Graphic\\Spell-Mirte.png";
}

void ShowSpellBanner(int card, int row, int column) {
  OwnedPicture banner(SpellBannerPicture(card));
  PlaySlot(kSeSpell);
  int p = -360, t = -180;
  for (int frame = 0; t < kBannerNameEnd && BattleWindowOpen(); ++frame, p += 40, t += 20) {
    DrawBattleSceneDark();
    DrawHeroineAction(row, static_cast<int16_t>(column));
    DrawEnemies();
    DrawPartner(0);
    DrawBattleHud();
    if (frame >= kBannerOpaqueFrames) KitSetBlendMode(1, SpellBannerOpacity(frame));
    KitDrawImage(std::min(p, 0), 100, banner.Handle(), 1);
    KitSetBlendMode(0, 0);
    DrawCardNameSlide(card, t);
    KitFlip();
  }
}
