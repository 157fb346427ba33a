/*
 * Plays one boss move per function as a chain of frame loops: an approach or wind-up, a guard
 * window read through BossBlow, the damage, frames showing the hit, and a return home ending in
 * BossBlow::End. Every loop also stops when the battle window closes, and a counter read in a
 * window returns at once, before damage and End. Each move acts on the enemy that ActingBoss
 * picks. RunSuikaHeal has no window: it only plays a heal and resets the poses.
 */
#include "techniques/boss_moves.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/boss_blow.h"

namespace {

// The box's hop: it moves, never sinks below its home, and bounces up again (the
// Jump sound) whenever it falls faster than 10.
void Hop(BattleEnemy& e) {
  // Starting from vy -10 the box rises and comes back to its home after 21 frames, when vy reaches
  // 11 and flips to -11.
  e.x += e.vx;
  e.y = std::min(e.y + e.vy, e.homeY);
  e.vy += 1;
  if (e.vy > 10) {
    PlaySlot(kSeJump);
    e.vy = -e.vy;
  }
}

// The same fall without the bounce, clamped at home.
void Fall(BattleEnemy& e) {
  e.y = std::min(e.y + e.vy, e.homeY);
  e.vy += 1;
}

}  // namespace

void RunBlackBoxCrush() {
  BattleEnemy& e = ActingBoss();
  const PlayerState& p = playerState;
  BossBlow blow;
  auto frame = [&](int pose) {
    DrawBattleScene();
    DrawHeroine(pose);
    DrawPartner(0);
    DrawEnemies();
    KitFlip();
  };
  e.vx = -6;
  e.vy = -10;
  for (int f = 0; f < 40 && BattleWindowOpen(); ++f) {
    Hop(e);
    frame(0);
  }
  // Snapped home, as the hop may end mid-air.
  e.y = e.homeY;
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) frame(0);
  PlaySlot(kSeJumpE1);
  // The x step takes the box exactly onto the heroine's x in 20 frames; vy from -20 to -1 lifts it
  // 210 above home.
  e.vx = static_cast<float>((p.heroX - e.x) / 20);
  e.vy = -20;
  for (int f = 0; f < 20 && BattleWindowOpen(); ++f) {
    e.x += e.vx;
    e.y += e.vy;
    e.vy += 1;
    frame(0);
  }
  for (int f = 0; f < 15 && BattleWindowOpen(); ++f) frame(0);
  // Fifteen falling frames: vy starts at 0, so the box drops 0 + 1 + ... + 14 = 105, clamped at
  // home.
  blow.OpenWindow(15);
  for (int f = 0; f < 15 && BattleWindowOpen(); ++f) {
    Fall(e);
    if (!blow.ReadWindow()) return;
    frame(blow.WindowPose());
  }
  blow.CloseWindow(true);
  blow.DirectDamage(e.strikePower);
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    Fall(e);
    DrawBattleScene();
    blow.DrawFront(f);
    DrawEnemies();
    blow.DrawOverlay();
    KitFlip();
  }
  // Hops back at 6 per frame until past its home; End with putBackX snaps x onto it.
  e.vx = 6;
  e.vy = -10;
  while (e.x < e.homeX && BattleWindowOpen()) {
    Hop(e);
    frame(0);
  }
  blow.End(ActingBossSlot(), true);
}

void RunGoliathSlash() {
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  const PlayerState& p = playerState;
  BossBlow blow;
  int n = 0;
  // The walk picture is (n / 12) % 4: four pictures of 12 frames each; n advances on both walks.
  auto walk = [&] {
    DrawBattleScene();
    DrawEnemyAction(slot, 0, static_cast<int16_t>((n++ / 12) % 4));
    DrawHeroine(0);
    DrawPartner(0);
    KitFlip();
  };
  e.vx = -4;
  // Walks in at 4 per frame until within 60 of the heroine.
  while (e.x > p.heroX + 60 && BattleWindowOpen()) {
    e.x += e.vx;
    walk();
  }
  PlaySlot(kSeSasen);
  blow.OpenWindow(60);
  for (int f = 0; f < 60 && BattleWindowOpen(); ++f) {
    if (!blow.ReadWindow()) return;
    DrawBattleScene();
    DrawEnemyAction(slot, 0, 4);
    DrawHeroine(blow.WindowPose());
    DrawPartner(0);
    KitFlip();
  }
  blow.CloseWindow(true);
  PlaySlot(kSeHSlash);
  blow.DirectDamage(e.strikePower);
  for (int f = 0; f < 40 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    DrawEnemyAction(slot, 0, 5);
    blow.DrawFront(f);
    blow.DrawOverlay();
    KitFlip();
  }
  e.vx = 6;
  while (e.x < e.homeX && BattleWindowOpen()) {
    e.x += e.vx;
    walk();
  }
  blow.End(slot, true);
}

