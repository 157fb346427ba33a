// The first visit to Kaguya in Eientei: the heroine wants her peach back, the princess
// was never ill and takes the fight, an immortal that cannot be beaten. Back before
// Eientei, Udonge tells of her master's medicine and of the hidden laboratory.
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/eientei_kaguya.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

namespace {

using L = SceneLayer;

struct Pictures {
  OwnedPicture angry{".\\Graphic\\Mirte-AngryS2.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture kaguyaAttack{".\\Graphic\\Kaguya-A1.png"};
  OwnedPicture kaguyaLaugh{".\\Graphic\\Kaguya-laugh.png"};
};

// The party walks in from the left out of the dark, Kaguya waiting; she notices them.
void Arrive(SceneContext& scene, KaguyaFigure& kaguya, SceneView& view) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  view.layers = {L::kPartner, L::kHeroine, L::kOwn};
  auto walk = [&](int) {
    p.heroX += 4;
    f.partnerX += 4;
    ++view.heroine.walk;
    view.partner.walk = view.heroine.walk;
  };
  RunTimedStep(scene, 30, view, walk, [](int frame) { DrawBlackOver(270 - 9 * frame); });
  RunTimedStep(scene, 25, view, walk);
  SceneView standing = view;
  standing.heroine.walk = standing.partner.walk = 0;
  PlaySlot(kSeAware);
  RunTimedStep(scene, 30, standing, {}, [&](int) { kaguya.MarkNoticed(); });
}

void Confront(SceneContext& scene, KaguyaFigure& kaguya, const Pictures& pictures) {
  SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kEnemies, L::kOwn}};
  view.own = [&kaguya] { kaguya.Draw(); };
  SceneView angry = view, closed = view;
  angry.heroine.expression = pictures.angry.Handle();
  closed.heroine.expression = pictures.closeEye.Handle();
  Say(scene, angry, AtHeroine(), "借金取りよ！　", "あんたが食べた桃、返してもらいに来たわ！　");
  ShowPartner(kPartnerUdonge);
  Say(scene, angry, AtPartner(), "姫様、助けに来ましたよ！　");
  Say(scene, angry, kaguya.At(), "あら、みんなそろって何の用かしら？　");
  Say(scene, closed, AtHeroine(), "……あれ？　");
  Say(scene, closed, AtPartner(), "姫様、なんだかぴんぴんしてません？　");
  kaguya.picture = pictures.kaguyaLaugh.Handle();
  Say(scene, view, kaguya.At(), "ふふ、あれは全部お芝居よ　", "桃くらいで私がどうにかなるわけないじゃない　", "ちょっと退屈してたの　");
  Say(scene, view, kaguya.At(), "イナバはからかうと面白いわね　");
  kaguya.picture = -1;
  Say(scene, view, kaguya.At(), "それで、あなたは私に用があるんでしょう？　", "妹紅の代わりに新しい暇つぶしになってくれる？　");
  Say(scene, angry, AtHeroine(), "上等よ、話が早いわ　", "ぼっこぼこにしてあげる！　");
  kaguya.picture = pictures.kaguyaAttack.Handle();
  Say(scene, angry, kaguya.At(), "いいわ、相手してあげる　", "でも、不死の私に勝てるかしら？　");
  kaguya.picture = -1;
}

// Back at the right edge of the bamboo forest before Eientei, walking in from the dark.
void BackBeforeEientei(SceneContext& scene, int32_t walk) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  f.area = 10;
  LoadSceneArea(f.stage, f.area, false);
  p.heroY = 295;
  f.scrollX = f.mapWidth - 640;
  f.scrollY = f.mapHeight - 480;
  f.partnerY = p.partnerIndex == kPartnerUdonge ? 285 : 255;
  f.facing = 1;
  SceneView view{.layers = {L::kPartner, L::kHeroine, L::kEnemies, L::kObjects}};
  view.heroine.facing = view.partner.facing = 1;
  RunTimedStep(
      scene, 40, view,
      [&](int k) {
        p.heroX = f.mapWidth - 4 * (k + 1);
        f.partnerX = f.mapWidth + 80 - 4 * (k + 1);
        view.heroine.walk = view.partner.walk = ++walk;
      },
      [](int k) { DrawBlackOver(270 - 9 * k); });
  // Where the walk ends, also when the window has closed and nothing was walked.
  p.heroX = f.mapWidth - 160;
  f.partnerX = f.mapWidth - 80;
}

void MasterPlan(SceneContext& scene, const Pictures& pictures) {
  SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kEnemies}};
  view.partner.facing = 1;
  SceneView closed = view;
  closed.heroine.expression = pictures.closeEye.Handle();
  Say(scene, closed, AtHeroine(), "あんなの倒せるわけないじゃない……　", "完全にお手上げよ　");
  ShowPartner(kPartnerIku);
  Say(scene, view, AtPartner(), "どうしましょうか、総領娘様　");
  ShowPartner(kPartnerUdonge);
  Say(scene, view, AtPartner(), "実は師匠が、蓬莱の薬の効き目を弱める", "薬を研究しているんです　", "妹紅さんを倒すためのものらしいんですけど　");
  Say(scene, closed, AtHeroine(), "へえ、それは使えそうね　");
  ShowPartner(kPartnerIku);
  Say(scene, view, AtPartner(), "こっそりお借りしてしまいましょう　");
  ShowPartner(kPartnerUdonge);
  Say(scene, view, AtHeroine(), "で、その師匠はどこにいるの？　");
  Say(scene, view, AtPartner(), "入り口の隠された秘密の研究所です　", "私も場所はよく知らないんですけど……　");
  Say(scene, closed, AtHeroine(), "そういえば、このあたりの入り口に", "怪しいめくれがあったわね　");
  Say(scene, view, AtPartner(), "まずは入り口の方に戻ってみましょう　");
  Say(scene, view, AtHeroine(), "あんた、姫様の家来じゃなかったの？　");
  Say(scene, view, AtPartner(), "今は反抗期なんです　");
  Say(scene, closed, AtHeroine(), "……まあいいわ　");
}

}  // namespace

void RunEienteiScene1() {
  SceneContext scene;
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  const int32_t partner = p.partnerIndex;
  KaguyaFigure kaguya{.y = static_cast<double>(static_cast<int32_t>(p.heroY))};
  {
    Pictures pictures;
    f.partnerX = -80;
    f.partnerY = p.heroY - (partner == kPartnerUdonge ? 10 : 40);
    StartSceneTrack(scene, ".\\BGM\\erin.mp3");
    SceneView view;
    view.own = [&kaguya] { kaguya.Draw(); };
    Arrive(scene, kaguya, view);
    Confront(scene, kaguya, pictures);
    p.partnerIndex = partner;
    EndSceneTrack(scene);
    // Fleeing goes on as a win does; the battle's own area music keeps playing.
    if (!RunSceneBattle(scene, SceneBattle::kKaguya1, false, KeepPlace::kWholePixelsAndSpeed)) return;
    BackBeforeEientei(scene, view.heroine.walk);
    MasterPlan(scene, pictures);
  }
  RaiseStory(kStoryKaguyaFirstMet);
}
