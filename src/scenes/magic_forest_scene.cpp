// The boss of the magic forest: Alice, who ate the runaway peach, finds her lost
// Shanghai doll with the party, calls her giant doll Goliath and fights. Beaten, she
// drops the Power Peach; the party carries her off to the town, where the shop keeper
// takes her on and she starts the peach-coin exchange.
#include "scenes/magic_forest_scene.h"

#include "core/enemy_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/power_up_menu.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

using L = SceneLayer;

// The peach moves 4 pixels left, adds speed to y truncated to a whole pixel, then gains 1 of
// gravity, and a fall past the ground is clamped to it and reversed. For example, y 350 and speed
// 10 give y 360 and speed 11; y is clamped to 358 and speed turns to -6.6, so the next frame puts
// y at 351.
void PowerPeachBounce::Step() {
  x -= 4;
  y = static_cast<int>(y + speed);
  speed += 1;
  if (y > kPowerPeachGround) {
    y = kPowerPeachGround;
    speed *= -0.6;
  }
}

namespace {

// Goliath() draws him on this y whatever his x.
constexpr int kGoliathY = 233;
// Talk views add the objects and enemies layers to the partner, heroine and own pictures that are
// drawn while walking.
const SceneLayers kForestTalk = {L::kObjects, L::kPartner, L::kHeroine, L::kEnemies, L::kOwn};
const SceneLayers kForestWalk = {L::kPartner, L::kHeroine, L::kOwn};

// A frame of a character's picture list; nothing when the list is empty.
int FrameOf(const PictureList& list, int index) {
  // The index wraps modulo the list's size, so a counter that keeps rising cycles through the
  // frames.
  return list.empty() ? -1 : list[static_cast<size_t>(index) % list.size()];
}

// State shared by the steps before and after the battle: Alice's and Goliath's places, the counter
// driving their animation, and pictures kept until the block in RunMagicForestScene ends.
struct Forest {
  OwnedPicture angry{".\\Graphic\\Mirte-Angry.png"};
  OwnedPicture angry2{".\\Graphic\\Mirte-Angry2.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture surprise{".\\Graphic\\Mirte-Surprise.png"};
  OwnedPicture aliceAngry{".\\Graphic\\Alice-Angry.png"};
  OwnedPicture aliceDown{".\\Graphic\\Alice-Down2.png"};
  OwnedPicture glint{".\\Graphic\\Goriate-Pira.png"};
  OwnedPicture walk1{".\\Graphic\\Alice-Walk1.png"};
  OwnedPicture walk2{".\\Graphic\\Alice-Walk2.png"};
  OwnedPicture walk3{".\\Graphic\\Alice-Walk3.png"};
  // walk4 loads the same picture as walk2, so the walk cycles through pictures 1, 2, 3, 2.
  OwnedPicture walk4{".\\Graphic\\Alice-Walk2.png"};
  int aliceX = 400, aliceY = 0;
  int goliathX = 800;
  int c = 0;  // the animation counter

  // c / 2 shows each picture for 2 frames, giving an 8-frame cycle.
  int WalkFrame() const {
    const int frames[] = {walk1.Handle(), walk2.Handle(), walk3.Handle(), walk4.Handle()};
    return frames[(c / 2) % 4];
  }
  void Alice(int picture, bool mirror) const { DrawAtMapPoint(picture, aliceX, aliceY, 0.25, mirror); }
  void AliceStanding(bool mirror) const { Alice(FrameOf(spriteBank.enemyA[kEnemyAlice][0], c / 8), mirror); }
  void Goliath(int picture) const { DrawAtMapPoint(picture, goliathX, kGoliathY, 0.5); }
  void GoliathStanding() const { Goliath(FrameOf(spriteBank.enemyA[kEnemyGoliath][0], c / 8)); }
  Tail AtAlice() const { return AtMapPoint(aliceX, aliceY); }
};

// A view whose own pictures are drawn by `draw`, the animation counter rising each frame.
SceneView ForestView(Forest& forest, const SceneLayers& layers, std::function<void()> draw) {
  return CountingView(layers, forest.c, std::move(draw));
}

void AliceAlone(SceneContext& scene, Forest& forest) {
  SceneView standing = ForestView(forest, kForestWalk, [&forest] { forest.AliceStanding(false); });
  // c is zeroed before each step so every animation starts on its first frame.
  forest.c = 0;
  // The fade argument falls by 9 a frame from 270 and reaches 0 at frame 30.
  RunTimedStep(scene, 60, standing, {}, [](int frame) { DrawBlackOver(270 - 9 * frame); });
  forest.c = 0;
  RunTimedStep(scene, 30, standing);
  SceneView walking = ForestView(forest, kForestWalk, [&forest] { forest.Alice(forest.WalkFrame(), false); });
  forest.c = 0;
  RunTimedStep(scene, 40, walking, [&forest](int) { forest.aliceX -= 4; });
  // The walk covers 40 × 4 = 160 pixels left from 400; setting 240 pins the end point, as setting
  // 400 does after the walk back.
  forest.aliceX = 240;
  forest.c = 0;
  RunTimedStep(scene, 30, standing);
  SceneView back = ForestView(forest, kForestWalk, [&forest] { forest.Alice(forest.WalkFrame(), true); });
  forest.c = 0;
  RunTimedStep(scene, 40, back, [&forest](int) { forest.aliceX += 4; });
  forest.aliceX = 400;
  SceneView facingRight = ForestView(forest, kForestWalk, [&forest] { forest.AliceStanding(true); });
  forest.c = 0;
  RunTimedStep(scene, 30, facingRight);
}

// The heroine's shout, Alice's start, the leap in and the partner after her.
void TheLeapIn(SceneContext& scene, Forest& forest) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  SceneView angryRight =
      ForestView(forest, kForestTalk, [&forest] { forest.Alice(forest.aliceAngry.Handle(), true); });
  Shout(scene, angryRight, forest.AtAlice(), "かわいい子はいないかしら！？");
  Shout(scene, angryRight, AtHeroine(), "そこのぼっち魔法使い！！");

