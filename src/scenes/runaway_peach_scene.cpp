// The party's arrival in the town: its character chases a runaway peach across the
// street, falls, and tells the party where it fled; Iku points out the houses.
#include <cmath>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

namespace {

using L = SceneLayer;

// The peach's bounce floor; kFallenY is where she lands; kTurnDistance is how far from the last
// turning point either goes before reversing.
constexpr double kPeachGround = 394;
constexpr double kFallenY = 395;
constexpr double kTurnDistance = 400;

FieldNpc noOne;  // stands in for a town without its character
// The first field NPC, or the placeholder when the list is empty, so her moves never index an
// empty list.
FieldNpc& Her() { return fieldState.fieldNpcs.empty() ? noOne : fieldState.fieldNpcs[0]; }
Tail AtHer() { return AtMapPoint(Her().x, Her().y); }

struct Peach {
  double x = 1400, y = kPeachGround, vx = 8, vy = -6;

  // Gravity of 1 per frame from vy -6: y goes 388, 383 ... 373, back down to 394 with vy 7, then
  // overshoots to 401, is clamped, and bounces with a sound, about every 14 frames.
  void Hop() {
    x += vx;
    y += vy;
    vy += 1;
    if (y > kPeachGround) {
      y = kPeachGround;
      vy = -6;
      PlaySlot(kSeJump);
    }
  }
};

// Her running speed and the x where she last turned, shared by her and the peach's reversal test.
struct Chase {
  OwnedPicture peachPicture{".\\Graphic\\Reinomomo.png"};
  OwnedPicture fallen{".\\Graphic\\Rumia-Down.png"};
  Peach peach;
  double speed = 8;
  double turningPoint = 1320;

  // Each picture is mirrored by its direction: the peach when moving left, the fallen heroine when
  // facing 1.
  void DrawPeach() const { DrawAtMapPoint(peachPicture.Handle(), peach.x, peach.y, 0.25, peach.vx < 0); }
  void DrawFallen() const { DrawAtMapPoint(fallen.Handle(), Her().x, Her().y, 0.25, Her().facing == 1); }

  // One frame of the two running back and forth across the street.
  void RunBackAndForth() {
    FieldNpc& her = Her();
    her.x += speed;
    peach.Hop();
    // She turns 400 from the last turning point, which then moves to her truncated x; after the
    // intro she is at 1560 and first turns at 1720.
    if (std::fabs(her.x - turningPoint) >= kTurnDistance) {
      speed = -speed;
      her.facing = her.facing == 0 ? 1 : 0;
      turningPoint = static_cast<int32_t>(her.x);
    }
    // The peach reverses when 400 from her turning point, not from its own.
    if (std::fabs(peach.x - turningPoint) >= kTurnDistance) peach.vx = -peach.vx;
  }
};

void TheChase(SceneContext& scene, Chase& chase) {
  FieldState& f = fieldState;
  FieldNpc& her = Her();
  // She starts at 1320 while the view scrolls 1200 over 30 frames and both run right.
  her.x = 1320;
  her.y = 360;
  SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kNpcs, L::kOwn}};
  view.own = [&chase] { chase.DrawPeach(); };
  RunTimedStep(scene, 30, view, [&](int) {
    f.scrollX += 40;
    her.x += chase.speed;
    chase.peach.x += 8;
  });
  RunTimedStep(scene, 195, view, [&chase](int) { chase.RunBackAndForth(); });

  // She leaps after it and falls flat; the peach hops away.
  double vy = -2;
  // Speed 10 loses 0.4 a frame until under 1, so she slides on at about 0.8; the flag plays the
  // tumble sound only on the first frame she lands at kFallenY.
  chase.speed = 10;
  bool down = false;
  SceneView fall{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kOwn}};
  fall.own = [&chase] {
    chase.DrawFallen();
    chase.DrawPeach();
  };
  RunTimedStep(scene, 60, fall, [&](int) {
    her.x += chase.speed;
    if (her.y < kFallenY) her.y += vy;
    vy += 0.5;
    if (chase.speed >= 1) chase.speed -= 0.4;
    if (her.y >= kFallenY) {
      her.y = kFallenY;
      if (!down) PlaySlot(kSeTumble);
      down = true;
    }
    chase.peach.Hop();
  });
  // The dialogue keeps the fall view, so she stays down and the peach stands still, since only the
  // step's change function moves it.
  Say(scene, fall, AtHer(), "うう～……　", "わたしの大事なおやつが～……　");
}

