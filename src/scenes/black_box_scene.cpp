// Stage 2 area 6: the black box ambushes the party, is beaten, hands over the paper
// mode, explains it and folds away for good.
#include <algorithm>
#include <vector>

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

using L = SceneLayer;

namespace {

// The box of the area's list (the area's loading appends it after the area's own
// objects), or -1 when the area has none.
int BlackBoxIndex() {
  // find_if stops at the first box, so with two boxes in the list only the earlier one is found.
  const auto& objects = fieldState.mapObjects;
  const auto box = std::find_if(objects.begin(), objects.end(), [](const MapObject& o) { return o.kind == kBlackBox; });
  return box == objects.end() ? -1 : static_cast<int>(box - objects.begin());
}

// The beaten box, taken out of the area's list: from now on the scene draws it.
struct BeatenBox {
  // Copies the position before erasing, because `box` refers into the vector and is invalid once
  // erased. The first picture moves into `closed`, the rest are deleted, and the object leaves the
  // list, so the field stops drawing it. With no box, everything keeps its defaults.
  BeatenBox() {
    const int index = BlackBoxIndex();
    if (index < 0) return;
    MapObject& box = fieldState.mapObjects[index];
    x = box.x;
    y = box.y;
    if (!box.pictures.empty()) closed.Adopt(box.pictures[0]);
    for (size_t i = 1; i < box.pictures.size(); ++i) KitDeleteImage(box.pictures[i]);
    fieldState.mapObjects.erase(fieldState.mapObjects.begin() + index);
  }
  double x = 0, y = 0;
  OwnedPicture closed;
  OwnedPicture open{".\\Graphic\\BlackBox-Open.png"};
  OwnedPicture twinkle{".\\Graphic\\Twinkle.png"};
  bool isOpen = false;
  bool folded = false;
  // At -1 the quad is mirrored, and at 0 it collapses to a vertical line.
  double width = 1;  // the fold's width factor, -1 to +1
};

// There is no kOwn layer here: during the ambush the box is still a map object and is drawn with
// the field's objects.
const SceneLayers kBoxLayers = {L::kObjects, L::kEnemies, L::kPartner, L::kHeroine};

// Once the box has been erased from the list, speech falls back to the heroine.
Tail AtBox() {
  const int index = BlackBoxIndex();
  if (index < 0) return AtHeroine();
  return AtMapPoint(fieldState.mapObjects[index].x, fieldState.mapObjects[index].y);
}

void Ambush(SceneContext& scene) {
  SceneView view{.layers = kBoxLayers};
  Say(scene, view, AtBox(), "クックックッ……　");
  Say(scene, view, AtBox(), "のこのことこんな所までやって来るとは、", "ずいぶんと運のない奴らだ！　");
}

// The drawing lambda keeps a reference to `box`, so the returned view must not be used after the
// box is destroyed.
SceneView BoxView(BeatenBox& box) {
  SceneView view{.layers = {L::kObjects, L::kEnemies, L::kPartner, L::kHeroine, L::kOwn}};
  view.heroine.facing = fieldState.facing;
  view.partner.facing = fieldState.facing;
  view.own = [&box] {
    if (box.folded) return;
    if (!box.isOpen) {
      DrawAtMapPoint(box.closed.Handle(), box.x, box.y, 0.25, true);
      return;
    }
    int w = 0, h = 0;
    KitGetImageSize(box.open.Handle(), &w, &h);
    const Tail at = AtMapPoint(box.x, box.y);
    // w / 8 is integer division done before the scaling: a 160-pixel-wide picture at width 0.5
    // gives dx = 20 * 0.5 = 10.
    const int dx = static_cast<int>(w / 8 * box.width), dy = h / 8;
    KitDrawImageQuad(at.x - dx, at.y - dy, at.x + dx, at.y - dy, at.x + dx, at.y + dy, at.x - dx, at.y + dy,
                     box.open.Handle(), 1);
  };
  return view;
}

void GivesUp(SceneContext& scene, BeatenBox& box) {
  SceneView view = BoxView(box);
  const Tail at = AtMapPoint(box.x, box.y);
  Say(scene, view, at, "ま、まいった……　", "ここまで強いとは……　");
  Say(scene, view, AtHeroine(), "さあ、あんたの能力をよこしなさい！　");
  Say(scene, view, at, "くっ……仕方ない、", "持っていくがいい……　");
  box.isOpen = true;
  Shout(scene, view, at, "ペラペラになーれ！！");
  // White fills the screen for the first 8 frames of every 16, so 48 frames give three flashes.
  RunTimedStep(scene, 48, view, {}, [](int frame) {
    if (frame % 16 < 8) KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
  });
}

// Sparkles fall past the heroine while she sways.
void Sparkles(SceneContext& scene, BeatenBox& box) {
  PlaySlot(kSeHealBlock);
  SceneView view = BoxView(box);
  std::vector<std::pair<double, double>> sparkles;  // screen x, height above the heroine's feet
  view.ownTop = [&] {
    for (const auto& [sx, above] : sparkles)
      KitDrawImageRotated(static_cast<int>(sx), static_cast<int>(playerState.heroY - above - fieldState.scrollY), 1.0,
                          0, box.twinkle.Handle(), 1, 0);
  };
  view.layers.push_back(L::kOwnTop);
  RunTimedStep(scene, 120, view, [&](int frame) {
    // A sparkle starts every 8 frames at height 55 and drops 3 per frame. It is erased once below
    // -55, after 37 drops (55 - 3 * 37 = -56).
    if (frame % 8 == 0)
      sparkles.push_back({playerState.heroX + KitRandom(56) - 28 - fieldState.scrollX, 55});
    for (auto& sparkle : sparkles) sparkle.second -= 3;
    std::erase_if(sparkles, [](const auto& s) { return s.second < -55; });
    // One sway takes 10 frames; phase 5 is the peak turn of 10.
    const int phase = frame % 10;  // 0, 2, 4 ... 10 and back down in steps of 2
    view.heroine.turn = phase <= 5 ? phase * 2 : (10 - phase) * 2;
    view.partner.turn = view.heroine.turn;
  });
}

void Explains(SceneContext& scene, BeatenBox& box) {
  SceneView view = BoxView(box);
  const Tail at = AtMapPoint(box.x, box.y);
  Narrate(scene, view, "ペーパーモードを習得した！　　　");
  Say(scene, view, at, "ペーパーモードはフィールドでRを押すと、　　　", "押している間体がペラペラになってしまうのだ");
  Say(scene, view, at, "床の狭い隙間なんかを通れるようになるぞ！　　　", "せいぜい有効活用するがいい　　");
  Say(scene, view, at, "では、さらばだ！　");
  // (frame - 5) * 0.2 runs from -1 at frame 0, through 0 at frame 5, to +1 at frame 10, so the box
  // flips over. The next step shrinks it from 1 toward 0.2 before it is hidden.
  RunTimedStep(scene, 11, view, [&box](int frame) { box.width = (frame - 5) * 0.2; });
  RunTimedStep(scene, 5, view, [&box](int frame) { box.width = (frame - 5) * -0.2; });
  box.folded = true;
}

}  // namespace

void RunBlackBoxScene() {
  SceneContext scene;
  Ambush(scene);
  // If the battle is not won, the scene ends here: the box stays in the area's list and no story
  // flag is raised.
  if (!RunSceneBattle(scene, SceneBattle::kBlackBox, false, KeepPlace::kWholePixelsAndSpeed)) return;
  {
    // The block ends the box, and with it the views that capture it, before the story moves on.
    BeatenBox box;
    GivesUp(scene, box);
    Sparkles(scene, box);
    Explains(scene, box);
  }
  RaiseStory(kStoryBlackBoxBeaten);
  playerState.flatModeUnlocked = 1;
}
