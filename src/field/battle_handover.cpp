/*
 * Hands the field over to a battle and back again. StartFieldBattle records the blow in
 * fieldBattleLog and saves the heroine's position and speed. It then starts decoding the enemy's
 * battle pictures, draws the field frozen at the blow, dismounts her, plays the zoom transition
 * and runs the battle. A loss goes to the game over and returns at once. Otherwise
 * ReturnFromBattle restarts the place's music silent for a fade-in and puts her back, and a win
 * marks the enemy defeated and may release stage 4 area 6's prize.
 */
#include "field/battle_handover.h"

#include <cmath>

#include "battle/battle_loop.h"
#include "core/coming_pictures.h"
#include "core/enemy_kinds.h"
#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "kit/kit.h"

// Holds the last battle's enemy index and first strike, and a running count of battles.
// ResetFieldBattleLog clears all three.
FieldBattleLog fieldBattleLog;

namespace {

constexpr int kBannerFont = 18;  // HGP創英角ﾎﾟｯﾌﾟ体, 24 pixels, thickness 6, edged

// Rejects -1 and any index past the current fieldEnemies list before it is used.
bool ValidEnemy(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(fieldState.fieldEnemies.size());
}

// The field as it stood at the moment of the blow, drawn into the back buffer.
void DrawFrozenField(int32_t index, int firstStrike) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kObjects});
  // A first strike stronger than plain contact puts the struck enemy in state 2 before it is
  // drawn.
  if (firstStrike > kPlainContact && ValidEnemy(index)) f.fieldEnemies[index].state = 2;
  DrawFieldEnemies();
  // Each strike kind draws the party in the pose of its blow and plays its hit sound. Plain
  // contact draws the partner, then the heroine, with no sound.
  switch (firstStrike) {
    case kHammerStrike:
      PlaySlot(kSeHit);
      DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
      DrawActionSprite(0, f.actionTimer / 6, f.facing);
      break;
    case kDollStrike:
      DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
      DrawPartnerFrame(8, f.partnerFacing, 4);
      f.abilityFrame = 0;
      // These doll values carry into the field after the battle until StartFieldBattle clears
      // partnerAbilityState and, for partners before Udonge, partnerVy.
      f.partnerAbilityState = 2;
      f.partnerVy = -12;
      f.splashX = static_cast<int32_t>(f.partnerX);
      f.splashY = static_cast<int32_t>(f.partnerY);
      SplashEffect(f.splashX, f.splashY, 10);
      PlaySlot(kSeBom);
      PlaySlot(kSeHit);
      break;
    case kThrownHammerStrike:
      DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
      DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
      if (p.heroAction == 0) {
        if ((f.graceTimer / 2) % 2 == 0) DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
      } else {
        DrawActionSprite(p.heroAction == 1 ? 0 : 12, f.actionTimer / 6, f.facing);
      }
      KitDrawImageRotated(static_cast<int>(f.shotX - f.scrollX), static_cast<int>(f.shotY - f.scrollY), 0.25,
                          f.shotAngle, spriteBank.thrownHammerPicture, 1, f.facing);
      PlaySlot(kSeHit);
      break;
    case kDropStrike:
      DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
      DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
      if (p.heroAction != 0) DrawActionSprite(13, 1, f.facing);
      PlaySlot(kSeHit);
      break;
    default:
      DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
      DrawFieldHeroine(f.facing, f.running, f.airborne, f.walkCounter, f.turnCounter);
      break;
  }
  // The water overlay and the darkness are drawn last so that they cover the party.
  if (f.stage == 4 && (f.area == 5 || f.area == 9) && f.waterFlag) DrawStageOverlay();
  if (f.darkMode && !f.riding) DrawDarkness();
}

}  // namespace

// A linear ramp over 60 frames. With bgmVolume 200, n = 0 gives 0, n = 30 gives 100, and n = 59
// gives 196.
int TransitionMusicVolume(int bgmVolume, int n) { return static_cast<int>(bgmVolume / 60.0f * n); }

