// The field's status strip: an orange band across the top with the heroine's HP,
// her spirit as icons that fill in quarters and the EXP to the next level. SELECT
// slides it in and out eight pixels a frame.
#include <cmath>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "kit/kit.h"

namespace {

constexpr int32_t kHudHidden = -80;
constexpr int kEmptyIcon = 0;
constexpr int kFullIcon = 4;

}  // namespace

int HudSpiritIcon(double spirit, int i) {
  if (spirit >= i + 1) return kFullIcon;
  if (spirit <= i) return kEmptyIcon;
  // The icon that holds the fraction: a quarter, a half or three quarters.
  return static_cast<int>(4 * (spirit - std::trunc(spirit)));
}

void DrawFieldHud(int32_t top) {
  const PlayerState& p = playerState;
  const SpriteBank& bank = spriteBank;

  // The band's foot is at row top + 48; slid further up than that it has no height.
  if (top + 48 > 0) {
    KitSetBlendMode(1, 200);
    KitDrawBox(0, 0, 640, top + 48, KitGetColor(255, 150, 50), 1);
    KitSetBlendMode(0, 0);
  }

  int w = 0, h = 0;
  KitGetImageSize(bank.rpPictures[0], &w, &h);
  for (int i = 0; i < p.maxSpirit; ++i)
    KitDrawImage(190 + i * (w + 2), top + 10, bank.rpPictures[HudSpiritIcon(p.spirit, i)], 1);

  unsigned white = KitGetColor(255, 255, 255);
  KitTextBox band(0, top, 640, top + 48, "the HUD band");
  KitDrawTextFormatted(30, top + 16, white, Font(5), "HP %d/%d", ShownHp(p.hp), p.maxHp);
  KitDrawTextFormatted(380, top + 16, white, Font(5), "NEXT：%d EXP", static_cast<int>(p.expToNext));
}

bool StepHudSlide(bool shown, int32_t& slide, int32_t step) {
  if (!shown && slide <= kHudHidden) return false;
  if (shown) slide += step;
  else if (slide > kHudHidden) slide -= step;
  if (slide > 0) slide = 0;
  if (slide < kHudHidden) slide = kHudHidden;
  return true;
}

void SlideFieldHud() {
  FieldState& f = fieldState;
  if (StepHudSlide(f.hudShown != 0, f.hudSlide, f.hudStep)) DrawFieldHud(f.hudSlide);
}
