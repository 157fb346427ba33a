// The partner beside the heroine in the field: hovering partners float near her and
// bob, walking partners replay her trail; partner 0's sleeve pulls her up to a bar;
// the partner window swaps the partner; the rosters and the cheer of the super block.
#include "field/walking_partner.h"

#include <algorithm>
#include <cmath>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/map_collision.h"
#include "kit/kit.h"

namespace {

// Once the walking partner is more than this far from the heroine in a straight line, Walk puts it
// back on her at once.
constexpr double kFarAway = 800;
// Sleeve bars farther than this from the heroine are ignored by FindNearestSleeveBar.
constexpr double kSleeveReach = 250;
// The throw and the pull each last this many frames. The steps are the distance divided by 20, so
// the tip reaches the bar exactly on the last frame.
constexpr int kGrappleFrames = 20;

FieldState& F() { return fieldState; }
PlayerState& P() { return playerState; }

// A partner's name and its two lines of description for the partner window.
struct PartnerTexts {
  const char* name;
  const char* lines[2];
};

// Indexed by partner kind. PartnerName and PartnerLine check the kind before reading from it.
const PartnerTexts kPartnerTexts[kPartnerKinds] = {
    {"いくさん", {"龍宮の使い。みるてのお目付け役らしい。", "ものしりな他、袖と電気を使った攻撃が得意。"}},
    {"しゃんはい", {"自律・会話機能を持つ特製の上海人形。", "バクハツ、レーザーとなかなかの高性能。"}},
    {"めんるい", {"永遠亭に住む月の兎。麺打ち修行中。", "波長を操り、サポートをメインに行う。"}},
    {"もこう", {"薬の力で不老不死になった人。何度でも蘇るさ！", "炎を使った攻撃や蘇生スペルを覚える。"}},
    {"ゆうぎ", {"山の四天王と呼ばれる鬼のうちの一人。", "そのでたらめな怪力が持ち味。"}},
    {"ゆうか", {"幻想郷最強クラスの妖怪。Sっ気のかたまり。", "花を操るなんて造作もありません。"}},
};

// Indexed by a rank that DrawRoster clamps to 0..2.
const char* const kRankLabels[3] = {"ランク　ノーマル", "ランク　スーパー", "ランク　ウルトラ"};

// Gives 0 for a kind out of range or an empty list, so drawing and collision calls always receive
// some handle.
int FirstStandingPicture(int kind) {
  if (kind < 0 || kind >= kPartnerListKinds) return 0;
  const PictureList& standing = spriteBank.partnerLists[kind][0];
  return standing.empty() ? 0 : standing[0];
}

int PictureOf(const MapObject& object) { return object.pictures.empty() ? 0 : object.pictures[0]; }

// Map collision for the partner at its current place. The velocities are references, so callers
// can pass zeros or the fall speed.
void CollidePartner(double& vx, double& vy) {
  FieldState& f = F();
  CollideWithMap(f.partnerX, f.partnerY, vx, vy, -1, FirstStandingPicture(P().partnerIndex), f.partnerAirborne,
                 kLayoutCharacter, kModeThrown);
}


// A partner that is beyond the leash horizontally, or airborne, replays the heroine's trail from
// kTrailLag entries back. Otherwise it falls under gravity, with the fall speed capped at 20.
void Walk() {
  FieldState& f = F();
  const PlayerState& p = P();
  bool replayed = false;
  double replayY = 0;
  if (std::fabs(f.partnerX - p.heroX) > kPartnerLeash || f.partnerAirborne) {
    int n = TrailReplayEntry(f.trailIndex);
    double x = f.heroTrail[0][n - 1], y = f.heroTrail[1][n - 1];
    // An x of 0 marks a slot that ClearHeroTrail emptied. The partner then keeps its place.
    if (x != 0) {
      f.partnerX = x;
      f.partnerY = p.partnerIndex == kPartnerUdonge ? y - 10 : y;
      replayed = true;
      replayY = y;
    }
    // The vertical speed is the difference between two trail entries in a row. It is skipped at
    // entry 1, because n - 2 would index -1.
    if (n != 1) f.partnerVy = y - f.heroTrail[1][n - 2];
    // A collision with zero velocity only settles the replayed place against the map.
    double still = 0, stillY = 0;
    CollidePartner(still, stillY);
  } else {
    f.partnerVy = std::min(f.partnerVy + f.gravity, 20.0);
    double still = 0, rising = 0;
    // Only a falling speed goes into the collision. While partnerVy is negative, a zero stands in,
    // so the collision does not move it upward.
    CollidePartner(still, f.partnerVy >= 0 ? f.partnerVy : rising);
  }
  // Left far behind (a fall, a lift): it catches up at once.
  if (std::hypot(f.partnerX - p.heroX, f.partnerY - p.heroY) > kFarAway) {
    f.partnerX = p.heroX;
    // After a replay it is put 10 above the replayed point rather than at the heroine.
    f.partnerY = replayed ? replayY - 10 : p.heroY;
  }
}

// ---- the sleeve grapple --------------------------------------------------------------

struct Sleeve {
  // -1 until RunSleeveGrapple loads the two pictures.
  int sleevePicture = -1, armPicture = -1;
  bool left = false;  // thrown to the left
  // A horizontal shift of ±10 that puts the arm on the side of the throw.
  double armOffset = 0;
  // A vector of length 10 at right angles to the band; adding it to both ends gives the quad its
  // width.
  double ox = 0, oy = 0;  // the band's width
  double angle = 0;       // the arm's
};

// One grapple frame. The band quad is drawn after the heroine and enemies but before the arm and
// partner, so the partner covers the band's start.
void DrawGrapple(const Sleeve& s, double sx, double sy, double tx, double ty, int running, int airborne,
                 int32_t walkCounter) {
  const FieldState& f = F();
  DrawFieldBackground();
  KitSetScaleFilter(1);
  DrawFieldHeroine(s.left, running, airborne, walkCounter, 0);
  DrawFieldEnemies();
  KitDrawImageQuad(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(tx), static_cast<int>(ty),
                   static_cast<int>(tx + s.ox), static_cast<int>(ty + s.oy), static_cast<int>(sx + s.ox),
                   static_cast<int>(sy + s.oy), s.sleevePicture, 1);
  KitDrawImageRotated(static_cast<int>(f.partnerX - f.scrollX + s.armOffset),
                      static_cast<int>(f.partnerY - f.scrollY + 10), 0.25, s.angle, s.armPicture, 1, s.left);
  DrawFieldPartner(8, s.left, running, airborne, walkCounter, 0);
  DrawMapObjects();
  KitSetScaleFilter(0);
  DrawFieldBackdrop(kWaterAndDarkness);
}

// The sleeve sound plays twice in each 20-frame phase, on frames 0 and 10.
void SleeveSound(int frame) {
  if (frame == 0 || frame == 10) KitPlaySound(soundBank.handles[kSeSode], 1, 1);
}

// The camera follows the heroine while she is pulled.
void PullCamera() {
  FieldState& f = F();
  const PlayerState& p = P();
  double tx = p.heroX - 320, ty = p.heroY - 240;
  if (f.scrollX < tx && f.scrollX + 640 < f.mapWidth) f.scrollX = static_cast<int32_t>(tx);
  if (tx < f.scrollX && f.scrollX > 0) f.scrollX = static_cast<int32_t>(tx);
  if (f.scrollY < ty && f.scrollY + 480 < f.mapHeight) f.scrollY = static_cast<int32_t>(ty);
  if (ty < f.scrollY && f.scrollY > 0) f.scrollY = static_cast<int32_t>(ty);
}

// Rows are 40 pixels apart. With ranks, a rank-0 row is dark grey and a higher rank light grey,
// for both the name and the label; without ranks the text is black.
void DrawRoster(int cursor, bool ranks) {
  const int count = std::min(P().partnerCount, kPartnerKinds);
  KitSetScaleFilter(1);
  for (int i = 0; i < count; ++i) {
    KitDrawImageRotated(70, 90 + 40 * i, 0.1, 0.0, FirstStandingPicture(i), 1);
    unsigned colour = KitGetColor(0, 0, 0);
    if (ranks) {
      int rank = std::clamp(partnerStats[i].rank, 0, 2);
      colour = rank == 0 ? KitGetColor(32, 32, 32) : KitGetColor(160, 160, 160);
      KitDrawText(210, 82 + 40 * i, kRankLabels[rank], colour, Font(1));
    }
    KitDrawText(90, 82 + 40 * i, kPartnerTexts[i].name, colour, Font(1));
  }
  KitSetScaleFilter(0);
  KitDrawImage(20, 75 + 40 * cursor, spriteBank.nextMark, 1);
}

// ---- the partner window ----------------------------------------------------------

void DrawSwapFrame(double scale) {
  DrawFieldBackdrop(kFieldWithoutParty);
  DrawFieldBackdrop({FieldLayer::kHeroine});
  DrawPartnerScaled(scale);
  DrawFieldBackdrop(kWaterAndDarkness);
}

// Each phase lasts 20 frames. The y steps -10 + i add up to -10 per phase, so the partner ends 10
// pixels above where the phase began. The first phase reaches the heroine's x because dx is a
// twentieth of the distance.
void SwapPartner(int cursor) {
  FieldState& f = F();
  PlayerState& p = P();
  // The old partner hops onto the heroine and shrinks away.
  double dx = (p.heroX - f.partnerX) / 20;
  f.partnerY = p.heroY;
  f.partnerAbilityState = 0;
  KitPlaySound(soundBank.handles[kSeNakamaChangeIn], 1, 1);
  for (int i = 0; i < 20; ++i) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    f.partnerY += -10 + i;
    f.partnerX += dx;
    DrawSwapFrame(1 - 0.05 * i);
    KitFlip();
  }
  // The new one hops off her and grows.
  dx = dx >= 0 ? -4 : 4;
  p.partnerIndex = cursor;
  f.partnerVy = 0;
  f.partnerVx = 0;
  // Only kinds 0 and 1 get their bob step reset here.
  if (cursor == 0 || cursor == 1) f.partnerBobStep = 0.05;
  KitPlaySound(soundBank.handles[kSeNakamaChangeOut], 1, 1);
  for (int i = 0; i < 20; ++i) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    f.partnerY += -10 + i;
    f.partnerX += dx;
    DrawSwapFrame(0.05 * i);
    KitFlip();
  }
}

}  // namespace

