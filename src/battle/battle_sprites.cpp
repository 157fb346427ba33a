// Characters are stored at four times their drawn size and drawn centred on their
// place, with the bilinear filter on around every scaled draw.
#include "battle/battle_sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/player_state.h"
#include "kit/kit.h"

namespace {

// The empty list returned for any out-of-range lookup; PictureAt and AnimatedPicture turn it into
// -1, which DrawCentred skips.
const PictureList kNoPictures;

bool IsOneOf(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool ValidSlot(int slot) { return slot >= 0 && slot < kBattleEnemySlots; }

// The divisor of a kind's animated standing pose in DrawEnemies.
int StandingDivisor(int kind) {
  // Scene frames per standing picture: 8 for the listed kinds, 10 for the Suika family, 12 for the
  // giant Suika, otherwise 4; divisor 8 with three pictures loops every 24 frames.
  if (IsOneOf(kind, {kEnemyDoll, kEnemyAlice, kEnemyRabbit, kEnemyHina, kEnemyChargingRabbit, kEnemyKaguya, kEnemyYugi,
                     kEnemyIchimokuren, kEnemyBigDoll, kEnemyGoliath})) return 8;
  if (IsSuikaFamily(kind)) return 10;
  if (kind == kEnemyGiantSuika) return 12;
  return 4;
}

// Wraps before incrementing, so a counter starting at 0 or above stays within 1 to 100001 and
// never overflows.
void CountUp(int32_t& counter) {
  if (counter > 100000) counter = 0;
  ++counter;
}

// Keeps a brightness level inside what the kit takes.
int Level(int value) { return std::clamp(value, 0, 255); }

}  // namespace

// Numbers past the pose lists run on into the action rows, so pose kHeroinePoseLists + 2 is action
// row 2; anything else outside gives the empty list.
const PictureList& HeroinePoseList(int pose) {
  if (pose >= 0 && pose < kHeroinePoseLists) return spriteBank.heroinePoses[pose];
  int row = pose - kHeroinePoseLists;
  if (row >= 0 && row < kHeroineActionRows) return spriteBank.heroineActions[row];
  return kNoPictures;
}

const PictureList& EnemyPoseList(int kind, int pose) {
  if (kind < 0 || kind >= kEnemyPictureKinds || pose < 0 || pose >= kEnemyLists) return kNoPictures;
  return spriteBank.enemyA[kind][pose];
}

const PictureList& EnemyActionSet(int kind, int set) {
  if (kind < 0 || kind >= kEnemyPictureKinds || set < 0 || set >= kEnemyLists) return kNoPictures;
  return spriteBank.enemyB[kind][set];
}

const PictureList& PartnerPoseList(int partner, int pose) {
  if (partner < 0 || partner >= kPartnerListKinds || pose < 0 || pose >= kPartnerLists) return kNoPictures;
  return spriteBank.partnerLists[partner][pose];
}

int PictureAt(const PictureList& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : -1;
}

// Example: sceneFrame 37, divisor 8 and three pictures give 37 / 8 = 4 and 4 % 3 = 1; abs keeps a
// negative sceneFrame from giving a negative index.
int AnimatedPicture(const PictureList& list, int divisor) {
  if (list.empty() || divisor <= 0) return -1;
  int frame = std::abs(battleScene.sceneFrame / divisor);
  return list[frame % list.size()];
}

void DrawCentred(double x, double y, double scale, int picture, int mirror, double angle) {
  if (picture == -1) return;
  KitSetScaleFilter(1);
  KitDrawImageRotated(static_cast<int>(x), static_cast<int>(y), scale, angle, picture, 1, mirror);
  KitSetScaleFilter(0);
}

// Compares in 64 bits so no product overflows: hp 30 of 100 gives 300 <= 300, a pinch; hp 31 gives
// 310, not one.
bool IsPinch(int hp, int maxHp) { return static_cast<int64_t>(hp) * 10 <= static_cast<int64_t>(maxHp) * 3; }

double EnemyScale(int kind, double cPower) {
  if (kind == kEnemyBigDoll || kind == kEnemyGoliath) return 0.5;
  if (kind == kEnemySpirit) return 0.25 + 0.15 * cPower;
  if (kind == kEnemyGiantSuika) return 1.0;
  return 0.25;
}

// The cases are tried in order: a raised shield overrides every pose, the pinch loop only replaces
// pose 0, pose 11 sits 17 pixels lower, and other poses hold their list's first picture. Shot
// immunity sets blend mode 1 at 128 for everything drawn here, and the blend mode is reset at the
// end either way.
void DrawHeroine(int32_t pose) {
  const PlayerState& p = playerState;
  const BattleState& b = battleState;
  if (b.shotImmune) KitSetBlendMode(1, 128);
  if (b.shieldUp) {
    DrawCentred(p.heroX, p.heroY, 0.25, AnimatedPicture(HeroinePoseList(0), 8));
  } else if (pose == 0 && IsPinch(p.hp, p.maxHp)) {
    // A fallen heroine in pose 0 keeps the plain standing loop, not the larger pinch one.
    if (p.hp > 0)
      DrawCentred(p.heroX, p.heroY, 0.27, AnimatedPicture(HeroinePoseList(9), 8));
    else
      DrawCentred(p.heroX, p.heroY, 0.25, AnimatedPicture(HeroinePoseList(0), 8));
  } else if (pose == 11) {
    DrawCentred(p.heroX, p.heroY + 17, 0.25, AnimatedPicture(HeroinePoseList(11), 8));
  } else if (pose != 0) {
    DrawCentred(p.heroX, p.heroY, 0.25, PictureAt(HeroinePoseList(pose), 0));
  } else {
    DrawCentred(p.heroX, p.heroY, 0.25, AnimatedPicture(HeroinePoseList(0), 8));
  }
  if (b.shieldUp) {
    // The pillar stands at her home place, not her current one; pose 6 shows its flash picture.
    int pillar = pose == 6 ? battleScene.pillarFlashPicture : battleScene.pillarPicture;
    DrawCentred(p.homeX, p.homeY - 10, 0.25, pillar);
  }
  KitSetBlendMode(0, 0);
}

void DrawStonePillar(int32_t x, int32_t y, uint8_t flash) {
  DrawCentred(x, y, 0.25, flash ? battleScene.pillarFlashPicture : battleScene.pillarPicture);
}

void DrawPartner(uint8_t pose) {
  if (battleState.shotImmune) KitSetBlendMode(1, 128);
  DrawCentred(partnerBattle.partnerBattleX, partnerBattle.partnerBattleY, 0.25,
              AnimatedPicture(PartnerPoseList(playerState.partnerIndex, pose), 8));
  KitSetBlendMode(0, 0);
}

// Charged enemies other than Hina blink: red stays full while green and blue follow blinkLevel,
// which moves by blinkStep per charged enemy drawn, so they share one blink. Level 250 with step
// 20 gives 270 and step -20, drawn as 255.
void DrawEnemies() {
  BattleSceneStatics& st = battleSceneStatics;
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) {
    const BattleEnemy& e = battleEnemies[i];
    if (!e.alive) continue;
    const bool blink = e.charged && e.kind != kEnemyHina;
    if (blink) {
      KitSetDrawBrightness(255, Level(st.blinkLevel), Level(st.blinkLevel));
      st.blinkLevel += st.blinkStep;
      if (st.blinkLevel > 255) st.blinkStep = -st.blinkStep;
      if (st.blinkLevel < 0) {
        st.blinkLevel = 0;
        st.blinkStep = -st.blinkStep;
      }
    }
    const PictureList& list = EnemyPoseList(e.kind, e.pose);
    const double scale = EnemyScale(e.kind, e.cPower);
    int picture = e.pose == 0 ? AnimatedPicture(list, StandingDivisor(e.kind)) : PictureAt(list, 0);
    DrawCentred(e.x, e.y, scale, picture);

    // Only the low byte of an effect is its id, and overlays stay under the blink tint: id 8
    // cycles six fire-wall pictures every 6 frames, 20 left of and 5 below the enemy; id 10
    // alternates fire pictures 3 and 4 every 4 frames.
    for (StatusEffect effect : e.statusEffects) {
      const int id = effect & 0xFF;
      if (id == 8) {
        int step = (battleScene.sceneFrame / 6) % 6;
        DrawCentred(e.x - 20, e.y + 5, 1.0, battleScene.fireWallPictures[std::abs(step)]);
      } else if (id == 10) {
        bool fourth = (battleScene.sceneFrame / 4) % 2 == 0;
        DrawCentred(e.x, e.y, 0.25, battleScene.firePictures[fourth ? 3 : 4]);
      }
    }
    if (blink) KitSetDrawBrightness(255, 255, 255);
  }
}

