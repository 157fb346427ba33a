// Single sprites the field's sequences draw over the layers: the heroine's action
// poses, one partner picture, the turning heroine of the pipes, the squashed door,
// the check mark, the block fragments and the explosion puff.
#include <algorithm>
#include <cmath>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_drawing.h"
#include "field/field_layer_common.h"
#include "kit/kit.h"

using namespace field_layers;

namespace {

// Row 0 of heroineActions is the hammer swing, which is drawn at 0.28 scale instead of 0.25.
constexpr int kHammerSwingSet = 0;

// Null when partnerIndex or set falls outside partnerLists, so the callers skip the draw instead
// of indexing past the table.
const PictureList* PartnerSet(int set) {
  int p = playerState.partnerIndex;
  if (p < 0 || p >= kPartnerListKinds || set < 0 || set >= kPartnerLists) return nullptr;
  return &spriteBank.partnerLists[p][set];
}

const MapObject* ObjectAt(int index) {
  const auto& objects = fieldState.mapObjects;
  if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
  return &objects[index];
}

// -1 when pose list 0 is empty, and PictureSize then gives 0 x 0.
int FirstStandingPicture() { return PictureAt(spriteBank.heroinePoses[0], 0); }

void DrawPieces(const BlockFragment (&pieces)[4]) {
  for (int i = 0; i < 4; ++i) {
    const BlockFragment& piece = pieces[i];
    // Each piece is drawn at half scale and unrotated; i % 2 sets the mirror flag.
    KitDrawImageRotated(ScreenX(piece.x), ScreenY(piece.y), 0.5, 0.0, spriteBank.fragmentPicture, 1,
                        i % 2);  // the second and fourth mirrored
  }
}

}  // namespace

void DrawActionSprite(int set, int frame, int mirror) {
  if (set < 0 || set >= kHeroineActionRows) return;
  // A frame past the set's end holds its last picture.
  int picture = ClampedPictureAt(spriteBank.heroineActions[set], frame);
  if (picture == -1) return;
  double scale = set == kHammerSwingSet ? 0.28 : 0.25;  // the swing is drawn a little larger
  // The scale filter is on only around this draw and goes back to 0 after it.
  KitSetScaleFilter(1);
  KitDrawImageRotated(ScreenX(playerState.heroX), ScreenY(playerState.heroY), scale, 0.0, picture, 1,
                      mirror == 1 ? 1 : 0);
  KitSetScaleFilter(0);
}

void DrawPartnerFrame(int set, int mirror, int32_t frame) {
  const PictureList* list = PartnerSet(set);
  if (!list || list->empty()) return;
  KitSetScaleFilter(1);
  // The frame is clamped, so a frame counter running past the list holds its last picture.
  KitDrawImageRotated(ScreenX(fieldState.partnerX), ScreenY(fieldState.partnerY), 0.25, 0.0,
                      ClampedPictureAt(*list, frame), 1, mirror == 1 ? 1 : 0);
  KitSetScaleFilter(0);
}

void DrawPartnerScaled(double scale) {
  const PictureList* list = PartnerSet(0);
  if (!list || list->empty()) return;
  // The given scale multiplies the usual 0.25. The picture is mirrored while fieldState.facing is
  // 1.
  KitDrawImageRotated(ScreenX(fieldState.partnerX), ScreenY(fieldState.partnerY), scale * 0.25, 0.0,
                      list->front(), 1, fieldState.facing == 1 ? 1 : 0);
}

void DrawHeroineSpin(double radius, double angle) {
  int picture = FirstStandingPicture();
  int w = 0, h = 0;
  PictureSize(picture, w, h);
  // The heroine is drawn at a quarter of her picture's size.
  w /= 4;
  h /= 4;
  const PlayerState& p = playerState;
  // The centre swings sideways by radius * sin(angle) while the width shrinks by cos(angle). At
  // angle 0 she is full width at heroX, at pi/2 she is edge-on, and past that the negative cosine
  // swaps left and right, mirroring her.
  double cx = p.heroX + radius * std::sin(angle);
  double a = std::cos(angle) * w / 2;
  int left = ScreenX(cx - a), right = ScreenX(cx + a);
  int top = ScreenY(p.heroY - h / 2), bottom = ScreenY(p.heroY + h / 2);
  KitDrawImageQuad(left, top, right, top, right, bottom, left, bottom, picture, 1);
}