void RunAliceBigDoll() {
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  const PlayerState& p = playerState;
  OwnedPicture doll(".\\Graphic\\BigShanhai-A1.png");
  BossBlow blow;
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    DrawHeroine(0);
    DrawPartner(0);
    DrawOtherEnemies(slot);
    DrawEnemyAction(slot, 0, 0);
    KitFlip();
  }
  // Each doll's end offset from the heroine: 25, 50 or 75 to the right, and 30 or 60 above or
  // below.
  static const float kEnds[6][2] = {{25, -30}, {25, 30}, {50, -60}, {50, 60}, {75, -30}, {75, 30}};
  const float startX = e.x - 20, startY = e.y;
  std::array<float, 6> x{}, y{};
  auto drawDolls = [&] {
    for (int i = 0; i < 6; ++i) DrawCentred(x[i], y[i], 0.25, doll.Handle());
  };
  blow.OpenWindow(15);
  // Starting at 1 moves the dolls on the first frame; each goes linearly from 20 left of Alice to
  // its end, reached at f = 15 (start 500, heroine 200, offset 25: x = 500 - 275 * f / 15, ending
  // at 225).
  for (int f = 1; f <= 15 && BattleWindowOpen(); ++f) {
    if (!blow.ReadWindow()) return;
    for (int i = 0; i < 6; ++i) {
      x[i] = startX + (static_cast<float>(p.heroX) + kEnds[i][0] - startX) * f / 15;
      y[i] = startY + (static_cast<float>(p.heroY) + kEnds[i][1] - startY) * f / 15;
    }
    DrawBattleScene();
    DrawHeroine(blow.WindowPose());
    DrawPartner(0);
    DrawOtherEnemies(slot);
    DrawEnemyAction(slot, 0, 1);
    drawDolls();
    KitFlip();
  }
  // The dolls stay at their ends through the 30 display frames; End keeps Alice's x.
  blow.CloseWindow(true);
  PlaySlot(kSeAliceA);
  blow.DirectDamage(e.strikePower);
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    blow.DrawFront(f);
    DrawOtherEnemies(slot);
    DrawEnemyAction(slot, 0, 1);
    drawDolls();
    blow.DrawOverlay();
    KitFlip();
  }
  blow.End(slot, false);
}

