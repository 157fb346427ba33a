// The chase through stage 2 area 7: a reduced field frame of its own with the dolls.
#include "field/chase_set_piece.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/coming_pictures.h"
#include "core/field_backdrop.h"
#include "core/field_pad.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/loop_services.h"
#include "core/player_state.h"
#include "core/save_block.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/area_music.h"
#include "field/battle_handover.h"
#include "field/breakable_blocks.h"
#include "field/field_defeat.h"
#include "field/field_drawing.h"
#include "field/field_events.h"
#include "field/field_frame.h"
#include "field/field_input.h"
#include "field/map_collision.h"
#include "field/map_objects.h"
#include "field/super_block.h"
#include "field/walking_partner.h"
#include "inventory/field_pick_ups.h"
#include "kit/kit.h"
#include "techniques/scripted_battles.h"

namespace {
// The chase lost: the game-over screen of the game's flow.
void GameOver() { gameFlow.RunGameOver(); }
}  // namespace

ChaseOperations chaseOperations = {RunDollBattle3, RunDollBattle2, GameOver};
ChaseStatics chaseStatics;

namespace {

constexpr int32_t kClockWrap = 3000000;
constexpr double kGravity = 1.5;
constexpr double kFallCap = 20;
constexpr int kGraceFrames = 180;
constexpr int kTurnFrames = 10;
constexpr int kHudStep = 8;
constexpr int kDollSet = 8;
constexpr size_t kBigDolls = 2;  // the list's first entries
constexpr int kDollBurstFrame = 4;

FieldState& F() { return fieldState; }
PlayerState& P() { return playerState; }

// What a block bumped from below does in the chase, by its kind.
using BumpOperation = void (*)(int index);
struct ChaseBump {
  int32_t kind;
  BumpOperation run;
};
constexpr ChaseBump kChaseBumps[] = {
    {kEmptyBlock, BumpItemBlock}, {kItemBlock, BumpItemBlock}, {kBadgeBlock, BumpItemBlock},
    {kHealBlock, UseHealBlock},   {kSaveBlock, UseSaveBlock},  {kSuperBlock, UseSuperBlock},
};

FieldEnemy MakeDoll(double x, double y, double vx) {
  FieldEnemy doll;
  doll.kind = kChaseDollKind;
  doll.x = x;
  doll.y = y;
  doll.vx = vx;
  doll.flying = 1;
  doll.state = 1;
  return doll;
}

const PictureList& DollPictures() { return spriteBank.enemyA[kChaseDollKind][0]; }

// A quarter of the doll's first picture.
void DollSize(int& w, int& h) {
  const PictureList& pictures = DollPictures();
  int pw = 0, ph = 0;
  KitGetImageSize(pictures.empty() ? 0 : pictures[0], &pw, &ph);
  w = pw / 4;
  h = ph / 4;
}

int PartnerOnePicture() {
  const PictureList& standing = spriteBank.partnerLists[kPartnerShanghai][0];
  return standing.empty() ? 0 : standing[0];
}

void DrawDolls() {
  const FieldState& f = F();
  const PictureList& pictures = DollPictures();
  if (pictures.empty()) return;
  const int frame = (chaseStatics.chaseClock / 8) % 4 % static_cast<int>(pictures.size());
  for (size_t i = 0; i < f.fieldEnemies.size(); ++i) {
    const FieldEnemy& doll = f.fieldEnemies[i];
    if (doll.state <= 0) continue;
    KitDrawImageRotated(static_cast<int>(doll.x - f.scrollX), static_cast<int>(doll.y - f.scrollY),
                        i < 2 ? 0.5 : 0.25, 0.0, pictures[frame], 1, 0);
  }
}

// The picture frozen under the battle transition.
void DrawFreezeFrame() {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kPartner, FieldLayer::kHeroine});
  DrawDolls();
  DrawMapObjects();
}