  SceneView startled = ForestView(forest, kForestWalk, [&forest] { forest.AliceStanding(true); });
  // The mark is placed at Alice's point and sized by her first standing picture.
  const HeadMark overAlice{static_cast<double>(forest.aliceX), static_cast<double>(forest.aliceY),
                           FrameOf(spriteBank.enemyA[kEnemyAlice][0], 0)};
  forest.c = 0;
  ShowExclamations(scene, startled, 30, {overAlice});

  SceneView leap = ForestView(forest, kForestWalk, [&forest] { forest.AliceStanding(false); });
  leap.heroine.airborne = 1;
  // The leap starts at -15 with a gravity of 1 for 30 frames. x gains 270, and the velocities from
  // -15 to 14 sum to -15, so she ends 15 pixels high and is then set down on 336 with her fall
  // speed zeroed.
  p.heroVy = -15;
  forest.c = 0;
  RunTimedStep(scene, 30, leap, [&p](int) {
    p.heroX += 9;
    p.heroY += p.heroVy;
    p.heroVy += 1;
  });
  p.heroVy = 0;
  p.heroY = 336;

  SceneView follow = ForestView(forest, kForestWalk, [&forest] { forest.AliceStanding(false); });
  follow.heroine.expression = forest.angry2.Handle();
  forest.c = 0;
  // The partner follows 120 pixels, 4 a frame.
  RunTimedStep(scene, 30, follow, [&f](int) { f.partnerX += 4; });
}

void TheMeeting(SceneContext& scene, Forest& forest) {
  PlayerState& p = playerState;
  SceneView talk = ForestView(forest, kForestTalk, [&forest] { forest.AliceStanding(false); });
  SceneView cross = talk;
  cross.heroine.expression = forest.angry2.Handle();
  Say(scene, cross, AtHeroine(), "取り立て屋よ！　あんたが食べた桃、", "返してもらいに来たわ！　");
  Say(scene, cross, AtPartner(), "食べた桃をどうやって返すんでしょう……　");
  SceneView shouting =
      ForestView(forest, kForestTalk, [&forest] { forest.Alice(forest.aliceAngry.Handle(), false); });
  Shout(scene, shouting, forest.AtAlice(), "みるて！！");
  Say(scene, talk, forest.AtAlice(), "あなたはいいわよね……　", "いつも相棒と一緒で　", "一人ぼっちになんてならないもの　");
  Say(scene, talk, forest.AtAlice(), "あの白黒は知り合いばかり増えていくのに　", "私はずっと一人のまま……　");
  Say(scene, talk, forest.AtAlice(), "だから話せる人形を作ったのに　", "その人形まで出て行っちゃったのよ！　");
  SceneView sulking =
      ForestView(forest, kForestTalk, [&forest] { forest.Alice(forest.aliceAngry.Handle(), true); });
  Say(scene, sulking, forest.AtAlice(), "どうせ私なんて、ずっと一人なのよ～！　");
  SceneView weary = sulking;
  weary.heroine.expression = forest.closeEye.Handle();
  Say(scene, weary, AtHeroine(), "めんどくさいわね……　", "その人形って、もしかしてこの子？　");

  // partnerIndex turns to Shanghai for the doll's lines; GoliathArrives turns it back to Iku.
  p.partnerIndex = kPartnerShanghai;
  Say(scene, talk, AtPartner(), "マスター！　シャンハーイ！　");
  Say(scene, talk, forest.AtAlice(), "シャンハイ……！？　");
  Say(scene, shouting, forest.AtAlice(), "あなた、うちの子をさらったのね！？　");
  SceneView wait = shouting;
  wait.heroine.expression = forest.angry2.Handle();
  Say(scene, wait, AtHeroine(), "ちょっと待ちなさい！　", "まずはその子の話を聞きなさいよ！　");
  Say(scene, shouting, forest.AtAlice(), "問答無用！　シャンハイは返してもらうわ　", "ついでにあなたたちも晩ごはんにしてあげる！　");
  Shout(scene, sulking, forest.AtAlice(), "来なさい、ゴリアテ！！");
}

void GoliathArrives(SceneContext& scene, Forest& forest) {
  PlayerState& p = playerState;
  forest.goliathX = 800;
  // walk is built directly rather than by ForestView, so the loop below raises c itself; Goliath
  // walks with his second enemy picture list.
  SceneView walk{.layers = kForestWalk};
  walk.heroine.expression = forest.surprise.Handle();
  walk.own = [&forest] {
    forest.Goliath(FrameOf(spriteBank.enemyB[kEnemyGoliath][0], forest.c / 8));
    forest.Alice(forest.aliceAngry.Handle(), true);
  };
  forest.c = 0;
  int distance = forest.goliathX - forest.aliceX;
  // Each pass is one frame. Goliath steps 4 pixels left until he is within 40 of Alice, for at
  // most 1000 passes, and the loop also stops once KitProcessMessages returns nonzero. From 800
  // with Alice at 400 it runs 90 passes and ends at 440.
  for (int guard = 0; distance > 40 && guard < 1000 && KitProcessMessages() == 0; ++guard) {
    ++forest.c;
    forest.goliathX -= 4;
    distance -= 4;
    RunTimedStep(scene, 1, walk);
  }
  // Pins his place to 440 however the loop ended.
  forest.goliathX = 440;

  SceneView big = ForestView(forest, kForestTalk, [&forest] {
    forest.GoliathStanding();
    forest.Alice(forest.aliceAngry.Handle(), true);
  });
  big.heroine.expression = forest.surprise.Handle();
  Say(scene, big, AtHeroine(), "で、でかっ！！　");
  SceneView glint = ForestView(forest, kForestWalk, [&forest] {
    forest.Goliath(forest.glint.Handle());
    forest.AliceStanding(true);
  });
  forest.c = 0;
  RunTimedStep(scene, 60, glint);

  SceneView doll = ForestView(forest, kForestTalk, [&forest] { forest.GoliathStanding(); });
  // The tail points at a fixed map point rather than at Alice, who is not drawn in this view.
  Say(scene, doll, AtMapPoint(400, 253), "あなたたちも私の人形になりなさい！　");
  p.partnerIndex = kPartnerIku;
  Say(scene, doll, AtPartner(), "もう話の通じる相手ではなさそうですね　");
  SceneView resolve = doll;
  resolve.heroine.expression = forest.angry2.Handle();
  Say(scene, resolve, AtHeroine(), "どっちにしろ、ぶっ飛ばすつもりだったわ　", "それに……　");
  resolve.heroine.expression = forest.angry.Handle();
  Shout(scene, resolve, AtHeroine(), "相方は　いくだけで十分よ！！");
}

// ---- after the battle -----------------------------------------------------------------

struct Aftermath {
  OwnedPicture peach{".\\Graphic\\Item-PowerPeach.png"};
  OwnedPicture lift{".\\Graphic\\Iku-LiftAlice.png"};
};

void ThePowerPeach(SceneContext& scene, Forest& forest, const Aftermath& after) {
  auto down = [&forest] { forest.Alice(forest.aliceDown.Handle(), true); };
  SceneView fallen{.layers = kForestTalk, .own = down};
  Shout(scene, fallen, forest.AtAlice(), "きゅう～～……");

  // The peach starts 18 pixels below Alice's point and is thrown upward at a speed of -10.
  PowerPeachBounce bounce{forest.aliceX, forest.aliceY + 18, -10};
  SceneView springs{.layers = kForestTalk, .own = down};
  // The peach is drawn by the second callback at the position the first one has just moved it to.
  RunTimedStep(scene, 60, springs, [&bounce](int) { bounce.Step(); },
               [&](int) { DrawAtMapPoint(after.peach.Handle(), bounce.x, bounce.y, 1.0); });

  PlaySlot(kSePower36);
  SceneView got{.layers = kForestWalk};
  got.own = [&] {
    down();
    DrawAtMapPoint(after.peach.Handle(), playerState.heroX, playerState.heroY - 80, 1.0);
  };
  Narrate(scene, got, "パワーピーチをゲット！");
  Narrate(scene, got, "みるての攻撃力が強化されるぞ！");
  // PowerUpMenu reads input through its own PadEdges, so the scene's pad is settled afterwards,
  // before the next step reads it.
  PowerUpMenu();
  scene.pad.Settle();
}

// The party decides to take Alice along; Iku lifts her and they walk off to the left.
void CarryAliceOff(SceneContext& scene, Forest& forest, const Aftermath& after) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  auto down = [&forest] { forest.Alice(forest.aliceDown.Handle(), true); };
  SceneView walk{.layers = {L::kOwn, L::kPartner, L::kHeroine}, .own = down};
  // 50 frames of 4 pixels move them 200 pixels right; walk ends at 50, which walkCounter keeps so
  // the walk-off below resumes the stepping from there.
  RunTimedStep(scene, 50, walk, [&](int) {
    ++walk.heroine.walk;
    p.heroX += 4;
    f.partnerX += 4;
  });
  int32_t walkCounter = 50;

