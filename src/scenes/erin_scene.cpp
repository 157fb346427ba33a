// Erin's hidden laboratory (stage 3 area 15): Udonge asks her master for the medicine
// that weakens the elixir of immortality, and Erin hands over a peach soaked in it, the
// anti-Hourai peach, to teach the princess a lesson. The peach is only shown: nothing
// goes into the inventory.
#include <array>

#include "core/field_state.h"
#include "core/get_banner.h"
#include "core/game_config.h"
#include "core/message_windows.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

namespace {

using L = SceneLayer;

constexpr double kErinX = 508, kErinY = 352;
constexpr int kWalkIn = 30, kWalkOn = 70;

struct Pictures {
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  std::array<OwnedPicture, 3> erin{OwnedPicture(".\\Graphic\\Erin-Default1.png"),
                                   OwnedPicture(".\\Graphic\\Erin-Default2.png"),
                                   OwnedPicture(".\\Graphic\\Erin-Default3.png")};
};

// Erin at her desk, facing the party: six frames over her three pictures.
struct ErinFigure {
  const Pictures& pictures;
  bool still = false;  // her first picture only
  int counter = 0;

  void Draw() {
    static constexpr int kCycle[] = {0, 1, 2, 1, 0, 0};
    const int frame = still ? 0 : kCycle[(counter / 8) % 6];
    ++counter;
    DrawAtMapPoint(pictures.erin[frame].Handle(), kErinX, kErinY, 0.25, true);
  }
};

Tail AtErin() { return AtMapPoint(kErinX, kErinY); }

SceneView TalkView(ErinFigure& erin) {
  SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kEnemies, L::kOwn}};
  view.own = [&erin] { erin.Draw(); };
  return view;
}

void WalkIn(SceneContext& scene, ErinFigure& erin, int frames, int32_t& walk) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  SceneView view{.layers = {L::kPartner, L::kHeroine, L::kOwn}};
  view.own = [&erin] { erin.Draw(); };
  RunTimedStep(scene, frames, view, [&](int) {
    p.heroX += 4;
    f.partnerX += 4;
    view.heroine.walk = view.partner.walk = ++walk;
  });
}

void AskingTheMaster(SceneContext& scene, ErinFigure& erin, const Pictures& pictures) {
  SceneView view = TalkView(erin);
  SceneView closed = view;
  closed.heroine.expression = pictures.closeEye.Handle();
  Say(scene, view, AtErin(), "あら、ずいぶん珍しい組み合わせね　", "何の用かしら？　");
  Say(scene, view, AtHeroine(), "めくれに効く薬があるって聞いたんだけど　");
  ShowPartner(kPartnerIku);
  Say(scene, view, AtPartner(), "総領娘様、ちょっと黙っててください　");
  Say(scene, closed, AtHeroine(), "……ごめんなさい　");
  ShowPartner(kPartnerUdonge);
  Say(scene, view, AtPartner(), "師匠、蓬莱の薬の効き目を弱める薬を", "分けていただけませんか？　");
  Say(scene, view, AtErin(), "何に使うのかしら？　");
  Say(scene, view, AtPartner(), "姫様にちょっとした反抗をしようと思いまして　");
  Say(scene, view, AtErin(), "ふうん、いいわよ　", "はい、これを持っていきなさい　");
}

// The peach held up under the get banner until A is pressed (the press is not shown).
void ShowThePeach(SceneContext& scene, ErinFigure& erin) {
  OwnedPicture peach(".\\Graphic\\Item-Momo.png");
  PlaySlot(kSeGetItem);
  erin.still = true;
  SceneView view = TalkView(erin);
  while (KitProcessMessages() == 0) {
    scene.pad.Read();
    if (scene.pad.Pressed(gameConfig.padA)) break;
    RedrawSceneField(view);
    DrawAtMapPoint(peach.Handle(), static_cast<int>(playerState.heroX), static_cast<int>(playerState.heroY - 80), 1.0);
    DrawGetBanner("アンチほうらいもも", 1);
    TwoLineBox("アンチ蓬莱の薬を染み込ませた桃", "");
    KitFlip();
    scene.pad.Roll();
  }
  scene.pad.Settle();
  erin.still = false;
}

void SentOff(SceneContext& scene, ErinFigure& erin, const Pictures& pictures) {
  SceneView view = TalkView(erin);
  SceneView closed = view;
  closed.heroine.expression = pictures.closeEye.Handle();
  Say(scene, closed, AtHeroine(), "（名前、絶対なにも考えてないわね……）");
  Say(scene, view, AtHeroine(), "でも、そんなにあっさりくれていいの？　");
  Say(scene, view, AtPartner(), "師匠もいろいろたまってるんですよ　");
  Say(scene, view, AtErin(), "表向きは妹紅対策の薬なんだけど、", "本当の理由はそっちね　");
  ShowPartner(kPartnerMokou);
  Say(scene, view, AtPartner(), "くっくっく……　");
  Say(scene, view, AtErin(), "試作品だから効き目は短いけど、", "姫を困らせるには十分なはずよ　");
  Say(scene, view, AtErin(), "姫にきついお灸を据えてきなさい　");
  ShowPartner(kPartnerUdonge);
  Say(scene, view, AtPartner(), "はい、任せてください！　");
}

}  // namespace

void RunErinScene() {
  SceneContext scene;
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  const double heroX = p.heroX, partnerX = f.partnerX;
  {
    Pictures pictures;
    ErinFigure erin{.pictures = pictures};
    int32_t walk = 0;
    WalkIn(scene, erin, kWalkIn, walk);
    ShowPartner(kPartnerUdonge);
    Say(scene, TalkView(erin), AtPartner(), "ししょー！　いらっしゃいますかー？　");
    WalkIn(scene, erin, kWalkOn, walk);
    // Where the walk ends, also when the window has closed and nothing was walked.
    p.heroX = heroX + 4 * (kWalkIn + kWalkOn);
    f.partnerX = partnerX + 4 * (kWalkIn + kWalkOn);
    ShowPartner(kPartnerUdonge);
    AskingTheMaster(scene, erin, pictures);
    ShowThePeach(scene, erin);
    SentOff(scene, erin, pictures);
  }
  RaiseStory(kStoryErinsPeachGot);
}
