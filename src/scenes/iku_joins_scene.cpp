// Right after the prologue, in stage 0 area 1: where to go first, Iku's tips, Iku joins
// with the jingle and her two tutorials, and the offer of a practice battle.
#include "core/field_state.h"
#include "core/list_menu.h"
#include "core/player_state.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

namespace {

using L = SceneLayer;

// The balloons of this scene point at map points as they are, without the scroll.
Tail AtIku() { return {static_cast<int>(fieldState.partnerX), static_cast<int>(fieldState.partnerY)}; }
Tail AtHer() { return {static_cast<int>(playerState.heroX - 60), static_cast<int>(playerState.heroY)}; }

void WhereToGo(SceneContext& scene) {
  SceneView view{.layers = kScenePartnerHeroine};
  Say(scene, view, AtIku(), "それで総領娘様、これからどうするんです？　");
  SceneView turned = view;
  turned.heroine = {.facing = 1, .turning = true};
  Say(scene, turned, AtHer(), "まずは情報集めね。この先に", "カッパの店があるって聞いたわ　");
  SceneView left = view;
  left.heroine.facing = 1;
  Say(scene, left, AtIku(), "ああ、最近できたお店ですね　");
  SceneView back = view;
  back.heroine = {.facing = 0, .turning = true};
  Say(scene, back, AtHer(), "そこを目指しましょう。", "ついでに道具もそろえておきたいし　");
  Say(scene, view, AtIku(), "この辺は敵もうろついてますのでご注意を　　", "体力や霊力が危なくなってきたら、私の家の扉の前　　",
      "で↑を押すと休憩ができますので活用してください　　");
}

void IkuJoins(SceneContext& scene) {
  OwnedPicture log(".\\Graphic\\Sode-Bar.png");
  SceneView view{.layers = kSceneObjectsPartnerHeroine};
  PlayJoinJingle(scene, view, "いくさんがなかまになった！　　　");
  DialogueStep tip{.text = {"　　　　　　　フィールドでCを押すと　", "　　　　　　　こんな丸太に捕まることができるぞ！　"},
                   .narration = true,
                   .overWindow = [&log] { KitDrawImageRotated(105, 70, 0.5, 0, log.Handle(), 1, 0); }};
  RunDialogueStep(scene, tip, view);
  Narrate(scene, view, "戦闘ではぐりぐりすることでヒット数が上がる　", "「ドリル」や、敵のステータスや特徴を教えてくれる　",
          "「実はものしり」を使えるぞ！　");
  EndJoinJingle(scene);
}

}  // namespace

void RunIkuJoinsScene() {
  SceneContext scene;
  WhereToGo(scene);
  IkuJoins(scene);
  if (AskYesNo(scene, "バトルの練習をしますか？　") == kNo) return;
  RunSceneBattle(scene, SceneBattle::kPractice, true);  // never lost
  RaiseStory(kStoryPracticeDone);
}
