// The first arrival in the underground (stage 4 area 1): Yugi has put a lid on the pipe
// that leads on, tells of Suika gone wild, tests the party in a battle and joins as the
// fifth partner, who moves blocks in the field.
#include "core/enemy_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"
#include "scenes/underground_view.h"

namespace {

using L = SceneLayer;

// Yugi's place before the battle; after it she is put 100 to the right of the heroine instead.
constexpr double kYugiFirstX = 700;
constexpr double kLidY = 800;  // the lid block's place over the pipe that leads on

// Yugi before she joins, drawn by the scene: her standing cycle of twelve frames, or her
// still picture while she makes her challenge.
struct YugiFigure {
  // Map coordinates; y is taken from the heroine's height when the scene starts, truncated to a
  // whole number.
  double x = kYugiFirstX, y = 0;
  bool mirrored = false;
  bool still = false;
  // Advances on every Draw, still or not: the standing picture is counter / 8 % 12, so each of the
  // twelve frames shows for 8 draws and the cycle repeats every 96 (counter 100 gives frame 0).
  int32_t counter = 0;

  void Draw() {
    const int picture = still ? FramePicture(spriteBank.enemyB[kEnemyYugi][0], 0)
                              : FramePicture(spriteBank.enemyA[kEnemyYugi][0], counter / 8 % 12);
    ++counter;
    DrawAtMapPoint(picture, x, y, 0.25, mirrored);
  }
  // Yugi's lines point their balloon tail at her map place.
  Tail At() const { return AtMapPoint(x, y); }
};

// State shared by every step of the meeting: the heroine's two faces stay loaded for the whole
// scene, and Yugi's figure carries its place, facing and frame count from step to step.
struct Meeting {
  OwnedPicture angry{".\\Graphic\\Mirte-AngryS2.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  YugiFigure yugi;
};

// The dialogue layers: objects, partner, heroine, enemies and Yugi.
SceneView TalkView(YugiFigure& yugi, int expression = -1) {
  // The view's drawing captures the figure by reference, so it must not outlive it; each frame it
  // draws Yugi with her current fields.
  return CharacterTalkView([&yugi] { yugi.Draw(); }, expression);
}

// After 30 frames of exclamation marks over both, the view pans 300 pixels right (30 frames of 10)
// onto Yugi, drawn mirrored for the pan and her first line, then unmirrored.
void Startled(SceneContext& scene, Meeting& m) {
  SceneView plain{.layers = kSceneObjectsPartnerHeroine};
  ShowExclamations(scene, plain, 30, {OverPartner(), OverHeroine()});
  m.yugi.mirrored = true;
  SceneView pan{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kOwn}};
  pan.own = [&m] { m.yugi.Draw(); };
  RunTimedStep(scene, 30, pan, [](int) { fieldState.scrollX += 10; });
  Say(scene, TalkView(m.yugi, m.angry.Handle()), m.yugi.At(), "よし、これでしばらくは大丈夫だろう　");
  m.yugi.mirrored = false;
  Say(scene, TalkView(m.yugi), m.yugi.At(), "ん？　誰か来たみたいだね　");
}

// The heroine and partner jump 180 pixels at once, then walk 160 more (40 frames of 4) with both
// walking animations advancing: 340 in all.
void ComeCloser(SceneContext& scene, Meeting& m) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  p.heroX += 180;
  f.partnerX += 180;
  SceneView walk = TalkView(m.yugi);
  RunTimedStep(scene, 40, walk, [&](int) {
    p.heroX += 4;
    f.partnerX += 4;
    ++walk.heroine.walk;
    ++walk.partner.walk;
  });
}

void TheNews(SceneContext& scene, Meeting& m) {
  const SceneView view = TalkView(m.yugi);
  const SceneView angry = TalkView(m.yugi, m.angry.Handle());
  Say(scene, view, AtHeroine(), "鬼！？　");
  Say(scene, view, m.yugi.At(), "天人が地底に何の用だい？　", "今ここは危ないよ　");
  // Iku stays the speaking partner through the challenge; the walking partner comes back only just
  // before the battle.
  playerState.partnerIndex = kPartnerIku;
  Say(scene, view, AtPartner(), "これは当たりのようですね　");
  Say(scene, angry, AtHeroine(), "地底で暴れてるのは誰なの？　");
  Say(scene, angry, m.yugi.At(), "萃香さ。ちょっと目を離した隙に　", "様子がおかしくなってね　");
  Say(scene, angry, m.yugi.At(), "巨大化して、小さい萃香を　", "ばらまいてるんだ　");
  Say(scene, angry, m.yugi.At(), "慌てて飛び出して、あの土管に　", "フタをして被害を抑えてるのさ　", "その様子だと、何か知ってるね？　");
  Say(scene, view, AtHeroine(), "変な桃を食べた者が暴れだす異変が　", "起きてるの。私たちはその解決中よ　");
  Say(scene, view, m.yugi.At(), "へえ、感心だね。いつもなら巫女の仕事だろうに　", "よし、一緒に萃香を止めようじゃないか　");
  Say(scene, view, AtHeroine(), "あら、話が早いわね　", "（意外といい鬼じゃない）　");
}