// The partner is kept inside ±kPartnerLeash horizontally and ±kPartnerLeash/2 vertically around
// the heroine, then bobs. With a step of 0.05, vy climbs from 0 to 1.05 over 21 frames, then the
// step flips and vy falls back.
void HoverPartner() {
  FieldState& f = F();
  const PlayerState& p = P();
  if (p.heroX - f.partnerX > kPartnerLeash) f.partnerX = p.heroX - kPartnerLeash;
  if (p.heroX - f.partnerX < -kPartnerLeash) f.partnerX = p.heroX + kPartnerLeash;
  if (p.heroY - f.partnerY > kPartnerLeash / 2) f.partnerY = p.heroY - kPartnerLeash / 2;
  if (p.heroY - f.partnerY < -kPartnerLeash / 2) f.partnerY = p.heroY + kPartnerLeash / 2;
  f.partnerVy += f.partnerBobStep;
  if (std::fabs(f.partnerVy) > 1) f.partnerBobStep = -f.partnerBobStep;
  f.partnerY += f.partnerVy;
}

const char* PartnerName(int kind) { return kind >= 0 && kind < kPartnerKinds ? kPartnerTexts[kind].name : ""; }

const char* PartnerLine(int kind, int line) {
  if (kind < 0 || kind >= kPartnerKinds || line < 0 || line > 1) return "";
  return kPartnerTexts[kind].lines[line];
}

