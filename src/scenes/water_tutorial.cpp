// The first arrival in the underground's area 5 while its water is up: Iku warns that the
// water sends the party back as a fall into a hole does.
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"
#include "scenes/underground_view.h"

void RunWaterTutorial() {
  SceneContext scene;
  const int32_t walking = playerState.partnerIndex;
  {
    OwnedPicture surprise(".\\Graphic\\Mirte-Surprise.png");
    Say(scene, UndergroundView(0, surprise.Handle()), AtHeroine(), "わっ、水が溜まってる！　");
  }
  StandPartnerForTalk();
  playerState.partnerIndex = kPartnerIku;
  const SceneView view = UndergroundView();
  Say(scene, view, AtPartner(), "水に入ると、穴に落ちたときと同じく　", "元いた場所に戻されてしまいます　");
  Say(scene, view, AtPartner(), "水位を下げないと進めない場所もあるので　", "注意しましょう　");
  Say(scene, UndergroundView(0), AtHeroine(), "ふふん、紙はしょせん紙ってことね　");
  playerState.partnerIndex = walking;
  RaiseStory(kStoryWaterShown);
}
