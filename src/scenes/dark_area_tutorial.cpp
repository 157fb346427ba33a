// The first arrival in the underground's dark area 3: Mokou lights the way, becomes the
// walking partner and explains what the dark means in battle.
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"
#include "scenes/underground_view.h"

void RunDarkAreaTutorial() {
  SceneContext scene;
  {
    OwnedPicture surprise(".\\Graphic\\Mirte-Surprise.png");
    Say(scene, UndergroundView(0, surprise.Handle()), AtHeroine(), "な、何これ！　真っ暗じゃない！　");
  }
  StandPartnerForTalk();
  playerState.partnerIndex = kPartnerMokou;
  const SceneView view = UndergroundView();
  Say(scene, view, AtPartner(), "私の能力を使えば明るくなるよ　");
  Say(scene, view, AtPartner(), "あと、暗いところで戦闘になると　", "攻撃手段がかなり制限されてしまうんだ　　　　",
      "なかまで戦えるのは実質私だけになるね　　");
  Say(scene, view, AtPartner(), "もしスーパーブロックを見かけたら　　", "私をランクアップさせておくことをオススメするよ　");
  Say(scene, UndergroundView(1), AtHeroine(), "なんだか張り切ってるわね……　", "まあ、そういうことなら任せるわ　");
  RaiseStory(kStoryDarkAreaShown);
}
