// A next to the town's outdoor character: what she says depends on the story.
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"

namespace {

void PeachHint(SceneContext& scene, const SceneView& view, Tail her) {
  Say(scene, view, her, "変な桃なら魔法の森の方に逃げてったよー　");
  Say(scene, view, her, "ねえねえ、その帽子の桃ちょうだい？　");
  Say(scene, view, AtHeroine(), "あげないわよ！　");
}

void CardTips(SceneContext& scene, const SceneView& view, Tail her) {
  Say(scene, view, her, "デッキの最大枚数は上げておいたほうがいいよー　", "ボス戦は長いからカードが大事なのだー　");
  Say(scene, view, her, "デッキは使い分けるといいよー　", "ドロー系のバッジがあれば、弱い敵なら", "１ターンで倒せるしね　");
  Say(scene, view, AtHeroine(), "あんた、なんでそんなに詳しいのよ？　");
  Say(scene, view, her, "そういう役回りなのかー　");
  Say(scene, view, AtHeroine(), "……なんだか　ぞっとするわね　");
}

}  // namespace

void TalkToTownNpc() {
  FieldState& f = fieldState;
  if (f.fieldNpcs.empty()) return;
  // She stops and the party turns to the character whatever the story; from the story's
  // end the character has nothing more to say.
  playerState.heroVx = 0;
  const FieldNpc& npc = f.fieldNpcs[0];
  const int facing = npc.facing == 0 ? 1 : 0;
  f.facing = static_cast<uint8_t>(facing);
  f.partnerFacing = static_cast<uint8_t>(facing);
  if (f.storyProgress >= kStorySuikaBeaten) return;
  SceneContext scene;
  SceneView view{.layers = kSceneTownTalk};
  view.heroine.facing = facing;
  view.partner.facing = facing;
  const Tail her = AtMapPoint(npc.x, npc.y);
  if (f.storyProgress < kStoryKaguyaBeaten) {
    PeachHint(scene, view, her);
  } else {
    CardTips(scene, view, her);
  }
}
