// At the right edge of stage 3 area 10 while Eientei is closed: the heroine turns back.
#include <algorithm>

#include "core/field_state.h"
#include "core/player_state.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"

namespace {
constexpr int kExitZoneWidth = 100;
}  // namespace

void RunTurnBackTalk() {
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  SceneContext scene;
  const FieldState& f = fieldState;
  SceneView view{.layers = {SceneLayer::kObjects, SceneLayer::kPartner, SceneLayer::kHeroine, SceneLayer::kEnemies}};
  view.partner.facing = f.facing;
  view.heroine.expression = closeEye.Handle();
  // Two talks, each closed by A.
  Say(scene, view, AtHeroine(), "めんどいのはわかるが、おとなしく戻ってくれ　　　");
  Say(scene, view, AtHeroine(), "ゲームが進まんだろ　");
  // Back by 20 pixels and in any case out of the edge's exit zone (its last 100
  // pixels): a heroine left inside it would meet the talk again on the next frame,
  // and again, and never play on.
  playerState.heroX -= 20;
  const double zone = f.mapWidth - kExitZoneWidth;
  if (f.mapWidth > kExitZoneWidth) playerState.heroX = std::min(playerState.heroX, zone - 1);
  playerState.heroVx = 0;
}
