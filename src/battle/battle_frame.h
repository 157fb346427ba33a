// What every battle loop does each pass: read the pad, draw the usual picture of the
// battle (scene, heroine, partner, enemies, HUD) and ask whether the window is open.
#pragma once

constexpr int kBattlePadSource = 0x1001;  // the keyboard and the first pad together

// The pad word of this moment.
int ReadBattlePad();
// True while the window is open (KitProcessMessages reports 0).
bool BattleWindowOpen();
// DrawBattleScene, DrawHeroine(heroinePose), DrawPartner(partnerPose), DrawEnemies and,
// with hud set, DrawBattleHud. No flip.
void DrawBattleFrame(int heroinePose, int partnerPose = 0, bool hud = true);
// True when a command button counts: the newly pressed bits equal its mask exactly.
bool CommandPressed(int newly, int mask);