  SceneView talk{.layers = {L::kOwn, L::kPartner, L::kHeroine, L::kEnemies}, .own = down};
  SceneView closed = talk;
  closed.heroine.expression = forest.closeEye.Handle();
  Say(scene, closed, AtHeroine(), "気絶しちゃったみたいね　");
  // Shanghai speaks through the partner slot here, and Iku takes it back below for her line.
  p.partnerIndex = kPartnerShanghai;
  Say(scene, closed, AtPartner(), "マスター、ごめんなさい……　");
  Say(scene, talk, AtHeroine(), "このまま放っておくわけにもいかないし　", "宿屋まで運んであげましょう　");
  SceneView left = talk;
  left.heroine.facing = 1;
  Say(scene, left, AtHeroine(), "いく！　");
  p.partnerIndex = kPartnerIku;
  SceneView closedLeft = closed;
  closedLeft.heroine.facing = 1;
  Say(scene, closedLeft, AtPartner(), "はいはい。なんだかんだで　", "お優しいんですから　");
  Say(scene, closedLeft, AtHeroine(), "うるさいわね！　");

  SceneView onto{.layers = {L::kOwn, L::kPartner, L::kHeroine}, .own = down};
  // The partner moves 120 right and 60 down onto Alice; in lifted, the lift picture drawn at the
  // partner's point replaces both of them while rising the 60 pixels back.
  RunTimedStep(scene, 30, onto, [&f](int) {
    f.partnerX += 4;
    f.partnerY += 2;
  });
  SceneView lifted{.layers = {L::kOwn, L::kHeroine}};
  lifted.own = [&] { DrawAtMapPoint(after.lift.Handle(), f.partnerX, f.partnerY, 0.25, true); };
  RunTimedStep(scene, 30, lifted, [&f](int) { f.partnerY -= 2; });
  RunTimedStep(scene, 30, lifted);

