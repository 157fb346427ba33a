// Signboards, the flat paper form and the deep water.
#include "field/signboards_flat_water.h"

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/message_windows.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "kit/kit.h"

namespace {

// The flat turn's length: turnCounter climbs 1 to 10, falls back to 0, then climbs to 5 on the
// last frame.
constexpr int kFlatFrames = 25;
// At 0.5 pixels a frame she sinks 30 pixels before being put back.
constexpr int kSinkFrames = 60;

struct SignText {
  int stage, area;
  const char* line1;
  const char* line2;
};

// Looked up only by stage and area, so every signboard in an area shows the same text. An area
// with no row shows an empty window.
const SignText kSigns[] = {
    {0, 8, "この土管の先、キケンにつき立ち入り禁止！　", "入るなよ？絶対、絶対入るなよ？　"},
    {3, 12, "この先　たち入り　きんし　", "　"},
    {3, 13, "この先　たち入り　かたくきんし！　", "　"},
    {3, 14, "この先　ひみつのラボ　", "　"},
    {4, 6, "スイッチのヒント：　　", "ここより前のマップに4色の何かがあったはず　"},
};

}  // namespace

bool SignboardText(int stage, int area, const char*& line1, const char*& line2) {
  for (const SignText& sign : kSigns) {
    if (sign.stage == stage && sign.area == area) {
      line1 = sign.line1;
      line2 = sign.line2;
      return true;
    }
  }
  return false;
}

void ReadSignboard(int /*objectIndex*/) {
  FieldState& f = fieldState;
  const char* line1 = nullptr;
  const char* line2 = nullptr;
  const bool hasText = SignboardText(f.stage, f.area, line1, line2);
  NarrationWindow("　", "　", "　", 1, 0);
  // The A press that opened the sign is still held: it must not close it at once.
  IsNewlyPressed(0);
  // Each frame redraws the still field and the text until A is newly pressed or the window closes.
  while (KitProcessMessages() == 0 && !IsNewlyPressed(gameConfig.padA)) {
    KitClearScreen();
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects, FieldLayer::kPartner,
                       FieldLayer::kHeroineOrAction, FieldLayer::kSharp});
    if (hasText) NarrationWindow(line1, line2, "　", 0, 0);
    KitFlip();
  }
}

// R must stay held on every one of the 25 frames. Letting go resets the turn and returns without
// setting flat mode; finishing sets flat mode and stops her running.
void EnterFlatMode() {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  f.turnCounter = 0;
  KitPlaySound(soundBank.handles[kSePaper], 1, 1);
  int step = 1;
  for (int frame = 0; frame < kFlatFrames && KitProcessMessages() == 0; ++frame) {
    f.pad.Read();
    if (!f.pad.Held(gameConfig.padR)) {
      f.turnCounter = 0;
      return;
    }
    KitClearScreen();
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kEnemies});
    DrawFieldPartner(0, f.facing, 0, 0, 0, 0);  // the partner does not turn with her
    DrawFieldBackdrop({FieldLayer::kStandingHeroine, FieldLayer::kObjects, FieldLayer::kDarkness});
    f.turnCounter += step;
    if (f.turnCounter >= 10) step = -step;
    if (f.turnCounter <= 0) step = -step;
    KitSetScaleFilter(0);
    KitFlip();
  }
  p.flatModeActive = 1;
  f.running = 0;
}

// Deep water exists only in areas 5 and 9 of stage 4, as fixed regions. In area 9, the point
// (1800, 510) counts because x > 1732 and y > 502.
bool InDeepWater(int stage, int area, double heroX, double heroY) {
  if (stage != 4) return false;
  if (area == 5) return heroX < 808 && heroY > 429;
  if (area == 9) return (heroX < 965 && heroY > 430) || (heroX > 1732 && heroY > 502);
  return false;
}

// Does nothing unless the water flag is set and she is inside a deep region. She sinks in her
// damage pose with the camera following, then her speed is cleared and she is placed at the
// respawn point, even if the window closed partway.
void SinkInWater() {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  if (!f.waterFlag || !InDeepWater(f.stage, f.area, p.heroX, p.heroY)) return;
  const PictureList& damage = spriteBank.heroinePoses[1];
  const int picture = damage.empty() ? 0 : damage[0];
  for (int frame = 0; frame < kSinkFrames && KitProcessMessages() == 0; ++frame) {
    FollowCamera();
    KitClearScreen();
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth});
    p.heroY += 0.5;
    DrawFieldBackdrop({FieldLayer::kObjects, FieldLayer::kPartner});
    KitDrawImageRotated(static_cast<int>(p.heroX - f.scrollX), static_cast<int>(p.heroY - f.scrollY),
                        0.25, 0.0, picture, 1, f.facing == 1);
    DrawFieldBackdrop({FieldLayer::kEnemies, FieldLayer::kSharp, FieldLayer::kOverlay, FieldLayer::kDarkness});
    KitFlip();
  }
  p.heroVx = 0;
  p.heroVy = 0;
  p.heroX = f.respawnX;
  p.heroY = f.respawnY;
}
