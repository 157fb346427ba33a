// What every battle loop does each pass: draw the usual picture of the battle (scene,
// heroine, partner, enemies, HUD) and ask whether the window is open. The pad is read
// through core/pad_input.h.
#pragma once

// True while the window is open (KitProcessMessages reports 0).
bool BattleWindowOpen();
// DrawBattleScene, DrawHeroine(heroinePose), DrawPartner(partnerPose), DrawEnemies and,
// with hud set, DrawBattleHud. No flip.
void DrawBattleFrame(int heroinePose, int partnerPose = 0, bool hud = true);
// True when a command button counts: the newly pressed bits equal its mask exactly.
bool CommandPressed(int newly, int mask);