// The grace time keeps the small dolls off her, not the big ones: the chase's own
// battle waits for her at the far end whether or not she has just won a battle.
bool Touchable(const FieldEnemy& doll, size_t i) {
  return doll.state > 0 && (fieldState.graceTimer == 0 || i < kBigDolls);
}

// The battle with doll i after the transition; false when it was lost (the game over
// has run and the chase ends).
bool FightDoll(size_t i, int8_t firstStrike, double heroX, double heroY) {
  FieldState& f = F();
  PlayerState& p = P();
  uint8_t result = kBattleWon;
  if (i < 2) {
    result = chaseOperations.bigDollBattle(firstStrike);
    f.storyProgress = std::max<int16_t>(f.storyProgress, kStoryDollChaseWon);
    for (size_t k = 0; k < 2 && k < f.fieldEnemies.size(); ++k) f.fieldEnemies[k].state = 0;
  } else {
    result = chaseOperations.smallDollBattle(firstStrike);
  }
  if (result == kBattleLost) {
    chaseOperations.gameOver();
    return false;
  }
  ReturnFromBattle(result, static_cast<int32_t>(i), heroX, heroY, false);
  // The chase puts her back at a stop with no action running (a field battle gives her
  // back the speeds she had).
  p.heroVx = 0;
  StopHeroAction();
  // A won battle starts the grace time as a fled one does: the stream's next dolls are
  // already upon her where she stands, and without it the next battle began as soon as
  // the field came back, again and again, wherever she stopped (under the item block, say).
  if (result == kBattleWon && f.graceTimer == 0) f.graceTimer = 1;
  return true;
}

// Step 13: touching an active doll starts its battle. False when the chase ends.
bool TouchDolls() {
  FieldState& f = F();
  const PlayerState& p = P();
  int w = 0, h = 0;
  DollSize(w, h);
  for (size_t i = 0; i < f.fieldEnemies.size(); ++i) {
    const FieldEnemy& doll = f.fieldEnemies[i];
    if (!Touchable(doll, i)) continue;
    if (std::fabs(p.heroX - doll.x) < w / 2 + 15 && std::fabs(p.heroY - doll.y) < h / 2 + 35) {
      const double heroX = static_cast<int32_t>(p.heroX), heroY = static_cast<int32_t>(p.heroY);
      PrepareBattlePictures({doll.kind});
      DrawFreezeFrame();
      PlayBattleTransition(kPlainContact, 1);
      if (!FightDoll(i, kPlainContact, heroX, heroY)) return false;
    }
  }
  return true;
}