void DrawHeroineFlip(double radius, double angle) {
  int picture = FirstStandingPicture();
  int w = 0, h = 0;
  PictureSize(picture, w, h);
  w /= 4;
  h /= 4;
  const PlayerState& p = playerState;
  // The same turn about the horizontal axis: the centre moves up and down and the height shrinks
  // by cos(angle), so past pi/2 she is drawn upside down.
  double cy = p.heroY + radius * std::sin(angle);
  double a = std::cos(angle) * h / 2;
  int left = ScreenX(p.heroX - w / 2), right = ScreenX(p.heroX + w / 2);
  int top = ScreenY(cy - a), bottom = ScreenY(cy + a);
  KitDrawImageQuad(left, top, right, top, right, bottom, left, bottom, picture, 1);
}

void DrawObjectSquashed(int32_t steps, int index) {
  const MapObject* object = ObjectAt(index);
  if (!object) return;
  int picture = PictureAt(object->pictures, 0);
  int w = 0, h = 0;
  PictureSize(picture, w, h);
  // The right edge stays; past 20 steps the picture opens again mirrored.
  double right = object->x - fieldState.scrollX + w / 2;
  double top = object->y - fieldState.scrollY - h / 2;
  // With w 40: steps 10 gives left = right - 20, steps 20 gives zero width, and steps 30 gives
  // left = right + 20, which is mirrored.
  double left = right - w * (1 - 0.05 * steps);
  int xL = static_cast<int>(left), xR = static_cast<int>(right);
  int yT = static_cast<int>(top), yB = static_cast<int>(top + h);
  KitSetScaleFilter(1);
  KitDrawImageQuad(xL, yT, xR, yT, xR, yB, xL, yB, picture, 1);
  KitSetScaleFilter(0);
}

void DrawCheckMark(int index) {
  const MapObject* object = ObjectAt(index);
  if (!object) return;
  int w = 0, h = 0;
  PictureSize(PictureAt(object->pictures, 0), w, h);
  // The mark is placed from the object's own first picture: 16 pixels left of its centre and 37
  // pixels above its top edge.
  KitDrawImage(ScreenX(object->x - 16), ScreenY(object->y - h / 2 - 37), spriteBank.objectCheckPicture, 1);
}

void DrawBlockFragments(int live) {
  // Nothing is drawn while live is 0.
  if (live) DrawPieces(fieldState.blockFragments);
}

void DrawFragmentBurst(int index, int live) {
  const auto& bursts = fieldState.fragmentBursts;
  // A dead burst or an index outside fragmentBursts draws nothing.
  if (!live || index < 0 || index >= static_cast<int>(bursts.size())) return;
  DrawPieces(bursts[index].pieces);
}

void SplashEffect(int32_t x, int32_t y, int32_t frame) {
  // The puff fades 8 a frame and sinks half a pixel a frame; gone at frame 32.
  KitSetBlendMode(1, std::max(0, 255 - 8 * frame));
  // Explosion pictures 0 to 8 step once a frame, and from frame 8 on picture 8 is held (or the
  // list's last picture when the list is shorter). x and y are map positions, offset by the scroll
  // here directly.
  int picture = ClampedPictureAt(spriteBank.explosions, std::min(frame, 8));
  KitDrawImageRotated(x - fieldState.scrollX, y - fieldState.scrollY + frame / 2, 1.0, 0.0, picture, 1);
  // Blend mode goes back to 0 so that later draws do not take the fade.
  KitSetBlendMode(0, 0);
}
