// The heroine falls in the field: she shudders while the area music fades out, drops
// with the defeat sound, and the picture fades to black.
#include "field/field_defeat.h"

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "kit/kit.h"

namespace {

// The three phases run 90, 30 and 60 frames. DefeatMusicVolume divides by 60, so the music reaches
// 0 on shudder frame 60 and stays at 0 or below for the remaining 30.
constexpr int kShudderFrames = 90;
constexpr int kDownFrames = 30;
constexpr int kFadeFrames = 60;
constexpr int kDamagePose = 1;
constexpr int kDownPose = 11;

// Gives -1 for an empty picture list.
int FirstOf(const PictureList& list) { return list.empty() ? -1 : list.front(); }

// Map coordinates to screen pixels: subtract the scroll, then truncate toward zero.
int ScreenX(double x) { return static_cast<int>(x - fieldState.scrollX); }
int ScreenY(double y) { return static_cast<int>(y - fieldState.scrollY); }

void DrawPose(int picture, double dy) {
  const PlayerState& p = playerState;
  // Drawn at a quarter of the stored size and mirrored by the field's facing.
  KitDrawImageRotated(ScreenX(p.heroX), ScreenY(p.heroY + dy), 0.25, 0.0, picture, 1, fieldState.facing);
}

void DrawShudderFrame() {
  const PlayerState& p = playerState;
  // The enemies and their bullets are drawn after the heroine so they stay over her, then the hurt
  // mark, and the water and darkness last of all.
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects, FieldLayer::kPartner});
  DrawPose(FirstOf(spriteBank.heroinePoses[kDamagePose]), 0);
  DrawFieldEnemies();
  KitDrawImage(ScreenX(p.heroX - 68), ScreenY(p.heroY - 92), spriteBank.momoDPicture, 1);
  KitDrawTextFormatted(ScreenX(p.heroX - 52), ScreenY(p.heroY - 82), KitGetColor(255, 0, 0), Font(3), "%d",
                       spriteBank.hurtDamage);
  KitSetScaleFilter(0);
  DrawFieldBackdrop(kWaterAndDarkness);
}

void DrawDownFrame() {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects, FieldLayer::kPartner,
                     FieldLayer::kEnemies});
  // She lies 35 pixels lower than her standing position.
  DrawPose(FirstOf(spriteBank.heroinePoses[kDownPose]), 35);
  KitSetScaleFilter(0);
}

}  // namespace

// Whole-number arithmetic, for example v = 100: frame 30 gives 100 - 3000 / 60 = 50, frame 60
// gives 0 and frame 89 gives 100 - 148 = -48.
int32_t DefeatMusicVolume(int32_t bgmVolume, int frame) { return bgmVolume - (frame * bgmVolume) / 60; }

void RunFieldDefeat() {
  PlayerState& p = playerState;
  const int music = soundBank.handles[kAreaBgm];

  // She shudders 2 pixels down and back on every other frame.
  double shake = 2;
  for (int i = 0; i < kShudderFrames; ++i) {
    // A closing window ends the sequence at once, with the music, position and picture left as
    // they are.
    if (KitProcessMessages() != 0) return;
    if (i % 2 == 0) {
      p.heroY += shake;
      shake = -shake;
    }
    KitSetSoundVolume(DefeatMusicVolume(gameConfig.bgmVolume, i), music);
    DrawShudderFrame();
    KitFlip();
  }

  KitStopSound(music);
  // The defeat sound is played only after the faded music has been stopped.
  KitPlaySound(soundBank.handles[kSePichun], 1, 1);

  for (int i = 0; i < kDownFrames; ++i) {
    if (KitProcessMessages() != 0) return;
    DrawDownFrame();
    KitFlip();
  }

  for (int i = 0; i < kFadeFrames; ++i) {
    if (KitProcessMessages() != 0) return;
    DrawDownFrame();
    // The blend value rises by 5 each frame, from 0 to 295, over a black 640 x 480 box.
    KitSetBlendMode(1, 5 * i);
    KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
    KitSetBlendMode(0, 0);
    KitFlip();
  }
}