void RunKaguyaRabbits() {
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  OwnedPicture rabbit(".\\Graphic\\Usagi-A1.png");
  // Under a decoy the rabbits cannot be guarded.
  BossBlow blow(false);
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    DrawHeroine(0);
    DrawPartner(0);
    DrawEnemyAction(slot, 0, 0);
    KitFlip();
  }
  // Both rabbits start at x 700 at Kaguya's wind-up height, taken before her height is reset.
  float rx[2] = {700, 700}, ry[2] = {e.y, e.y}, rvy[2] = {-30, -30};
  e.y = e.homeY;
  PlaySlot(kSeJump);
  auto move = [&](int i) {
    // Each move is 560 / 29 to the left with gravity 2: after 29 moves a rabbit is 560 left and,
    // from vy -30, 58 above its start with vy 28.
    rx[i] -= 560.0f / 29;
    ry[i] += rvy[i];
    rvy[i] += 2;
  };
  auto draw = [&](int pose, int displayFrame) {
    DrawBattleScene();
    if (displayFrame < 0) {
      DrawHeroine(pose);
      DrawPartner(0);
    } else {
      blow.DrawFront(displayFrame);
    }
    DrawEnemies();
    for (int i = 0; i < 2; ++i) DrawCentred(rx[i], ry[i], 0.25, rabbit.Handle());
    // During the windows the overlay shows only once a blow has done damage.
    if (displayFrame >= 0 || blow.Shown() > 0) blow.DrawOverlay();
    KitFlip();
  };
  blow.OpenWindow(29);
  // Rabbit 0 moves all 29 frames; rabbit 1 starts at frame 21, jumping with its own sound, and
  // moves 8 of them.
  for (int f = 0; f < 29 && BattleWindowOpen(); ++f) {
    if (!blow.ReadWindow()) return;
    move(0);
    if (f == 20) PlaySlot(kSeJump);
    if (f >= 21) move(1);
    draw(blow.WindowPose(), -1);
  }
  // The struck rabbit's vertical speed flips, so it bounces off.
  rvy[0] = -rvy[0];
  // Not announced: the full form leaves the mark to DamageHeroine; the two hits add up in the
  // shown damage.
  blow.CloseWindow(false);
  blow.FullDamage(e.strikePower, false);
  blow.OpenWindow(21);
  // The second window's 21 frames complete rabbit 1's 29 moves before its hit.
  for (int f = 0; f < 21 && BattleWindowOpen(); ++f) {
    if (!blow.ReadWindow()) return;
    move(0);
    move(1);
    draw(blow.WindowPose(), -1);
  }
  rvy[1] = -rvy[1];
  blow.CloseWindow(false);
  blow.FullDamage(e.strikePower, false);
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    move(0);
    move(1);
    draw(0, f);
  }
  blow.End(slot, false);
}

void RunYugiPunch() {
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  const PlayerState& p = playerState;
  OwnedPicture punch[5];
  // Loads the five punch pictures YugiE-A1 to YugiE-A5 in order.
  for (int i = 0; i < 5; ++i) punch[i].Load((".\\Graphic\\YugiE-A" + std::to_string(i + 1) + ".png").c_str());
  BossBlow blow(false);
  auto drawYugi = [&](int picture) { DrawCentred(e.x, e.y, 0.25, punch[picture].Handle()); };
  e.vx = -8;
  // Approaches at 8 per frame until within 80 of the heroine.
  while (e.x > p.heroX + 80 && BattleWindowOpen()) {
    e.x += e.vx;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(0);
    DrawPartner(0);
    KitFlip();
  }
  PlaySlot(kSeSasen);
  blow.OpenWindow(56);
  for (int f = 0; f < 56 && BattleWindowOpen(); ++f) {
    if (!blow.ReadWindow()) return;
    DrawBattleScene();
    DrawOtherEnemies(slot);
    // Pictures 0 to 3 over the 56 frames (15 each, the last 11 frames on 3); picture 4 is kept for
    // the hit.
    drawYugi(f / 15);
    DrawHeroine(blow.WindowPose());
    DrawPartner(0);
    KitFlip();
  }
  blow.CloseWindow(false);
  // Under a decoy the whole power hits the decoy.
  blow.FullDamage(e.strikePower, true);
  // Yugi lunges 40 further for the display frames.
  e.x -= 40;
  for (int f = 0; f < 40 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    DrawOtherEnemies(slot);
    drawYugi(4);
    blow.DrawFront(f);
    blow.DrawOverlay();
    KitFlip();
  }
  e.vx = 6;
  while (e.x < e.homeX && BattleWindowOpen()) {
    e.x += e.vx;
    DrawBattleScene();
    DrawEnemies();
    DrawHeroine(0);
    DrawPartner(0);
    KitFlip();
  }
  // No wait after the punch before the home positions are restored.
  blow.End(slot, true, false);
}

void RunSuikaHeal() {
  const BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  OwnedPicture heal1(".\\Graphic\\Suika-Heal1.png");
  OwnedPicture heal2(".\\Graphic\\Suika-Heal2.png");
  for (int f = 0; f < 50 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    DrawHeroine(0);
    DrawPartner(0);
    DrawOtherEnemies(slot);
    // Drawn at full scale: the first picture for 15 frames, the second for the other 35.
    DrawCentred(e.x, e.y, 1.0, f < 15 ? heal1.Handle() : heal2.Handle());
    KitFlip();
  }
  // Heals 30 to Suika's slot, then stands every enemy as End would, without moving anyone.
  HealEnemy(30, slot);
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) battleEnemies[i].pose = 0;
}