void TheChallenge(SceneContext& scene, Meeting& m) {
  // While still is set Yugi shows her challenge picture; clearing it at the end lets the later
  // steps show her standing cycle again.
  m.yugi.still = true;
  const SceneView view = TalkView(m.yugi);
  Shout(scene, view, m.yugi.At(), "ただし！");
  Say(scene, view, m.yugi.At(), "あんたたちが連れて行くに足る強さか　", "まずは試させてもらうよ！　");
  Say(scene, TalkView(m.yugi, m.closeEye.Handle()), AtHeroine(), "……　");
  Say(scene, view, AtPartner(), "まあまあ、勝てばいいんですよ　");
  Say(scene, TalkView(m.yugi, m.angry.Handle()), AtHeroine(), "しょうがないわね、いくわよ！　");
  m.yugi.still = false;
}

// The walking partner hops onto the heroine, shrinking, to make room for Yugi.
void HandOverPlace(SceneContext& scene, YugiFigure& yugi) {
  SceneView hop{.layers = {L::kObjects, L::kNpcs, L::kEnemies, L::kHeroine, L::kOwn, L::kObjects, L::kOwnTop}};
  hop.own = [&yugi] { yugi.Draw(); };
  HopPartnerIntoHeroine(scene, hop);
}

void YugiJoins(SceneContext& scene, Meeting& m) {
  OwnedPicture pushBlock(".\\Graphic\\PushBlock.png");
  Say(scene, TalkView(m.yugi, m.closeEye.Handle()), AtHeroine(), "ふう……なんとかなったわ　");
  Say(scene, TalkView(m.yugi), m.yugi.At(), "なかなかやるじゃないか　", "これなら一緒に行っても大丈夫そうだね　");
  HandOverPlace(scene, m.yugi);

  FieldState& f = fieldState;
  // The new partner starts where Yugi stood.
  f.partnerX = m.yugi.x;
  f.partnerY = m.yugi.y;
  // The partner count becomes five and Yugi the walking partner.
  playerState.partnerCount = 5;
  playerState.partnerIndex = kPartnerYugi;

  SceneView view{.layers = kSceneObjectsPartnerHeroine};
  view.partner.facing = 1;
  PlayJoinJingle(scene, view, "ゆうぎがなかまになった！　　　");
  // The text is indented with full-width spaces while the block picture is drawn at half size over
  // the window during this step.
  DialogueStep block{.text = {"　　　　　　　　こんなブロックを動かせるぞ！　"},
                     .narration = true,
                     .overWindow = [&pushBlock] { KitDrawImageRotated(105, 70, 0.5, 0, pushBlock.Handle(), 1, 0); }};
  RunDialogueStep(scene, block, view);
  Narrate(scene, view, "フィールドでブロックに密着してCを押すと　", "ブロックをつかむぞ　",
          "Cを押したまま←→で押したり引いたりできるぞ　");
  Narrate(scene, view, "戦闘では敵１体への強力な「パンチ」や　", "みるてを投げて攻撃する「天人投げ」を使えるぞ！　");
  EndJoinJingle(scene);

  SceneView after{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kEnemies}};
  after.partner.facing = 1;
  Say(scene, after, AtPartner(), "さっそく私の力で、フタにした　", "ブロックをどかそうか　");
  Say(scene, after, AtHeroine(), "ええ、お願いするわ　");
}

}  // namespace

// Order: Yugi's height and the lid are set, the partner's height by kind, then the four talk
// steps, the battle, the placing after it and the join.
void RunYugiJoinsScene() {
  SceneContext scene;
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  // Kept because the talk swaps in Iku and the join swaps in Yugi.
  const int32_t walking = p.partnerIndex;
  Meeting m;
  m.yugi.y = static_cast<int32_t>(p.heroY);
  // Object 1 moves down to the lid's place, keeping its x; a map with fewer than two objects skips
  // it.
  if (f.mapObjects.size() > 1) fieldServices.MoveMapObject(1, f.mapObjects[1].x, kLidY);
  // Udonge stands 10 above the heroine, any other partner 40.
  f.partnerY = p.heroY - (walking == kPartnerUdonge ? 10 : 40);

  Startled(scene, m);
  ComeCloser(scene, m);
  TheNews(scene, m);
  TheChallenge(scene, m);

  p.partnerIndex = walking;
  // The heroine's velocity is saved around the battle and put back after it.
  const double vx = p.heroVx, vy = p.heroVy;
  // When the battle call returns false the scene ends here, with no join and no story flag.
  if (!RunSceneBattle(scene, SceneBattle::kYugi, false, KeepPlace::kWholePixels)) return;
  p.heroVx = vx;
  p.heroVy = vy;
  p.heroX += 100;
  f.partnerX += 100;
  // With Udonge the partner also goes 30 lower after the battle.
  if (walking == kPartnerUdonge) f.partnerY += 30;
  // Yugi stands 100 right of the heroine's new place, truncated to a whole pixel.
  m.yugi.x = static_cast<int32_t>(p.heroX + 100);

  YugiJoins(scene, m);
  RaiseStory(kStoryYugiJoined);
}