// A non-zero pose shows its first picture at 0.25 for every kind. Pose 0 animates with a per-kind
// divisor and scale; the spirit and kinds not named use list 0 whatever the enemy's pose.
void DrawEnemy(int8_t slot, int8_t pose) {
  if (ValidSlot(slot) && battleEnemies[slot].alive) {
    const BattleEnemy& e = battleEnemies[slot];
    if (pose != 0) {
      DrawCentred(e.x, e.y, 0.25, PictureAt(EnemyPoseList(e.kind, pose), 0));
    } else {
      const int kind = e.kind;
      int listPose = e.pose, divisor = 4;
      double scale = 0.25;
      if (IsOneOf(kind, {kEnemyDoll, kEnemyAlice, kEnemyRabbit, kEnemyHina, kEnemyChargingRabbit, kEnemyKaguya, kEnemyYugi,
                         kEnemyIchimokuren})) {
        divisor = 8;
      } else if (kind == kEnemyBigDoll) {
        divisor = 8;
        scale = 0.5;
      } else if (kind == kEnemySpirit) {
        listPose = 0;
        scale = 0.25 + 0.15 * e.cPower;
      } else if (IsSuikaFamily(kind)) {
        divisor = 10;
      } else if (kind == kEnemyGiantSuika) {
        divisor = 10;
        scale = 1.0;
      } else {
        listPose = 0;
      }
      DrawCentred(e.x, e.y, scale, AnimatedPicture(EnemyPoseList(kind, listPose), divisor));
    }
  }
  // The blind mask is drawn on every call, even for an invalid slot or a dead enemy.
  DrawBlindMask();
}

