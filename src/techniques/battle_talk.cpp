/*
 * Each talk step runs its own frame loop over the shared pad: drawing, balloon, a read, then
 * either settling the pad and returning on A, or rolling it on before the flip.
 */
#include "techniques/battle_talk.h"

#include "battle/battle_frame.h"
#include "battle/battle_windows.h"
#include "core/game_config.h"
#include "core/sound_bank.h"
#include "kit/kit.h"

bool BattleTalk::Step(TalkLines lines, float x, float y, bool big) {
  const int sx = static_cast<int>(x), sy = static_cast<int>(y);
  DrawBattleBalloon("　", "　", "　", 1, sx, sy, 0);
  while (BattleWindowOpen()) {
    if (draw_) draw_();
    DrawBattleBalloon(lines.line1, lines.line2, lines.line3, 0, sx, sy, big ? 1 : 0);
    pad_.Read();
    if (pad_.Pressed(gameConfig.padA)) {
      PlaySlot(kSeSelect);
      pad_.Settle();
      return true;
    }
    pad_.Roll();
    KitFlip();
  }
  return false;
}
