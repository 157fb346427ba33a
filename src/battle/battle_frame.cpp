/*
 * Thin helpers every battle loop shares: the window check, the usual draw order of one battle
 * frame, and the exact-match button test.
 */
#include "battle/battle_frame.h"

#include <cstdint>

#include "battle/battle_sprites.h"
#include "battle/scene_drawing.h"
#include "kit/kit.h"

bool BattleWindowOpen() { return KitProcessMessages() == 0; }

void DrawBattleFrame(int heroinePose, int partnerPose, bool hud) {
  DrawBattleScene();
  DrawHeroine(heroinePose);
  DrawPartner(static_cast<uint8_t>(partnerPose));
  DrawEnemies();
  if (hud) DrawBattleHud();
}

// A zero mask never counts; with mask 4, newly 4 counts but newly 6 does not, so two buttons
// pressed together fail.
bool CommandPressed(int newly, int mask) { return mask != 0 && newly == mask; }