namespace {

// The drawn size of the first picture of (kind, pose), as the stretched and
// squashed forms take it.
void DrawnSize(const BattleEnemy& e, int pose, int& w, int& h) {
  // Undoes the fourfold storage, then doubles for the big doll and Goliath and quadruples for the
  // giant Suika: stored 400 x 320 gives 100 x 80, or 200 x 160 for the big doll.
  w = h = 0;
  KitGetImageSize(PictureAt(EnemyPoseList(e.kind, pose), 0), &w, &h);
  w /= 4;
  h /= 4;
  if (e.kind == kEnemyBigDoll || e.kind == kEnemyGoliath) {
    w *= 2;
    h *= 2;
  } else if (e.kind == kEnemyGiantSuika) {
    w *= 4;
    h *= 4;
  }
}

// Corners go top-left, top-right, bottom-right, bottom-left, so the picture fills the axis-aligned
// box.
void DrawQuad(int left, int top, int right, int bottom, int picture) {
  if (picture == -1) return;
  KitSetScaleFilter(1);
  KitDrawImageQuad(left, top, right, top, right, bottom, left, bottom, picture, 1);
  KitSetScaleFilter(0);
}

}  // namespace

// Width is scaled about the centre and height kept: w 100, factor 1.5 and x 300 give 225 to 375.
// The spirit's size first grows by its scale over 0.25, e.g. 1.6 at cPower 1.
void DrawEnemyStretched(int8_t slot, int8_t pose, float widthFactor) {
  if (ValidSlot(slot)) {
    const BattleEnemy& e = battleEnemies[slot];
    int w = 0, h = 0;
    DrawnSize(e, pose, w, h);
    if (e.kind == kEnemySpirit) {
      double k = (e.cPower * 0.15 + 0.25) * 4;
      w = static_cast<int>(w * k);
      h = static_cast<int>(h * k);
    }
    const int16_t cx = static_cast<int16_t>(e.x), cy = static_cast<int16_t>(e.y);
    DrawQuad(static_cast<int>(cx - w * widthFactor / 2), cy - h / 2, static_cast<int>(cx + w * widthFactor / 2),
             cy + h / 2, PictureAt(EnemyPoseList(e.kind, pose), 0));
  }
  DrawBlindMask();
}

// The bottom edge stays at cy + h / 2 while the top moves: with h 80 and cy 200, squash 1.5 gives
// top 160 (full height), 0.5 gives 200 (half) and -0.5 gives 240, not drawn.
void DrawEnemySquashed(int8_t slot, int8_t pose, float squash) {
  if (ValidSlot(slot)) {
    const BattleEnemy& e = battleEnemies[slot];
    int w = 0, h = 0;
    DrawnSize(e, pose, w, h);
    const int16_t cx = static_cast<int16_t>(e.x), cy = static_cast<int16_t>(e.y);
    const int top = static_cast<int>(cy + (0.5 - squash) * h / 2);
    if (top < cy + h / 2)
      DrawQuad(cx - w / 2, top, cx + w / 2, cy + h / 2, PictureAt(EnemyPoseList(e.kind, pose), 0));
  }
  DrawBlindMask();
}

void GetEnemyPictureSize(int32_t slot, int* width, int* height) {
  *width = *height = 0;
  if (!ValidSlot(slot)) return;
  int picture = PictureAt(EnemyPoseList(battleEnemies[slot].kind, 0), 0);
  if (picture == -1) return;
  KitGetImageSize(picture, width, height);
}

void DrawBulletPicture(float x, float y, float angle, int16_t kind) {
  if (kind < 0 || kind >= kEnemyPictureKinds) return;
  DrawCentred(x, y, 1.0, PictureAt(spriteBank.enemyBBullets[kind], 0), 0, angle);
}

