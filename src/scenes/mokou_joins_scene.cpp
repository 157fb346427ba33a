// On the way back through the bamboo forest (stage 3 area 6) the party meets Mokou, off
// to pick a fight with Kaguya; Udonge asks her along and she gladly joins, bringing her
// fire to the field.
#include <array>

#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

namespace {

using L = SceneLayer;

struct Pictures {
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture cheerful{".\\Graphic\\Moko-Victory2.png"};
  std::array<OwnedPicture, 4> standing{OwnedPicture(".\\Graphic\\Moko-Default0.png"),
                                       OwnedPicture(".\\Graphic\\Moko-Default1.png"),
                                       OwnedPicture(".\\Graphic\\Moko-Default2.png"),
                                       OwnedPicture(".\\Graphic\\Moko-Default3.png")};
};

// Mokou before she joins: a figure the scene places, standing or cheerful.
struct MokouFigure {
  const Pictures& pictures;
  int32_t x = 0, y = 0;
  bool cheerful = false;
  int counter = 0;

  void Draw() {
    static constexpr int kCycle[] = {0, 1, 2, 3, 2, 1};
    const int frame = kCycle[(counter / 8) % 6];
    ++counter;
    DrawAtMapPoint(cheerful ? pictures.cheerful.Handle() : pictures.standing[frame].Handle(), x, y);
  }
  Tail At() const { return AtMapPoint(x, y); }
};

// Iku's first standing picture sizes the mark over the partner, whoever walks.
HeadMark OverFloatingPartner() {
  const PictureList& iku = spriteBank.partnerLists[kPartnerIku][0];
  return {fieldState.partnerX, fieldState.partnerY, iku.empty() ? -1 : iku.front()};
}

SceneView FacingLeft(MokouFigure& mokou) {
  SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kOwn}};
  view.heroine.facing = view.partner.facing = 1;
  view.own = [&mokou] { mokou.Draw(); };
  return view;
}

void MokouArrives(SceneContext& scene, MokouFigure& mokou) {
  SceneView view = FacingLeft(mokou);
  Say(scene, view, mokou.At(), "おーい、輝夜ー！　", "遊びに来てやったぞー！　");
  SceneView field = view;
  field.layers = {L::kPartner, L::kHeroine, L::kOwn};
  PlaySlot(kSeAware);
  RunTimedStep(scene, 30, field, {}, [](int) {
    DrawHeadMark(spriteBank.exclamationPicture, OverFloatingPartner());
    DrawHeadMark(spriteBank.exclamationPicture, OverHeroine());
  });
  // She walks up until she is 120 pixels short of the heroine.
  for (;;) {
    mokou.x += 4;
    if (mokou.x >= playerState.heroX - 120) break;
    RunTimedStep(scene, 1, field);
  }
}

void AskingAlong(SceneContext& scene, MokouFigure& mokou, const Pictures& pictures) {
  ShowPartner(kPartnerUdonge);
  SceneView view = FacingLeft(mokou);
  Say(scene, view, AtPartner(), "あ、もこたん！　");
  Say(scene, view, mokou.At(), "お、うどんげじゃないか　", "珍しい連中と一緒にいるな　");
  Say(scene, view, AtPartner(), "ちょうどいいところに！　", "もこたんの力を貸してほしいんです　");
  Say(scene, view, mokou.At(), "へ？　私の？　");
  Say(scene, view, AtHeroine(), "ちょっと姫様をぶっ飛ばしたいだけなんだけど、", "その前に寄るところがあるのよ　");
  mokou.cheerful = true;
  Say(scene, view, mokou.At(), "なんだ、そういうことなら喜んで！　", "人数は多い方が楽しいからな　");
  SceneView closed = view;
  closed.heroine.expression = pictures.closeEye.Handle();
  Say(scene, closed, AtHeroine(), "スポーツ感覚なのね……　", "さすがベテランは格が違うわ　");
}

// Udonge hops into the heroine, shrinking away, and Mokou takes her place at her side.
void TakesThePlace(SceneContext& scene, MokouFigure& mokou) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  SceneView view{.layers = {L::kNpcs, L::kHeroine, L::kOwn, L::kObjects, L::kOwnTop}};
  view.heroine.facing = 1;
  view.own = [&mokou] { mokou.Draw(); };
  HopPartnerIntoHeroine(scene, view);
  f.partnerX = mokou.x;
  f.partnerY = mokou.y;
  p.partnerCount = 4;
  p.partnerIndex = kPartnerMokou;
}

void FireTutorial(SceneContext& scene) {
  SceneView view{.layers = kScenePartnerHeroine};
  view.heroine.facing = 1;
  PlayJoinJingle(scene, view, "もこうがなかまになった！");
  Narrate(scene, view, "フィールドでCを押すと火を灯すぞ！", "この状態でめくれた壁なんかに触れると、", "めくれを燃やすことができるぞ！");
  Narrate(scene, view, "火は暗いところでの明かりにもなるぞ！", "もう一度Cを押すと解除できるぞ！");
  Narrate(scene, view, "戦闘ではどの位置の敵にも攻撃できる", "「もこーキック」や、敵全体に火を点けて攻撃する", "「不死のともしび｣を使えるぞ！");
  EndJoinJingle(scene);
}

}  // namespace

void RunMokouJoinsScene() {
  SceneContext scene;
  {
    Pictures pictures;
    scene.jingle.Load(SoundGroup::kMusic, ".\\BGM\\nakama.mp3");
    MokouFigure mokou{.pictures = pictures,
                      .x = fieldState.mapWidth - 740,
                      .y = static_cast<int32_t>(playerState.heroY - 70)};
    MokouArrives(scene, mokou);
    AskingAlong(scene, mokou, pictures);
    TakesThePlace(scene, mokou);
    FireTutorial(scene);
  }
  RaiseStory(kStoryMokouJoined);
}
