// The bamboo forest: Udonge of Eientei leaps in, in a panic over her princess, who has
// eaten a strange peach; she decides to come along and takes Iku's place beside the
// heroine.
#include "scenes/udonge_joins_scene.h"

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

using L = SceneLayer;

// She starts 80 pixels beyond the right edge, at the leap's height, rising 20 a frame. After 41
// LeapSteps the speeds from -20 to +20 sum to zero, so y is back at 288 and x is 164 further left:
// rightEdge - 84, which is kUdongeLanding.
UdongeLeap::UdongeLeap(int rightEdge) : x(rightEdge + 80.0), y(kUdongeLeapY), speed(-20) {}

void UdongeLeap::LeapStep() {
  x -= 4;
  y += speed;
  speed += 1;
}

// From speed -9, after n frames y has moved -9n + 0.25n(n-1). At n = 43 that is +64.5, so from 288
// she passes the ground of 349 only on the last frame and is clamped there, while x has moved 301
// pixels from rightEdge - 84 to rightEdge - 385, which is kUdongeHopEnd.
void UdongeLeap::HopStep() {
  x -= 7;
  y += speed;
  speed += 0.5f;
  if (y > kUdongeGround) y = kUdongeGround;
}

namespace {

// The screen width, used to find the view's right edge on the map.
constexpr int kViewWidth = 640;

// Holds every picture the scene uses for as long as it runs, together with Udonge's body and her
// animation counter. Views capture this struct by reference, so it must outlive them;
// RunUdongeJoinsScene keeps it on its stack for the whole scene.
struct Udonge {
  OwnedPicture angry2{".\\Graphic\\Mirte-Angry2.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture stand1{".\\Graphic\\Udon-Default1.png"};
  OwnedPicture stand2{".\\Graphic\\Udon-Default2.png"};
  OwnedPicture stand3{".\\Graphic\\Udon-Default3.png"};
  OwnedPicture stand4{".\\Graphic\\Udon-Default4.png"};
  // The fifth and sixth frames reuse the third and second pictures, so the standing cycle runs 1,
  // 2, 3, 4, 3, 2 and swings back and forth instead of jumping from 4 to 1.
  OwnedPicture stand5{".\\Graphic\\Udon-Default3.png"};
  OwnedPicture stand6{".\\Graphic\\Udon-Default2.png"};
  OwnedPicture flail1{".\\Graphic\\Udon-bata1.png"};
  OwnedPicture flail2{".\\Graphic\\Udon-bata2.png"};
  OwnedPicture jump{".\\Graphic\\Udon-Jump.png"};
  UdongeLeap body{0};
  int rightEdge = 0;  // the view's right edge on the map once it has panned to her
  int c = 0;          // the animation counter

  // She is drawn at a quarter of the picture's size at her body's map point; mirror flips her
  // between facing the party and facing away.
  void Draw(int picture, bool mirror) const { DrawAtMapPoint(picture, body.x, body.y, 0.25, mirror); }
  int Standing() const {
    const int frames[] = {stand1.Handle(), stand2.Handle(), stand3.Handle(),
                          stand4.Handle(), stand5.Handle(), stand6.Handle()};
    // Each frame holds for 8 counter ticks within a six-frame cycle; for example, c = 50 gives 50
    // / 8 = 6, and 6 % 6 = 0, so stand1.
    return frames[(c / 8) % 6];
  }
  // The two flailing pictures alternate every 4 ticks, twice as fast as the standing cycle.
  int Flailing() const { return (c / 4) % 2 == 0 ? flail1.Handle() : flail2.Handle(); }
  Tail At() const { return AtMapPoint(body.x, body.y); }
};

// A view with Udonge drawn by `draw` last, her animation counter rising each frame.
SceneView WithUdonge(Udonge& udonge, const SceneLayers& layers, std::function<void()> draw) {
  return CountingView(layers, udonge.c, std::move(draw));
}

// The talk layers add the field enemies and Udonge herself on top of the partner and heroine.
const SceneLayers kTalkLayers = {L::kPartner, L::kHeroine, L::kEnemies, L::kOwn};

void SheArrives(SceneContext& scene, Udonge& udonge) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  // She comes from beyond the view's right edge where it stands after the pan (the
  // map's edge in an area one pan wider than the screen).
  udonge.rightEdge = f.scrollX + kUdongePan + kViewWidth;
  // rightEdge must be set before this line, since the leap's start and both landing points are
  // measured from it.
  udonge.body = UdongeLeap(udonge.rightEdge);
  SceneView pan{.layers = kScenePartnerHeroine};
  // 160 / 20 divides evenly, so 20 steps of 8 pixels end the pan exactly at the scrollX that
  // rightEdge assumed.
  RunTimedStep(scene, 20, pan, [&f](int) { f.scrollX += kUdongePan / 20; });