  SceneView away = lifted;
  away.heroine.facing = 1;
  away.heroine.walk = walkCounter;
  // The heroine turns left and walks 60 pixels alone before both walk off together.
  RunTimedStep(scene, 15, away, [&](int) {
    ++away.heroine.walk;
    p.heroX -= 4;
  });
  // Holding a single reference, the step given at every frame of the walk passes as a
  // std::function without an allocation.
  const auto bothWalkOff = [&away](int) {
    ++away.heroine.walk;
    playerState.heroX -= 4;
    fieldState.partnerX -= 4;
  };
  // Each pass is one frame, until the hero is at or left of x 100, for at most 1000 passes,
  // stopping early if KitProcessMessages returns nonzero; 30 fading frames of the same walk
  // follow.
  for (int guard = 0; p.heroX > 100 && guard < 1000 && KitProcessMessages() == 0; ++guard)
    RunTimedStep(scene, 1, away, bothWalkOff);
  // The fade argument rises by 9 a frame, the reverse of the 270 - 9 * frame fade-in.
  RunTimedStep(scene, 30, away, bothWalkOff, [](int frame) { DrawBlackOver(9 * frame); });
}

// The town loaded with the party inside the shop, its keeper and Alice there.
void IntoTheShop(SceneContext& scene) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  // The room, places and camera x are set after the town is loaded, and the area's music is
  // started and then at once swapped for the shop track.
  LoadSceneArea(kTownStage, kTownArea, true);
  f.room = kShopRoom;
  p.heroX = 1430;
  p.heroY = 373;
  f.partnerX = 1490;
  f.partnerY = 333;
  fieldServices.PlayAreaMusic();
  KitStopSound(soundBank.handles[kAreaBgm]);
  KitPlaySound(soundBank.handles[kShopBgm], 3, 1);
  f.scrollX = kShopScrollX;
  fieldServices.FurnishRoom(kShopRoom, 1);

  SceneView fadeIn{.layers = {L::kObjects, L::kNpcs, L::kPartner, L::kHeroine}};
  fadeIn.partner.facing = 1;
  fadeIn.heroine.facing = 1;
  RunTimedStep(scene, 60, fadeIn, {}, [](int frame) { DrawBlackOver(270 - 9 * frame); });
}