// Partner 1's shot flying out: it strikes dolls and bursts at walls and the window's
// edge. False when a battle was lost.
bool FlyDoll() {
  FieldState& f = F();
  const PlayerState& p = P();
  const int wall = CollideWithMap(f.partnerX, f.partnerY, f.partnerVx, f.partnerVy, -1, PartnerOnePicture(),
                                  f.partnerAirborne, kLayoutCharacter, kModeThrown);
  f.partnerVy += 1;
  int w = 0, h = 0;
  DollSize(w, h);
  for (size_t i = 0; i < f.fieldEnemies.size(); ++i) {
    FieldEnemy& doll = f.fieldEnemies[i];
    if (!Touchable(doll, i)) continue;
    if (std::fabs(f.partnerX - doll.x) >= w / 2 + 10 || std::fabs(f.partnerY - doll.y) >= h / 2 + 10) continue;
    const double heroX = static_cast<int32_t>(p.heroX), heroY = static_cast<int32_t>(p.heroY);
    doll.state = 2;
    PrepareBattlePictures({doll.kind});
    DrawFreezeFrame();
    KitPlaySound(soundBank.handles[kSeBom], 1, 1);
    KitPlaySound(soundBank.handles[kSeHit], 1, 1);
    DrawPartnerFrame(kDollSet, f.partnerFacing, kDollBurstFrame);
    f.splashX = static_cast<int32_t>(f.partnerX);
    f.splashY = static_cast<int32_t>(f.partnerY);
    if (spriteBank.explosions.size() >= 9) {
      KitSetBlendMode(1, 191);
      KitDrawImageRotated(f.splashX - f.scrollX, f.splashY + 4 - f.scrollY, 1.0, 0.0, spriteBank.explosions[8], 1, 0);
      KitSetBlendMode(0, 0);
    }
    PlayBattleTransition(kDollStrike, 1);
    if (!FightDoll(i, kDollStrike, heroX, heroY)) return false;
    f.partnerAbilityState = 0;
    f.abilityFrame = 0;
    f.partnerVy = 0;
    return true;
  }
  const bool outside = f.partnerY > f.scrollY + 480 || f.partnerX < f.scrollX || f.partnerX > f.scrollX + 640;
  if (wall == kCollisionWall || outside) {
    DrawPartnerFrame(kDollSet, f.partnerFacing, kDollBurstFrame);
    f.abilityFrame = 0;
    f.partnerAbilityState = 2;
    f.partnerVy = -12;
    f.splashX = static_cast<int32_t>(f.partnerX);
    f.splashY = static_cast<int32_t>(f.partnerY);
    KitPlaySound(soundBank.handles[kSeBom], 1, 1);
  } else {
    DrawPartnerFrame(kDollSet, f.partnerFacing, (f.abilityFrame / 8) % 4);
    f.abilityFrame += 1;
  }
  return true;
}

void SetUpChase() {
  FieldState& f = F();
  // The chase runs no fade of its own until its first battle: a fade-in still raising
  // the area's tune (a battle just before) ends here with the tune at the music volume,
  // not left where it had got to.
  FinishMusicFadeIn();
  f.bgmFadeStep = 0;
  f.abilityFrame = 0;
  f.running = 0;
  f.walkCounter = 0;
  f.leftMargin = 16;
  f.pickUpReach = 28;
  f.graceTimer = 0;
  f.falling = 0;
  f.airborne = 0;
  StopHeroAction();
  f.facing = 0;
  f.prevFacing = 0;
  f.partnerFacing = 0;
  f.turnCounter = 0;
  f.room = 0;
  f.partnerAbilityState = 0;
  f.hudShown = 0;
  f.fragmentsLive = 0;
  f.fieldEnemies.clear();
  f.fieldEnemies.push_back(MakeDoll(1800, 200, 0));
  f.fieldEnemies.push_back(MakeDoll(1800, 300, 0));
  f.fieldEnemyCount = 2;
  chaseStatics = ChaseStatics{};
}