  SceneView leap = WithUdonge(udonge, kScenePartnerHeroine, [&udonge] { udonge.Draw(udonge.jump.Handle(), true); });
  RunTimedStep(scene, 41, leap, [&udonge](int) { udonge.body.LeapStep(); });
  // This pins her to the point the 41 leap steps reach anyway, rightEdge - 84 at height 288.
  udonge.body.x = udonge.rightEdge - kUdongeLanding;
  udonge.body.y = kUdongeLeapY;

  SceneView standing = WithUdonge(udonge, kTalkLayers, [&udonge] { udonge.Draw(udonge.Standing(), false); });
  Say(scene, standing, udonge.At(), "たたた、大変です～っ！！　");
  SceneView walk = standing;
  // Heroine and partner walk 200 pixels right together, 4 a frame for 50 frames, to meet her.
  RunTimedStep(scene, 50, walk, [&](int) {
    ++walk.heroine.walk;
    p.heroX += 4;
    f.partnerX += 4;
  });
  Say(scene, standing, AtHeroine(), "あら、めんるいじゃない　", "ちょうどよかった、あんたの師匠に", "会わせてもらえないかしら？　");

  const PictureList& iku = spriteBank.partnerLists[kPartnerIku][0];
  // The counter restarts so her standing cycle begins from its first frame during the
  // exclamations.
  udonge.c = 0;
  // The head mark falls back to -1 when Iku's first list is empty, because front() on an empty
  // vector is undefined.
  ShowExclamations(scene, standing, 30, {HeadMark{udonge.body.x, udonge.body.y, iku.empty() ? -1 : iku.front()}});

  // The hop starts rising at 9 a frame, less than half the leap's 20, so it is a short arc.
  udonge.body.speed = -9;
  SceneView hop = WithUdonge(udonge, kScenePartnerHeroine, [&udonge] { udonge.Draw(udonge.jump.Handle(), true); });
  RunTimedStep(scene, 43, hop, [&udonge](int) { udonge.body.HopStep(); });
  // This pins her to where the 43 hop steps end, rightEdge - 385 on the ground.
  udonge.body.x = udonge.rightEdge - kUdongeHopEnd;
  udonge.body.y = kUdongeGround;
}

void TheTalk(SceneContext& scene, Udonge& udonge) {
  SceneView flailing = WithUdonge(udonge, kTalkLayers, [&udonge] { udonge.Draw(udonge.Flailing(), true); });
  SceneView standing = WithUdonge(udonge, kTalkLayers, [&udonge] { udonge.Draw(udonge.Standing(), true); });
  SceneView closedFlailing = flailing, closed = standing, cross = standing;
  // Both closed-eye views share the one picture; only the heroine's face changes, while Udonge
  // keeps flailing or standing.
  closedFlailing.heroine.expression = closed.heroine.expression = udonge.closeEye.Handle();
  cross.heroine.expression = udonge.angry2.Handle();

  Say(scene, flailing, AtHeroine(), "そんなに慌てて、どうしたのよ？　");
  Say(scene, flailing, udonge.At(), "姫様が、ぴゃーってなって　ふにゃーってなって", "とにかく様子がおかしいんです～！　");
  Say(scene, closedFlailing, AtHeroine(), "もしかして、変な桃でも食べたんじゃない？　");
  Say(scene, closed, udonge.At(), "ど、どうしてそれを！？　");
  Say(scene, closed, AtHeroine(), "やっぱりね　");
  Say(scene, standing, AtPartner(), "桃を回収するいい機会ですね　");
  Say(scene, cross, AtHeroine(), "そうね。まずはそのお姫様を", "ぶっ飛ばすところから始めましょう　");
  Say(scene, standing, udonge.At(), "何か知ってるんですか？　");
  Say(scene, standing, AtHeroine(), "あれはうちの桃なのよ　", "なんだか危ないものになっちゃったみたいで　",
      "今、回収してまわってるところなの　");
  Say(scene, standing, AtHeroine(), "大丈夫、プレイヤーのみんなは", "ちゃんと知ってるから☆　");
  Say(scene, standing, udonge.At(), "はあ……　");
  Say(scene, standing, AtHeroine(), "で、あんたはどうするの？　");
  Say(scene, standing, udonge.At(), "戦うのは好きじゃないですけど　", "あなたたちだけだと何をするかわからないし　",
      "私もついていきます　");
  Say(scene, standing, AtHeroine(), "決まりね。よろしく頼むわよ　");
}

// Iku jumps back into the heroine, shrinking as she flies; Udonge takes her place.
void TheSwap(SceneContext& scene, Udonge& udonge) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  SceneView view{.layers = {L::kNpcs, L::kEnemies, L::kHeroine, L::kOwn, L::kObjects, L::kOwnTop}};
  view.own = [&udonge] { udonge.Draw(udonge.Standing(), true); };
  HopPartnerIntoHeroine(scene, view);
  // The field partner is placed where Udonge stands, so the partner drawn from now on appears at
  // her spot.
  f.partnerX = udonge.body.x;
  f.partnerY = udonge.body.y;
  p.partnerCount = 3;
  // Udonge becomes the partner after Iku has hopped into the heroine, so the jingle view that
  // follows draws her as the party's partner.
  p.partnerIndex = kPartnerUdonge;
}

