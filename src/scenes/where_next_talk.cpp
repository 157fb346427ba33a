// Outside the town's shop after the magic forest: where to go next (the doctor of
// Eientei, which the destination menu then offers).
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

namespace {
// The shop's door among the town's objects.
constexpr size_t kShopDoor = 3;
}  // namespace

void RunWhereNextTalk() {
  SceneContext scene;
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  // A town without the shop's door keeps the heroine where she stands.
  if (f.mapObjects.size() > kShopDoor) p.heroX = f.mapObjects[kShopDoor].x;
  p.heroY = 373;
  f.partnerX = p.heroX - 80;
  f.partnerY = 333;
  f.scrollX = static_cast<int32_t>(p.heroX - 320);
  f.scrollY = 0;
  const int32_t partner = p.partnerIndex;
  p.partnerIndex = kPartnerIku;

  SceneView view{.layers = kSceneTownTalk};
  SceneView closed = view;
  closed.heroine.expression = closeEye.Handle();
  Say(scene, view, AtHeroine(), "さて、これからどうしようかしら　");
  Say(scene, view, AtPartner(), "手がかりは何もありませんからねえ　");
  Say(scene, view, AtPartner(), "とりあえず、その変な前髪を", "直すところから始めてはどうです？　");
  Say(scene, closed, AtHeroine(), "……とりあえず、永遠亭の医者のところに", "行ってみましょう　");
  Say(scene, view, AtPartner(), "いい薬があるといいですねえ　");

  closeEye.Free();
  p.partnerIndex = partner;
  RaiseStory(kStoryEienteiChosen);
}