// These three kinds hover. Every other kind walks through Walk.
bool IsHoveringPartner(int kind) { return kind == kPartnerIku || kind == kPartnerShanghai || kind == kPartnerMokou; }

// The 1-based trail entry kTrailLag behind trailIndex. It wraps once around the ring when the
// result is 0 or less, and is clamped to 1..kTrailLength.
int TrailReplayEntry(int32_t trailIndex) {
  int n = trailIndex - kTrailLag;
  if (n <= 0) n += kTrailLength;
  return std::clamp(n, 1, kTrailLength);
}

// Zeroes both rows, so Walk sees every x as 0, meaning no entry.
void ClearHeroTrail() {
  FieldState& f = F();
  f.trailIndex = 0;
  std::fill(&f.heroTrail[0][0], &f.heroTrail[0][0] + 2 * kTrailLength, 0.0);
}

// Advances first, then writes slot trailIndex - 1. On reaching kTrailLength the index drops to 0,
// so the next write lands in slot 0.
void RecordHeroTrail(double x, double y) {
  FieldState& f = F();
  f.trailIndex = std::clamp(f.trailIndex + 1, 1, kTrailLength);
  f.heroTrail[0][f.trailIndex - 1] = x;
  f.heroTrail[1][f.trailIndex - 1] = y;
  if (f.trailIndex >= kTrailLength) f.trailIndex = 0;
}