namespace {

// The acting enemy's kind, or -1 when actingEnemy is no valid slot; the bullet draws below choose
// their pictures by it.
int ActingKind() {
  return ValidSlot(battleState.actingEnemy) ? battleEnemies[battleState.actingEnemy].kind : -1;
}

}  // namespace

void DrawCBulletPicture(float x, float y, float angle, int32_t) {
  int kind = ActingKind();
  if (kind < 0 || kind >= kEnemyPictureKinds) return;
  DrawCentred(x, y, 1.0, PictureAt(spriteBank.enemyCBullets[kind], 0), 0, angle);
}

// A frame past the acting kind's B bullet list gives -1 and nothing is drawn.
void DrawEnemyBulletFrame(float x, float y, float angle, int32_t, int32_t frame) {
  int kind = ActingKind();
  if (kind < 0 || kind >= kEnemyPictureKinds) return;
  DrawCentred(x, y, 1.0, PictureAt(spriteBank.enemyBBullets[kind], frame), 0, angle);
}

void DrawShot(float x, float y, float angle) {
  DrawCentred(static_cast<int>(x), static_cast<int>(y), 0.25, battleScene.shotPicture, 0, angle);
}

void DrawSmallShot(float x, float y, float angle) {
  DrawCentred(static_cast<int>(x), static_cast<int>(y), 1.0, battleScene.smallShotPicture, 0, angle);
}

// The counter moves once per call and once more when idle, so the idle picture changes every 4
// calls. Walking steps back and forth: frame 6 gives picture 2, frame 13 gives 4.
void DrawResultsHeroine(float scale, uint8_t kind, uint8_t walking, uint8_t frame) {
  int32_t& counter = battleSceneStatics.resultsHeroineCounter;
  CountUp(counter);
  const PlayerState& p = playerState;
  int picture = -1;
  double y = p.heroY;
  if (kind == 1) {
    const PictureList& list = spriteBank.heroineVictory;
    if (!list.empty()) picture = list[(frame / 2) % list.size()];
  } else if (kind == 2) {
    picture = PictureAt(HeroinePoseList(1), 0);
  } else if (kind == 3) {
    picture = PictureAt(HeroinePoseList(11), 0);
    y += 35;
  } else if (walking) {
    picture = PictureAt(HeroinePoseList(16), 4 - std::abs(frame % 9 - 4));
  } else {
    CountUp(counter);
    const PictureList& list = HeroinePoseList(0);
    if (!list.empty()) picture = list[(counter / 8) % list.size()];
  }
  DrawCentred(p.heroX, y, scale, picture);
}

// The counter paces the idle loop at 8 calls a picture. The base rises with the first victory
// picture's stored height: h 400 gives 415 - 100 = 315.
void DrawResultsPartner(float scale, uint8_t victory, uint8_t frame) {
  int32_t& counter = battleSceneStatics.resultsPartnerCounter;
  CountUp(counter);
  const int partner = playerState.partnerIndex;
  if (partner < 0 || partner >= kPartnerListKinds) return;
  const PictureList& list = spriteBank.partnerVictory[partner];
  int w = 0, h = 0;
  KitGetImageSize(PictureAt(list, 0), &w, &h);
  const int base = 415 - h / 4;
  const int offset = (partner == kPartnerIku || partner == kPartnerShanghai || partner == kPartnerMokou) ? -30 : 0;
  const double x = partnerBattle.partnerBattleX;
  const int n = static_cast<int>(list.size());
  if (!victory) {
    const PictureList& idle = PartnerPoseList(partner, 0);
    if (!idle.empty()) DrawCentred(x, base + offset, scale, idle[(counter / 8) % idle.size()]);
    return;
  }
  if (n == 0) return;
  switch (partner) {
    // Partner 0 plays its list once at 3 frames a picture and holds the last: n 4 and frame 20
    // give min(20, 9) / 3 = 3.
    case 0: DrawCentred(x, base, scale, list[(std::min(static_cast<int>(frame), 3 * n - 3) / 3) % n]); break;
    case 1: DrawCentred(x, partnerBattle.partnerBattleY + offset, scale, list[frame % n]); break;
    case 2: DrawCentred(x, base, scale, list[(frame / 3) % n]); break;
    case 3: DrawCentred(x, base + offset, scale, list[(frame / 2) % n]); break;
    // Partner 4 shows picture 0 on frame 0 and picture 1 after; partners past 4 draw nothing on
    // victory.
    case 4: DrawCentred(x, base, scale, PictureAt(list, std::min(static_cast<int>(frame), 1))); break;
    default: break;
  }
}
