#include "techniques/guard_and_flee.h"

#include <cstring>

#include "battle/battle_frame.h"
#include "battle/battle_loop.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/scene_drawing.h"
#include "core/coming_pictures.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_frame.h"
#include "techniques/technique_menu.h"

namespace {

void DrawFleeMeter(int bar, int marker) {
  DrawPowerMeter(bar, false);
  KitDrawBox(marker + 29, 80, marker + 31, 100, KitGetColor(255, 0, 0), 1);
  const int font = Font(8);
  const int width = KitMeasureText("OK", 2, font);
  KitDrawText(marker + 30 - width / 2, 63, "OK", KitGetColor(0, 200, 50), font);
}

void StepMarker(int& marker, int& step) {
  marker += step;
  if (marker >= 100 || marker <= 0) step = -step;
}

// The heroine and the partner as they run on the spot, facing left.
void DrawFleeingPair(int frame) {
  DrawBattleScene();
  DrawHeroineActionMirrored(3, static_cast<int16_t>(DashColumn(frame)));
  DrawPartnerMirrored(0);
  DrawEnemies();
  DrawBattleHud();
}

// The fallen heroine facing left, 17 pixels lower.
void DrawFallenHeroine() {
  const PlayerState& p = playerState;
  DrawCentred(p.heroX, p.heroY + 17, 0.25, AnimatedPicture(HeroinePoseList(11), 8), 1);
}

}  // namespace

int FleeMarkerAfter(int start, int frames) {
  int marker = start, step = 5;
  for (int i = 0; i < frames; ++i) StepMarker(marker, step);
  return marker;
}

void HeroineGuard() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  b.battlePhase = 2;
  p.heroineDefence += 1;
  ChargeCardGauge();
  ChargeCardGauge();
  p.heroinePose = 4;
  p.guardCommandUsed = 1;
  if (b.partnerFirst == 1) {
    b.battlePhase = 3;
    return;
  }
  b.battlePhase = 0;
  SwapActionOrder(0);
  b.battlePhase = 1;
}

bool RunFleeSequence() {
  PlayerState& p = playerState;
  BattleState& b = battleState;
  int marker = KitRandom(95);
  int bar = kFleeBarStart;
  int step = 5;
  PadEdges pad = PadEdges::Settled();
  for (int frame = 0; frame < kFleeFrames && BattleWindowOpen(); ++frame) {
    StepMarker(marker, step);
    if (pad.Step() & gameConfig.padA) ++bar;
    DrawFleeingPair(frame);
    DrawMessageBar(InstructionText(ActionCommand::kMash), 0);
    DrawFleeMeter(bar, marker);
    KitFlip();
  }
  for (int s = 10; s >= -10 && BattleWindowOpen(); s -= 2) {
    p.heroY -= s;
    partnerBattle.partnerBattleY -= s;
    DrawFleeingPair(0);
    DrawFleeMeter(bar, marker);
    KitFlip();
  }
  PlaySlot(kSeEscape);

  if (FleeSucceeds(bar, marker)) {
    PrepareFieldPictures();  // drawn again once she is away
    for (int frame = 0; frame < 30 && BattleWindowOpen(); ++frame) {
      p.heroX -= 16;
      partnerBattle.partnerBattleX -= 16;
      DrawFleeingPair(frame);
      KitSetBlendMode(1, 9 * frame);
      KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
      KitSetBlendMode(0, 0);
      KitFlip();
    }
    KitStopSound(soundBank.handles[kBattleBgm]);
    b.fled = 1;
    return true;
  }

  double speed = 10;
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    p.heroX -= speed;
    speed = speed > 0.5 ? speed - 0.5 : 0;
    if (frame == 10) PlaySlot(kSeTumble);
    DrawBattleScene();
    if (frame >= 10)
      DrawFallenHeroine();
    else
      DrawHeroineActionMirrored(3, static_cast<int16_t>(DashColumn(frame)));
    DrawPartner(0);
    DrawEnemies();
    DrawBattleHud();
    KitFlip();
  }
  p.heroX = p.homeX;
  return false;
}

void HeroineFlee() {
  if (!RunFleeSequence()) HandOverAfterHeroine(true);
}