void UpdateFieldPartner() {
  FieldState& f = F();
  const PlayerState& p = P();
  // The leash test below uses the place before this frame's move.
  const double x0 = f.partnerX;
  if (IsHoveringPartner(p.partnerIndex)) {
    // A hovering partner whose ability is running is left where the ability puts it.
    if (f.partnerAbilityState == 0) HoverPartner();
  } else {
    Walk();
  }
  // The trail is emptied while the partner is grounded within the leash, so each replay starts
  // from fresh entries.
  if (!f.partnerAirborne && std::fabs(x0 - p.heroX) <= kPartnerLeash) {
    ClearHeroTrail();
  } else {
    RecordHeroTrail(p.heroX, p.heroY);
  }
}

// Starting best at 600, above the 250 reach, lets the first bar in reach win. Because the test is
// a strict <, a tie keeps the lower index.
int FindNearestSleeveBar() {
  const FieldState& f = F();
  const PlayerState& p = P();
  float best = 600;
  int result = -1;
  for (size_t i = 0; i < f.mapObjects.size(); ++i) {
    const MapObject& bar = f.mapObjects[i];
    if (bar.kind != kSleeveBar) continue;
    float dx = static_cast<float>(p.heroX - bar.x), dy = static_cast<float>(p.heroY - bar.y);
    float r = std::sqrt(dx * dx + dy * dy);
    if (r <= kSleeveReach && r < best) {
      best = r;
      result = static_cast<int>(i);
    }
  }
  if (result != -1) DrawCheckMark(result);
  return result;
}

// The bar is copied so its place and size stay fixed through all 40 frames. Both pictures are
// freed on every way out.
void RunSleeveGrapple(int barIndex, int, int running, int airborne, int32_t walkCounter, int) {
  FieldState& f = F();
  PlayerState& p = P();
  if (barIndex < 0 || barIndex >= static_cast<int>(f.mapObjects.size())) return;
  const MapObject bar = f.mapObjects[barIndex];
  int w = 0, h = 0;
  KitGetImageSize(PictureOf(bar), &w, &h);

  Sleeve s;
  s.sleevePicture = KitLoadImage(".\\Graphic\\Sode.png");
  s.armPicture = KitLoadImage(".\\Graphic\\Iku-SodeArm.png");
  auto freePictures = [&s] {
    KitDeleteImage(s.sleevePicture);
    KitDeleteImage(s.armPicture);
  };
  f.partnerX = p.heroX;
  f.partnerY = p.heroY;

  // The throw goes left when the bar is at or left of the heroine's x; side is then -1.
  s.left = bar.x <= p.heroX;
  const double side = s.left ? -1 : 1;
  s.armOffset = 10 * side;
  // The hand, in screen coordinates: 5 pixels toward the throw and 5 down from the heroine.
  double sx = p.heroX + 5 * side - f.scrollX, sy = p.heroY + 5 - f.scrollY;

  float ddx = static_cast<float>((bar.x - f.scrollX) - sx), ddy = static_cast<float>((bar.y - f.scrollY) - sy);
  float d = std::sqrt(ddx * ddx + ddy * ddy);
  // A distance of 0 becomes 1, so the divisions below stay finite.
  if (d == 0) d = 1;  // the bar right at her hand: no band, a level arm
  const double stepX = ddx / 20.0, stepY = ddy / 20.0;
  s.ox = -10 * ddy / d * side;
  s.oy = 10 * ddx / d * side;
  // The clamp keeps float rounding of ddy/d inside asin's domain.
  s.angle = std::asin(std::clamp(ddy / d, -1.0f, 1.0f)) * side;

  // The throw: the tip flies to the bar; a wall on the way ends it.
  double tx = sx, ty = sy;
  for (int i = 0; i < kGrappleFrames; ++i) {
    if (KitProcessMessages() != 0) break;
    tx += stepX;
    ty += stepY;
    double mapX = tx + f.scrollX, mapY = ty + f.scrollY;
    // A solid cell ends the throw only outside the bar picture's half extents, which use integer
    // halves of w and h.
    bool outsideBar = std::fabs(mapX - bar.x) > w / 2 || std::fabs(mapY - bar.y) > h / 2;
    if (IsMapCellSolid(static_cast<float>(mapX), static_cast<float>(mapY)) && outsideBar) {
      freePictures();
      return;
    }
    DrawGrapple(s, sx, sy, tx, ty, running, airborne, walkCounter);
    SleeveSound(i);
    KitFlip();
  }

  // The pull: the partner and the heroine fly along the band.
  for (int i = 0; i < kGrappleFrames; ++i) {
    if (KitProcessMessages() != 0) break;
    PullCamera();
    f.partnerX += stepX;
    f.partnerY += stepY;
    p.heroX += stepX;
    p.heroY += stepY;
    sx = f.partnerX + 5 * side - f.scrollX;
    sy = f.partnerY + 5 - f.scrollY;
    DrawGrapple(s, sx, sy, bar.x - f.scrollX, bar.y - f.scrollY, running, airborne, walkCounter);
    SleeveSound(i);
    KitFlip();
  }

  // She lands on the bar.
  p.heroX = bar.x;
  p.heroY = bar.y - bar.halfHeight - 47;
  p.heroVx = 0;
  p.heroVy = 0;
  freePictures();
}