void TheTalk(SceneContext& scene) {
  // Freed when the talk ends.
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  SceneView view{.layers = kSceneTownArrival};
  Say(scene, view, AtHeroine(), "ねえ、今ここを変な桃が通らなかった？　");
  Say(scene, view, AtHer(), "見たよー。ぴょんぴょん逃げてく", "生意気な桃だったのだー　");
  Say(scene, view, AtHeroine(), "どっちに行ったの？　");
  Say(scene, view, AtHer(), "たぶん魔法の森の方かなー　", "天人もおやつが欲しいのかー？　");
  SceneView closed = view;
  closed.heroine.expression = closeEye.Handle();
  Say(scene, closed, AtHeroine(), "……まあ、そういうことにしておくわ　");
  SceneView left = view;
  // Turning on makes the turn counter step up to 10 as the line plays.
  left.heroine = {.facing = 1, .turning = true};
  Say(scene, left, AtPartner(), "魔法の森には魔法使いが住んでいます　", "他の誰かに取られる前に取り戻しましょう　");
  SceneView closedLeft = closed;
  closedLeft.heroine.facing = 1;
  Say(scene, closedLeft, AtHeroine(), "あの連中に拾われたら一番厄介ね　");
  SceneView right = view;
  right.heroine = {.facing = 0, .turning = true};
  Say(scene, right, AtHeroine(), "それと、あんた　");
  Say(scene, view, AtHer(), "そーなのかー？　");
  Say(scene, view, AtHeroine(), "あの桃は絶対に食べちゃだめよ　", "天人以外が食べると、それから先", "何を食べても味がしなくなるんだから　");
  Say(scene, view, AtHer(), "ええー！？　わ、わかったのだー　");
  Say(scene, view, AtHeroine(), "よし、魔法の森に向かうわよ！　");
  Say(scene, view, AtPartner(), "一番左の家が宿屋、真ん中の家がカッパの店　　　", "となっているようです　　　　　　",
      "必要であれば立ち寄って準備を整えましょう　　");
}

}  // namespace

void RunRunawayPeachScene() {
  SceneContext scene;
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  RestartAreaMusic();
  fieldServices.FollowCamera();
  SceneView view{.layers = kSceneTownArrival};
  Shout(scene, view, AtHer(), "まてーーっ！！");
  // Exclamation marks over the partner and the heroine for 30 frames.
  ShowExclamations(scene, view, 30, {OverPartner(), OverHeroine()});
  {
    // The chase's pictures are released once it ends.
    Chase chase;
    TheChase(scene, chase);
  }
  SceneView fallen{.layers = kSceneTownArrival};
  Shout(scene, fallen, AtHeroine(), "ちょっと、食いしん坊！！");
  const PictureList* standing = spriteBank.npcPictures.empty() ? nullptr : &spriteBank.npcPictures[0];
  // Her mark is placed by the first NPC standing picture, or -1 if there is none.
  ShowExclamations(scene, fallen, 50, {HeadMark{Her().x, Her().y, standing && !standing->empty() ? standing->front() : -1}});

  Her().y = 343;
  Her().facing = 1;  // mirrored: she looks left, toward the party coming in
  p.heroX = 1150;
  p.heroY = 373;
  f.partnerX = 1070;
  f.partnerY = 343;
  SceneView walk{.layers = kSceneTownArrival};
  // 60 frames at 4 pixels: the heroine walks to 1390, the partner to 1310.
  RunTimedStep(scene, 60, walk, [&](int) {
    p.heroX += 4;
    f.partnerX += 4;
    ++walk.heroine.walk;
  });
  TheTalk(scene);
  // The story flag is raised only after the talk ends.
  RaiseStory(kStoryTownReached);
}
