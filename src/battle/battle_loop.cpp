/*
 * Runs one field battle from start to end: RunFieldBattle loads the party, places whoever strikes
 * first, slides the captured opening scene in, runs the opening blow, then repeats RunBattlePhase
 * until the heroine loses, flees or every enemy is down. The state lives in the shared
 * battleState, playerState and battleEnemies; battlePhase picks whose turn runs (0 heroine, 1
 * partner, 3 enemies) and is held at -1 during the slide-in so nothing acts. Once a battle has
 * begun, every way out of the loop releases the battle graphics and stops the victory music before
 * the flags give the result.
 */
#include "battle/battle_loop.h"

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_results.h"
#include "battle/battle_scene.h"
#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_techniques.h"
#include "battle/command_input.h"
#include "battle/enemy_turn.h"
#include "battle/first_target.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// Captures the scene drawn now and slides it in from the right: x falls by 2, 3,
// 4, ... a frame, and the frame that leaves the screen is drawn but not flipped.
void SlideIn(bool darkBox) {
  battleState.underway = 1;
  DrawBattleScene();
  DrawHeroine(0);
  DrawPartner(0);
  DrawEnemies();
  if (darkBox) KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
  // The finished scene becomes one picture, so each slide frame moves a single image instead of
  // redrawing every part.
  const int image = CaptureScreenPicture();
  KitClearScreen();
  int x = 640, step = 2;
  while (BattleWindowOpen()) {
    KitClearScreen();
    x -= step;
    ++step;
    KitDrawImage(x, 0, image, 0);
    // The test comes after the draw but before the flip, so the frame that leaves the screen is
    // never shown; SlideInFrames counts the same steps.
    if (x < 0) break;
    KitFlip();
  }
}

void PlaceFirstStriker(int firstStrike) {
  PlayerState& p = playerState;
  // A negative target falls back to slot 0.
  const int slot = battleState.target >= 0 ? battleState.target : 0;
  const BattleEnemy& e = battleEnemies[slot];
  int w = 0, h = 0;
  GetEnemyPictureSize(slot, &w, &h);
  switch (firstStrike) {
    case kHammerStrike: p.heroX = e.x - 70; break;
    case kDollStrike: partnerBattle.partnerBattleX = e.x; break;
    case kDropStrike:
      p.heroX = e.x;
      // Sets the heroine h / 8 plus 150 pixels above the enemy's y, over its x, for the drop.
      p.heroY = e.y - h / 8 - 150;
      break;
    default: break;
  }
}

void OpeningStrike(int firstStrike) {
  switch (firstStrike) {
    case kHammerStrike: battleTechniques.HammerMenu(kHammerStrike); break;
    case kDollStrike: battleTechniques.PartnerFirstStrike(); break;
    case kThrownHammerStrike: battleTechniques.HammerMenu(kThrownHammerStrike); break;
    case kDropStrike: battleTechniques.HeroineFirstStrike(); break;
    default: break;
  }
}

}  // namespace

// Repeats the slide-in arithmetic without drawing: x goes 638, 635, 631, ... and counting stops at
// the first negative x, which gives the number of flipped frames.
int SlideInFrames() {
  int x = 640, step = 2, frames = 0;
  for (;;) {
    x -= step++;
    if (x < 0) return frames;
    ++frames;
  }
}

uint8_t BattleResultOfFlags() {
  // Fled is checked first, so it wins when both flags are set.
  if (battleState.fled) return kBattleFled;
  if (battleState.lost) return kBattleLost;
  return kBattleWon;
}

void RunBattlePhase(int8_t mode) {
  BattleState& b = battleState;
  switch (b.battlePhase) {
    case 0: HeroineCommandInput(mode); break;
    case 1: PartnerCommandInput(mode); break;
    case 3:
      // A skipped enemy phase clears its flag and goes straight back to the heroine's input with a
      // new round.
      if (b.skipEnemyPhase) {
        b.skipEnemyPhase = 0;
        b.battlePhase = 0;
        StartRound();
        break;
      }
      RunEnemyPhase();
      // No new round once the battle is lost or every enemy is down; the outer loop ends the
      // battle on its next test.
      if (!b.lost && b.defeatedCount < b.enemyCount) StartRound();
      break;
    default: break;
  }
}

uint8_t RunFieldBattle(int8_t partyRow, int8_t firstStrike) {
  BattleState& b = battleState;
  LoadEnemyParty(partyRow);
  // A party row without enemies (a short or missing party file) is no battle at all.
  if (b.enemyCount <= 0) {
    ReleaseBattleGraphics();
    return kBattleWon;
  }
  KitClearScreen();
  // -1 matches no case in RunBattlePhase, so no turn can run during the slide-in.
  b.battlePhase = -1;
  PlaceFirstStriker(firstStrike);
  // The dark box covers the captured scene in dark mode, except with Mokou as partner.
  SlideIn(fieldState.darkMode && playerState.partnerIndex != kPartnerMokou);

  b.battlePhase = 0;
  // The opening blow runs once, after battlePhase is 0, and only while the window is still open.
  if (BattleWindowOpen()) OpeningStrike(firstStrike);

  while (BattleWindowOpen()) {
    if (b.lost) break;
    if (b.defeatedCount >= b.enemyCount) {
      // The victory heal and its animation come before the results screen.
      HealAtVictory();
      RunVictoryResults(0);
      break;
    }
    // Only a fled value of exactly 1 ends the loop here.
    if (b.fled == 1) break;
    RunBattlePhase(kBattleNormal);
    if (b.lost) break;
    // The target is chosen again after each pass, since the phase may have defeated it.
    FindFirstTarget();
  }
  ReleaseBattleGraphics();
  KitStopSound(soundBank.handles[kVictoryBgm]);
  return BattleResultOfFlags();
}

void RunBattleIntro() {
  battleState.battlePhase = -1;
  SlideIn(false);
}

void SwapActionOrder(uint8_t flip) {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  // No swap when slot 0 holds a Goliath whose HP is gone.
  if (battleEnemies[0].hp <= 0 && battleEnemies[0].kind == kEnemyGoliath) return;
  // Step 16 (heroine's phase, partner behind) moves the heroine's home 80 left and the partner's
  // 80 right; otherwise both go the other way.
  const int step = (b.battlePhase == 0 && b.partnerInFront == 0) ? 16 : -16;
  p.homeX -= 5 * step;
  partnerBattle.partnerHomeX = static_cast<int16_t>(partnerBattle.partnerHomeX + 5 * step);
  // The homes have already moved, so a window closed mid-animation still leaves the places
  // swapped.
  for (int i = 0; i < 5 && BattleWindowOpen(); ++i) {
    p.heroX -= step;
    partnerBattle.partnerBattleX += step;
    DrawBattleFrame(0);
    KitFlip();
  }
  if (!flip) return;
  // Whoever moved first now moves second, and battlePhase is set to the new first mover.
  if (b.partnerFirst) {
    b.battlePhase = 0;
    b.partnerFirst = 0;
  } else {
    b.battlePhase = 1;
    b.partnerFirst = 1;
  }
}