void SheJoins(SceneContext& scene, Udonge& udonge) {
  SceneView view{.layers = kScenePartnerHeroine};
  view.partner.facing = 1;
  PlayJoinJingle(scene, view, "めんるいがなかまになった！");
  Narrate(scene, view, "フィールドでCを押している間、", "敵の射撃に当たらなくなるぞ！", "さらに敵に気付かれなくなるぞ！");
  Narrate(scene, view, "戦闘では敵１体にでかい座薬を撃つ「座薬爆弾」や、", "1ターン敵の射撃を無効化する「F.U.R｣を使えるぞ！");
  EndJoinJingle(scene);

  SceneView talk{.layers = {L::kPartner, L::kHeroine, L::kEnemies}};
  talk.partner.facing = 1;
  SceneView closed = talk;
  closed.heroine.expression = udonge.closeEye.Handle();
  SceneView hers = WithUdonge(udonge, {L::kPartner, L::kHeroine, L::kEnemies, L::kOwn},
                              [&udonge] { udonge.Draw(udonge.Standing(), true); });
  hers.partner.facing = 1;
  Say(scene, closed, AtHeroine(), "ところで、なんで割烹着なんて着てるの？　");
  Say(scene, hers, udonge.At(), "おうどんを打ってる途中で", "飛び出してきたので……　");
  Say(scene, talk, AtHeroine(), "うどん、いいわね　");
  Say(scene, hers, udonge.At(), "いいですよね～　");
}

}  // namespace

void RunUdongeJoinsScene() {
  SceneContext scene;
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  Udonge udonge;
  scene.jingle.Load(SoundGroup::kMusic, ".\\BGM\\nakama.mp3");
  // Iku is set as the partner, 40 above the heroine, for the arrival and talk; TheSwap replaces
  // her with Udonge later.
  f.partnerY = p.heroY - 40;
  p.partnerIndex = kPartnerIku;
  // The camera follows first, so SheArrives pans from the scrollX that follows the heroine.
  fieldServices.FollowCamera();

  SheArrives(scene, udonge);
  TheTalk(scene, udonge);
  TheSwap(scene, udonge);
  SheJoins(scene, udonge);
  // The story is raised only after the whole scene has played; the scene has no battle that could
  // stop it early.
  RaiseStory(kStoryUdongeJoined);
}
