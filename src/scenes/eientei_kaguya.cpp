/*
 * Draws Kaguya as a figure the scene places itself. Draw shows the scene's chosen picture or
 * cycles her standing frames from the enemy sprite bank, and advances its counter on every call.
 * MarkNoticed puts the exclamation mark over her.
 */
#include "scenes/eientei_kaguya.h"

#include "core/enemy_kinds.h"
#include "core/sprite_bank.h"

namespace {

const PictureList& Standing() { return spriteBank.enemyA[kEnemyKaguya][0]; }

}  // namespace

void KaguyaFigure::Draw() {
  const PictureList& frames = Standing();
  int shown = picture;
  // Six frames of her standing list; a shorter list repeats itself.
  if (shown == -1 && !frames.empty()) shown = frames[static_cast<size_t>((counter / 8) % 6) % frames.size()];
  ++counter;
  if (shown != -1) DrawAtMapPoint(shown, x, y);
}

void KaguyaFigure::MarkNoticed() const {
  const PictureList& frames = Standing();
  DrawHeadMark(spriteBank.exclamationPicture, {x, y, frames.empty() ? -1 : frames.front()});
}