void RunPartnerSwitchWindow() {
  const PlayerState& p = P();
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  ListMenu menu;
  // At least one row, so the cursor clamp has a valid range even with no partners.
  menu.rows = std::max(1, std::min(p.partnerCount, kPartnerKinds));
  menu.cursor = std::clamp(p.partnerIndex, 0, menu.rows - 1);
  // B does not close this window; only A, or letting go of L, does.
  menu.cancelWithB = false;
  PadEdges pad = PadEdges::Settled();
  // The window stays while L is held; A takes the partner under the cursor at once.
  while (KitProcessMessages() == 0) {
    DrawFieldBackdrop(kFieldWithoutParty);
    DrawFieldBackdrop({FieldLayer::kPartner, FieldLayer::kHeroine, FieldLayer::kOverlay, FieldLayer::kDarkness});
    KitDrawImage(20, 60, window.Handle(), 0);
    {
      WindowTextBox box(window.Handle(), 20, 60, "the partner window");
      DrawPartnerRoster(menu.cursor);
    }
    TwoLineBox(PartnerLine(menu.cursor, 0), PartnerLine(menu.cursor, 1));
    // A choice or a released L ends the loop. The swap below happens only if the cursor moved.
    if (TakeMenuInput(menu, pad) == MenuEvent::kChosen || !pad.Held(gameConfig.padL)) break;
    KitFlip();
    pad.Roll();
  }
  if (menu.cursor != p.partnerIndex) SwapPartner(menu.cursor);
}

void DrawPartnerRoster(int cursor) { DrawRoster(cursor, false); }

void DrawRankUpRoster(int cursor) { DrawRoster(cursor, true); }

// Kinds outside kPartnerIku..kPartnerMokou draw nothing.
void DrawPartnerCheer(int32_t frame, int mirror) {
  const FieldState& f = F();
  const int kind = P().partnerIndex;
  if (kind < kPartnerIku || kind > kPartnerMokou) return;
  const PictureList& cheer = spriteBank.partnerVictory[kind];
  const int n = static_cast<int>(cheer.size());
  if (n == 0 || frame < 0) return;
  int picture = 0;
  double y = f.partnerY;
  switch (kind) {
    case kPartnerIku:
      // Kind Iku plays its pictures once and holds the last. With n = 4, frame 60 gives min(60, 9)
      // / 3 = 3. Iku is drawn 14 above the heroine.
      picture = std::min(frame, 3 * n - 3) / 3;
      y = P().heroY - 14;
      break;
    // Shanghai changes picture every frame, Udonge every 3 frames, and the rest every 2.
    case kPartnerShanghai: picture = frame % n; break;
    case kPartnerUdonge: picture = (frame / 3) % n; break;
    default: picture = (frame / 2) % n; break;
  }
  KitSetScaleFilter(1);
  KitDrawImageRotated(static_cast<int>(f.partnerX - f.scrollX), static_cast<int>(y - f.scrollY), 0.25, 0.0,
                      cheer[picture], 1, mirror);
  KitSetScaleFilter(0);
}
