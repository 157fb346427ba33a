// At the right edge of stage 3 area 10 while Eientei is closed: the heroine turns back.
#include "core/field_state.h"
#include "core/player_state.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"

void RunTurnBackTalk() {
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  SceneContext scene;
  const FieldState& f = fieldState;
  SceneView view{.layers = {SceneLayer::kObjects, SceneLayer::kPartner, SceneLayer::kHeroine, SceneLayer::kEnemies}};
  view.partner.facing = f.facing;
  view.heroine.expression = closeEye.Handle();
  Say(scene, view, AtHeroine(), "引き返すのは面倒だけど仕方ないわね　", "こっちに行っても話が進まないもの　");
  playerState.heroX -= 20;
  playerState.heroVx = 0;
}