void PlayBattleTransition(int8_t firstStrike, uint8_t playMusic) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  // The frozen field is captured as a picture. Each frame shows it inside a box s times the peach
  // picture's size, centred on the heroine, with the peach picture stretched over that box. s goes
  // from 5.9 down to about 0.
  const int image = CaptureScreenPicture();
  int pw = 0, ph = 0;
  KitGetImageSize(spriteBank.momoPicture, &pw, &ph);
  const int battleMusic = soundBank.handles[kBattleBgm];
  // The area music stops even when playMusic is 0.
  KitStopSound(soundBank.handles[kAreaBgm]);
  if (playMusic) KitPlaySound(battleMusic, 3, 1);
  float s = 6.0f;
  for (int n = 0; n < 60 && KitProcessMessages() == 0; ++n) {
    s -= 0.1f;
    KitClearScreen();
    const double cx = p.heroX - f.scrollX, cy = p.heroY - f.scrollY;
    const double w = s * pw, h = s * ph;
    const int left = static_cast<int>(cx - w / 2), top = static_cast<int>(cy - h / 2);
    KitDrawImagePart(left, top, left, static_cast<int>(cy - h / 2 - 1), static_cast<int>(w), static_cast<int>(h),
                     image, 0, 0);
    KitDrawImageStretched(left, top, static_cast<int>(cx + w / 2), static_cast<int>(cy + h / 2 + 1),
                          spriteBank.momoPicture, 1);
    if (firstStrike > kPlainContact) {
      KitDrawBox(130, 100, 510, 150, KitGetColor(180, 0, 0), 1);
      KitTextBox box(130, 100, 510, 150, "the first strike's banner");
      const char* banner = "せんせいこうげきせいこう！";
      const int width = KitMeasureText(banner, 26, Font(kBannerFont));
      KitDrawText(320 - width / 2, 113, banner, KitGetColor(255, 255, 255), Font(kBannerFont), KitGetColor(0, 0, 0));
    }
    KitSetSoundVolume(TransitionMusicVolume(gameConfig.bgmVolume, n), battleMusic);
    KitFlip();
  }
  // The battle starts at the volume the transition reached, music or not.
  KitSetSoundVolume(TransitionMusicVolume(gameConfig.bgmVolume, 59), battleMusic);
}

// Acts only in stage 4 area 6 before the prize flag is set, and only for a beaten Suika ball with
// at least one field item. It moves field item 0 to (143, 690) and does not set the flag itself.
void ReleaseBallPrize(int8_t index) {
  FieldState& f = fieldState;
  if (f.stage != 4 || f.area != 6 || f.storyFlags[kFlagBallPrize] != 0) return;
  if (!ValidEnemy(index) || f.fieldEnemies[index].kind != kEnemySuikaBall || f.fieldItems.empty()) return;
  PlaySlot(kSeSolve);
  f.fieldItems[0].x = 143;
  f.fieldItems[0].y = 690;
}

void ResetFieldBattleLog() { fieldBattleLog = FieldBattleLog{}; }

// Returns whether she was riding, so ReturnFromBattle can put her back on, which it does only when
// the partner is Mokou.
bool DismountForBattle() {
  if (!fieldState.riding) return false;
  SetRidingSprites(0);
  return true;
}

void ReturnFromBattle(uint8_t result, int32_t index, double heroX, double heroY, bool rode) {
  FieldState& f = fieldState;
  const int music = soundBank.handles[PlaceMusicSlot()];
  // The place's music restarts at volume 0 with bgmFadeStep 1, so the fade-in raises it from
  // silence.
  KitSetSoundVolume(0, music);
  KitPlaySound(music, 3, 0);
  f.bgmFadeStep = 1;
  playerState.heroX = heroX;
  playerState.heroY = heroY;
  if (result == kBattleWon) {
    if (ValidEnemy(index)) f.fieldEnemies[index].state = 0;
  } else {
    // Any result other than a win adds one to graceTimer.
    f.graceTimer += 1;
  }
  if (rode && playerState.partnerIndex == kPartnerMokou) SetRidingSprites(1);
}

int32_t StartFieldBattle(int32_t index, int firstStrike) {
  fieldBattleLog.index = index;
  fieldBattleLog.firstStrike = firstStrike;
  fieldBattleLog.count += 1;

  FieldState& f = fieldState;
  PlayerState& p = playerState;
  // The position and speed are saved before the battle. The position goes back through
  // ReturnFromBattle and the speeds right after it.
  const double heroX = p.heroX, heroY = p.heroY, heroVx = p.heroVx, heroVy = p.heroVy;

  // The battle's first pictures are decoded while the transition plays.
  PrepareBattlePictures({ValidEnemy(index) ? static_cast<int>(f.fieldEnemies[index].kind) : -1});
  DrawFrozenField(index, firstStrike);
  const bool rode = DismountForBattle();
  PlayBattleTransition(static_cast<int8_t>(firstStrike), 1);
  const uint8_t result = RunFieldBattle(static_cast<int8_t>(index), static_cast<int8_t>(firstStrike));
  // A loss returns before her position is restored or the music restarts.
  if (result == kBattleLost) {
    gameFlow.RunGameOver();
    return kBattleLost;
  }

  ReturnFromBattle(result, index, heroX, heroY, rode);
  p.heroVx = heroVx;
  p.heroVy = heroVy;
  if (result == kBattleWon) {
    // A beaten field enemy stays away when the area loads again.
    const int flag = DefeatedFlagIndex(f.stage, f.area, index);
    // A negative index means the enemy has no flag, so nothing is written.
    if (flag >= 0) f.defeatedFlags[flag] = 1;
    ReleaseBallPrize(static_cast<int8_t>(index));
  }
  f.partnerAbilityTimer = 0;
  f.partnerAbilityState = 0;
  // Only partners with an index below kPartnerUdonge have their speeds reset and their bob step
  // set to 0.05.
  if (p.partnerIndex < kPartnerUdonge) {  // Iku and Shanghai
    f.partnerVx = 0;
    f.partnerVy = 0;
    f.partnerBobStep = 0.05;
  }
  // Any result other than a loss is reported as kBattleWon, even when ReturnFromBattle treated it
  // as not won.
  return kBattleWon;
}