// Npc hands this out when the shop has fewer characters than the index asks for.
FieldNpc nobody;  // a shop without its characters
const FieldNpc& Npc(size_t index) {
  return index < fieldState.fieldNpcs.size() ? fieldState.fieldNpcs[index] : nobody;
}
Tail AtNpc(size_t index) { return AtMapPoint(Npc(index).x, Npc(index).y); }

void ShopTalk(SceneContext& scene) {
  // This picture is loaded here because the Forest pictures were released before the town was
  // loaded.
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  SceneView view{.layers = {L::kNpcs, L::kPartner, L::kHeroine, L::kObjects}};
  view.partner.facing = 1;
  view.heroine.facing = 1;
  SceneView closed = view;
  closed.heroine.expression = closeEye.Handle();
  // The first two of the shop's characters speak as the keeper and Alice; their tails are taken
  // once, before the talk.
  const Tail nitori = AtNpc(0), alice = AtNpc(1);
  Say(scene, view, nitori, "そういうことなら、しばらく　", "うちの店で雇ってあげるよ　");
  Say(scene, view, alice, "まったく、変な桃のせいで　", "ひどい目にあったわ……　");
  Say(scene, view, alice, "それにしても、あの桃は何なの？　", "あなたたち、追いかけてたでしょう？　", "ただの桃じゃないわよね　");
  Say(scene, closed, AtHeroine(), "私にもよくわかってないのよ　");
  Say(scene, closed, AtHeroine(), "早く集めなきゃいけないんだけど　", "勝手に増えるのよ、あの桃　");
  Say(scene, view, AtHeroine(), "あんたは運が悪かっただけね　");
  Say(scene, view, alice, "なによ、それ！　");
  Say(scene, view, alice, "……まあいいわ　", "新しい家を建てるお金がたまるまで　", "ここで働かせてもらうことにするわ　");
  Say(scene, view, alice, "ついでにピーチコインも集めてるの　", "コインを持ってきたら、私の大事な　",
      "バッジと交換してあげる。持ってきなさいよ　");
  Say(scene, closed, AtHeroine(), "はいはい、気が向いたらね　", "（……意外とまともな人なのね）　");
}

}  // namespace

void RunMagicForestScene() {
  SceneContext scene;
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  // The player's own partner is kept: Iku is forced for the forest scenes, and the saved partner
  // is put back before the battle.
  const int32_t partner = p.partnerIndex;
  {
    Forest forest;
    // The party starts left of x 0, and Alice stands 3 pixels below the hero's y.
    p.heroX = -110;
    f.partnerX = -40;
    forest.aliceY = static_cast<int>(p.heroY + 3);
    p.partnerIndex = kPartnerIku;
    f.partnerY = p.heroY - 40;
    StartSceneTrack(scene, ".\\BGM\\Event-Alice.mp3");

    AliceAlone(scene, forest);
    TheLeapIn(scene, forest);
    TheMeeting(scene, forest);
    GoliathArrives(scene, forest);

    p.partnerIndex = partner;
    EndSceneTrack(scene);
    // A battle that returns false ends the scene without raising the story.
    if (!RunSceneBattle(scene, SceneBattle::kAlice, false, KeepPlace::kWholePixels)) return;
    RestartAreaMusic();

    // Forest and Aftermath die with this block, releasing their pictures before the town is
    // loaded.
    Aftermath after;
    ThePowerPeach(scene, forest, after);
    CarryAliceOff(scene, forest, after);
  }
  IntoTheShop(scene);
  ShopTalk(scene);
  RaiseStory(kStoryAliceBeaten);
}
