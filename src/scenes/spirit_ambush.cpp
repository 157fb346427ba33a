// The cave under the town, at the way down into its second area: a spirit moans,
// fades into view and attacks. Beaten once, it never comes back.
#include "core/field_state.h"
#include "core/player_state.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

using L = SceneLayer;

namespace {

constexpr double kSpiritX = 400;

// 60 frames of the spirit fading in, then 30 frames of it in full view.
void Appears(SceneContext& scene, int spirit, double y) {
  int opacity = 0;
  SceneView view{.layers = {L::kPartner, L::kHeroine, L::kOwn}};
  view.own = [&] {
    KitSetBlendMode(1, opacity);
    DrawAtMapPoint(spirit, kSpiritX, y);
    KitSetBlendMode(0, 0);
  };
  RunTimedStep(scene, 60, view, [&](int frame) { opacity = static_cast<int>(frame * 4.3); });
  view.own = [&] { DrawAtMapPoint(spirit, kSpiritX, y); };
  RunTimedStep(scene, 30, view);
}

}  // namespace

void RunSpiritAmbush() {
  SceneContext scene;
  const double y = static_cast<int>(playerState.heroY - 30);
  {
    OwnedPicture spirit(".\\Graphic\\Spector-A1.png");
    const SceneView view{.layers = kScenePartnerHeroine};
    Say(scene, view, AtMapPoint(kSpiritX, y), "うらめしや～……　");
    Appears(scene, spirit.Handle(), y);
  }
  if (!RunSceneBattle(scene, SceneBattle::kSpirit, false, KeepPlace::kWholePixelsAndSpeed)) return;
  RaiseSideStory(kSideSpiritBeaten);
}