// Steps 1 to 16 of a chase frame; false when the chase ends.
bool StepChase() {
  FieldState& f = F();
  PlayerState& p = P();
  KitClearScreen();
  FollowCamera();
  if (p.heroY >= f.mapHeight + 300) {
    p.heroX = f.respawnX;
    p.heroY = f.respawnY;
    p.heroVx = 0;
    p.heroVy = 0;
  }
  if (p.heroX < f.scrollX + 14) p.heroX = f.scrollX + 14;
  if (p.heroX > f.scrollX + 626) p.heroX = f.scrollX + 626;
  f.prevFacing = f.facing;
  if (ReadFieldInput() == 1) return false;  // the game was reloaded

  if (spriteBank.hurtTimer > 0) p.heroVx = 0;
  p.heroVy = std::min(p.heroVy + kGravity, kFallCap);
  if (p.heroVy > 0) {
    f.falling = 1;
  } else if (p.heroVy == 0) {
    f.falling = 0;
  }
  if (p.heroVx == 0) f.running = 0;

  const int layout = p.flatModeActive ? kLayoutFlatHeroine : kLayoutCharacter;
  const int struck = CollideWithMap(p.heroX, p.heroY, p.heroVx, p.heroVy, -1, HeroineStandingPicture(), f.airborne,
                                    layout, kModeHeroine);
  if (struck > 0 && struck != kCollisionWall) {
    const int index = struck - 1;
    if (static_cast<size_t>(index) < f.mapObjects.size()) {
      for (const ChaseBump& bump : kChaseBumps) {
        if (bump.kind == f.mapObjects[index].kind) {
          bump.run(index);
          break;
        }
      }
    }
    FieldPad().Roll();  // what the frame read is no new press at the next read, also while she is hurt
  }

  int32_t& clock = chaseStatics.chaseClock;
  clock = clock + 1 >= kClockWrap ? 0 : clock + 1;
  if (clock % kSmallDollEvery == 0 && !f.fieldEnemies.empty() && f.fieldEnemies[0].state != 0) {
    f.fieldEnemies.push_back(MakeDoll(1750, 100 + KitRandom(240), -6));
  }
  for (size_t i = 0; i < f.fieldEnemies.size();) {
    FieldEnemy& doll = f.fieldEnemies[i];
    doll.x += doll.vx;
    if (doll.x < 0) {
      f.fieldEnemies.erase(f.fieldEnemies.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (f.partnerAbilityState == 0) HoverPartner();

  if (p.heroX <= kChaseEdge || p.heroX >= f.mapWidth - kChaseEdge) return false;
  if (p.hp < 1) {
    RunFieldDefeat();
    chaseOperations.gameOver();
    return false;
  }
  if (f.bgmFadeStep > 0) {
    const int n = f.bgmFadeStep;
    // Never louder than the music volume the player chose.
    KitSetSoundVolume(std::min(3 * n, gameConfig.bgmVolume), soundBank.handles[kAreaBgm]);
    f.bgmFadeStep = 3 * (n + 1) > gameConfig.bgmVolume ? 0 : n + 1;
  }
  if (!TouchDolls()) return false;

  PickUpFieldItems();
  MoveMapObjects();
  ShatterBlock(0, f.fragmentsLive, 0);
  if (p.heroX - f.leftMargin - f.scrollX < 0) {
    p.heroX = f.scrollX + f.leftMargin;
    p.heroVx = 0;
  }
  if (f.graceTimer > 0 && ++f.graceTimer > kGraceFrames) f.graceTimer = 0;
  if (f.turnCounter > 0 && ++f.turnCounter > kTurnFrames) f.turnCounter = 0;
  return true;
}

// Steps 17 to 22: the chase's picture. False when a battle started by the partner's
// shot was lost.
bool DrawChase() {
  FieldState& f = F();
  const PlayerState& p = P();
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects});
  if (p.partnerIndex == kPartnerShanghai && f.partnerAbilityState == 1) {
    if (!FlyDoll()) return false;
  } else if (p.partnerIndex == kPartnerShanghai && f.partnerAbilityState == 2) {
    StepReturningDoll();
  } else if (f.partnerAbilityState == 0) {
    DrawFieldPartner(0, f.facing, f.running, f.partnerAirborne, f.walkCounter, f.turnCounter);
  }
  // Every action shows the swing here; a frame past the set holds its last picture.
  DrawFieldBackdrop({FieldLayer::kHeroineOrAction});
  DrawDolls();
  KitSetScaleFilter(0);
  if (StepHudSlide(f.hudShown != 0, chaseStatics.hudSlide, kHudStep)) DrawFieldHud(chaseStatics.hudSlide);
  DrawFps();
  return true;
}

}  // namespace

void ResetChaseOperations() { chaseOperations = {RunDollBattle3, RunDollBattle2, GameOver}; }

bool RunChaseFrame() {
  if (!StepChase() || !DrawChase()) return false;
  EndFieldPadFrame();
  return true;
}

void RunChase() {
  SetUpChase();
  while (KitProcessMessages() == 0) {
    if (!RunChaseFrame()) return;
    KitFlip();
  }
}
