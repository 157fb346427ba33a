// The new game's opening: Iku's house in stage 0 area 0, the heroine bursting in about
// her vanished peach, the sleeve's shock, the title card, and the walk into area 1.
#include <algorithm>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/font_table.h"
#include "core/game_config.h"
#include "core/message_windows.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"

namespace {

using L = SceneLayer;

// Iku's map point, set as the partner's place when the prologue starts and used for her question
// mark; kZoom is where the 25-frame zoom ramp ends, 1 + 0.02 * 25.
constexpr double kIkuX = 320, kIkuY = 280;
constexpr double kZoom = 1.5;

// The balloons of this scene point at map points as they are, without the scroll.
Tail At(double x, double y) { return {static_cast<int>(x), static_cast<int>(y)}; }
// The heroine's tail points 60 to the left of her map point.
Tail AtHer() { return At(playerState.heroX - 60, playerState.heroY); }
Tail AtIku() { return At(fieldState.partnerX, fieldState.partnerY); }

// One frame of walking: 4 pixels to the right, plus one on the walk counter that the heroine pose
// animates from.
void Walk(int32_t& counter) {
  playerState.heroX += 4;
  ++counter;
}

// Pictures for the first three beats; RunPrologue scopes them so they are released before the
// title card.
struct PrologueCast {
  OwnedPicture angry{".\\Graphic\\Mirte-Angry.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture ikuHate{".\\Graphic\\Iku-Hate.png"};
  OwnedPicture sleeve{".\\Graphic\\Sode.png"};
  OwnedPicture sleeveArm{".\\Graphic\\Iku-SodeArm.png"};
};

// Beats 2 to 8: the fade-in at the closed door, Iku's stream heard through it, the
// heroine's call and her entrance, and the zoom onto the two of them.
void KnockAtTheDoor(SceneContext& scene) {
  // How far the door is squashed, drawn through the own layer: 0 is shut, 24 fully open.
  int squash = 0;
  SceneView view{.layers = {L::kOwn}, .own = [&squash] { fieldServices.DrawObjectSquashed(squash, 0); }};
  view.partner.facing = 1;
  // Opacity 255 - frame * 4.3 fades from full black at frame 0 to 1 at frame 59.
  RunTimedStep(scene, 60, view, {}, [](int frame) { DrawBlackOver(static_cast<int>(255 - frame * 4.3)); });
  // The track loaded in RunPrologue starts here and is set to the configured music volume.
  KitPlaySound(scene.track.Handle(), 3, 1);
  KitSetSoundVolume(gameConfig.bgmVolume, scene.track.Handle());

  Say(scene, view, AtIku(), "……というわけで、今日の配信はここまで！　", "見てくれたみんな、ありがとうございました　",
      "次回もお楽しみに～　　");
  Say(scene, view, AtIku(), "ふう……　　　");
  PlayerState& p = playerState;
  // She waits off-screen at -200, and the heroine layer is not drawn yet, so her shout points out
  // of view.
  p.heroX = -200;
  p.heroY = 298;
  Shout(scene, view, At(-200, 298), "いくーーっ！！");

  view.layers = {L::kOwn, L::kHeroine};
  // Iku's first standing picture, or -1 when her list is empty; DrawHeadMark uses its height to
  // place the question mark.
  const int ikuStanding = spriteBank.partnerLists[kPartnerIku][0].empty() ? -1 : spriteBank.partnerLists[kPartnerIku][0][0];
  RunTimedStep(scene, 60, view, {}, [ikuStanding](int) {
    DrawHeadMark(spriteBank.questionPicture, {kIkuX, kIkuY, ikuStanding});
  });

  PlaySlot(kSeDoorOpen, 1, 0);
  view.layers = {L::kOwn, L::kPartner, L::kHeroine};
  // The door opens over 24 frames (squash 0 to 23), stays open 20, then closes over 24 (24 down to
  // 1); 68 frames at 4 pixels bring her from -200 to 72.
  RunTimedStep(scene, 24, view, [&](int frame) {
    Walk(view.heroine.walk);
    squash = frame;
  });
  RunTimedStep(scene, 20, view, [&](int) {
    Walk(view.heroine.walk);
    squash = 24;
  });
  RunTimedStep(scene, 24, view, [&](int frame) {
    Walk(view.heroine.walk);
    squash = 24 - frame;
  });
  PlaySlot(kSeDoorClose);
  squash = 0;

  // The zoom climbs from 1 to 1.48 while she walks 100 more pixels, to 172, and is then set to
  // exactly 1.5.
  RunTimedStep(scene, 25, view, [&](int frame) {
    Walk(view.heroine.walk);
    view.zoom = 1 + 0.02 * frame;
  });
  view.zoom = kZoom;
  // Single frames until she reaches 230, which from 172 takes 15 frames to 232; the guard stops it
  // after 200 frames.
  for (int guard = 0; p.heroX < 230 && guard < 200 && KitProcessMessages() == 0; ++guard)
    RunTimedStep(scene, 1, view, [&](int) { Walk(view.heroine.walk); });
  // If the guard or a closing window ended the walk early, she is still placed at 230.
  p.heroX = std::max(p.heroX, 230.0);
}

// Beats 9 to 11: the talk in close-up, the sleeve and its shock.
void TheSleeve(SceneContext& scene, const PrologueCast& cast) {
  FieldState& f = fieldState;
  SceneView view{.layers = {L::kOwn, L::kPartner, L::kHeroine}, .zoom = kZoom};
  view.partner.facing = 1;
  // A copy of the view with the closed-eye picture in place of her field sprite.
  SceneView closed = view;
  closed.heroine.expression = cast.closeEye.Handle();

  Say(scene, view, AtHer(), "おつかれさまでした～　", "……なんてね。いく、ちょっといい？　");
  Say(scene, view, AtIku(), "あら、どうしたんですか？　", "昨日の夜みたいに、また電撃を浴びにきたんですか？　");
  Say(scene, closed, AtHer(), "違うわよ！　気持ち悪いこと言わないで！　");
  Say(scene, view, AtIku(), "？？？　　");
  Say(scene, view, AtHer(), "私が育ててた桃、見なかった？　", "朝起きたら、なくなってたのよ　");
  Say(scene, view, AtIku(), "さあ……昨日は配信で忙しかったもので　");
  Say(scene, view, AtHer(), "あれはただの桃じゃないの。自分で増える特別な桃　", "天人のみんなの希望なのよ！　",
      "盗まれてもおかしくないわ　");
  Say(scene, view, AtIku(), "へえ……そんな桃があったんですねえ　");
  Say(scene, view, AtIku(), "それにしても総領娘様、なんだか今日は", "しゃべり方が違いませんか？　");
  // Her last line before the sleeve carries a frame limit of 40, unlike the Say lines.
  RunDialogueStep(scene, {.text = {"うるさいわね！　いいから手伝いなさい！　"}, .tail = AtHer(), .frameLimit = 40}, closed);

  // The sleeve reaches out from Iku's arm to the heroine over 30 frames.
  f.partnerY += 10;
  // How far out the sleeve has reached, in thirtieths of the gap to the heroine.
  int reach = 0;
  auto sleeve = [&cast, &reach] {
    const FieldState& fs = fieldState;
    const int armX = static_cast<int>(fs.partnerX - fs.scrollX) - 20;
    const int armY = static_cast<int>(fs.partnerY - fs.scrollY);
    const int herX = static_cast<int>(playerState.heroX - fs.scrollX);
    // Integer interpolation between arm and heroine on screen: armX 280, herX 210 and reach 15
    // give 280 - 70 * 15 / 30 = 245.
    const int farX = armX + (herX - armX) * reach / 30;
    KitDrawImageRotated(armX + 20, armY + 10, 0.25, 0, cast.sleeveArm.Handle(), 1, 1);
    KitDrawImageQuad(farX, armY - 10, armX, armY - 10, armX, armY + 10, farX, armY + 10, cast.sleeve.Handle(), 1);
  };
  // The own layer comes last, so the sleeve is drawn over both of them; Iku shows pose set 8.
  SceneView strike{.layers = {L::kPartner, L::kHeroine, L::kOwn}, .own = sleeve, .zoom = kZoom};
  strike.partner = {.set = 8, .facing = 1};
  const char* shout = "天罰ですーーっ！！";
  SpeechBalloon(shout, "　", "　", 1, AtIku().x, AtIku().y, 1);
  // reach is frame + 1, so on the 30th frame the sleeve touches the heroine.
  RunTimedStep(scene, 30, strike, [&reach](int frame) { reach = frame + 1; },
               [shout](int) { SpeechBalloon(shout, "　", "　", 0, AtIku().x, AtIku().y, 1); });

  // The shock: the heroine's two damage pictures by turns, then the second held.
  int frames = 0;
  // While held is false the two damage pictures alternate every three drawings (frames 0 to 2 the
  // first, 3 to 5 the second); held fixes the second. The size check skips drawing when the list
  // is shorter.
  bool held = false;
  // The heroine layer is left out; the own layer draws the sleeve and her damage picture in her
  // place.
  SceneView shock{.layers = {L::kPartner, L::kOwn}, .own = [&] {
    sleeve();
    const PictureList& hurt = spriteBank.heroinePoses[1];
    const size_t i = held ? 1 : static_cast<size_t>(frames++ / 3 % 2);
    if (i < hurt.size()) DrawAtMapPoint(hurt[i], playerState.heroX, playerState.heroY);
  }, .zoom = kZoom};
  shock.partner = strike.partner;
  PlaySlot(kSeBiri, 1, 0);
  Shout(scene, shock, AtHer(), "あばばばばばばっ！！");
  // The shock sound ends with the shout.
  KitStopSound(soundBank.handles[kSeBiri]);
  held = true;
  // No text and no window: the held pose on its own, with a 40-frame limit.
  RunDialogueStep(scene, {.frameLimit = 40, .window = false}, shock);
  // The 10-pixel drop taken for the sleeve is undone.
  f.partnerY -= 10;
}

// Beats 12 to 16: the heroine drags Iku along and the two leave to the right.
void OffToFindIt(SceneContext& scene, const PrologueCast& cast) {
  FieldState& f = fieldState;
  SceneView angry{.layers = {L::kPartner, L::kHeroine}, .zoom = kZoom};
  angry.partner.facing = 1;
  angry.heroine.expression = cast.angry.Handle();
  Shout(scene, angry, AtHer(), "何すんのよ！！");
  Say(scene, angry, AtIku(), "あれ？　いつもなら喜ぶところなのに……　", "それに前髪がなんだか変ですよ？　");
  Say(scene, angry, AtHer(), "起きたらこうなってたのよ！　");
  SceneView walking = angry;
  // The whole pose is replaced, leaving walk at 1 and every other field at its default.
  walking.heroine = {.walk = 1};
  Say(scene, walking, AtHer(), "きっと桃がなくなったせいだわ。", "さあ、いくも一緒に探しにいくわよ！　");
  SceneView hate = angry;
  // Iku's resentful picture is drawn through the own layer at her map point in place of the
  // partner layer.
  hate.layers = {L::kHeroine, L::kOwn};
  hate.own = [&cast] { DrawAtMapPoint(cast.ikuHate.Handle(), fieldState.partnerX, fieldState.partnerY, 0.25, true); };
  Say(scene, hate, AtIku(), "えー、私もですか？　配信の準備があるんですけど……　");
  Say(scene, hate, AtHer(), "問答無用！　");

  SceneView going = hate;
  // The pose is cleared again before walking.
  going.heroine = {};
  RunTimedStep(scene, 25, going, [&](int frame) {
    Walk(going.heroine.walk);
    // The zoom eases back from 1.5 to 1.02, and 0 afterwards switches zooming off.
    going.zoom = kZoom - 0.02 * frame;
  });
  going.zoom = 0;
  Say(scene, going, AtHer(), "ほら、さっさと行くわよ！　");

  const char* whimper = "しくしく……　";
  SpeechBalloon(whimper, "　", "　", 1, AtIku().x, AtIku().y, 0);
  // Both walk 4 pixels a frame: 480 pixels over the two 60-frame steps.
  auto walkOff = [&](int) {
    Walk(going.heroine.walk);
    f.partnerX += 4;
  };
  auto whimpers = [whimper](int) { SpeechBalloon(whimper, "　", "　", 0, AtIku().x, AtIku().y, 0); };
  RunTimedStep(scene, 60, going, walkOff, whimpers);
  RunTimedStep(scene, 60, going, walkOff, [&](int frame) {
    whimpers(frame);
    // frame * 4.4 passes 255 at frame 58, so the last two frames are fully black.
    DrawBlackOver(static_cast<int>(frame * 4.4));
  });
}

// Beat 18: the logo wiped in, the chapter's title faded in until A, both faded out.
void ShowTitleCard(SceneContext& scene, const OwnedSound& sting) {
  KitSetSoundVolume(gameConfig.bgmVolume, sting.Handle());
  KitPlaySound(sting.Handle(), 1, 1);
  OwnedPicture logo(".\\Graphic\\Rogo-Prologue.png");
  int width = 0, height = 0;
  KitGetImageSize(logo.Handle(), &width, &height);
  KitClearScreen();
  // Frame runs 0 to 120 inclusive so the last draw shows the whole width; the screen is not
  // cleared, so each wider strip covers the last.
  for (int frame = 0; frame <= 120 && KitProcessMessages() == 0; ++frame) {
    KitDrawImagePart(40, 40, 0, 0, width * frame / 120, height, logo.Handle(), 1, 0);
    KitFlip();
  }
  KitWait(500);
  const char* title = "ドMが消えた日";
  // The logo stays as the wipe left it while the title fades in; both fade out.
  auto card = [&](int logoOpacity, int titleOpacity) {
    KitClearScreen();
    if (logoOpacity < 255) KitSetBlendMode(1, std::max(logoOpacity, 0));
    KitDrawImage(40, 40, logo.Handle(), 1);
    KitSetBlendMode(1, std::clamp(titleOpacity, 0, 255));
    KitDrawText(40, 140, title, KitGetColor(255, 255, 255), Font(4));
    KitSetBlendMode(0, 0);
  };
  for (int frame = 0; frame < 120 && KitProcessMessages() == 0; ++frame) {
    // The title reaches 255 at frame 116 (255.2), and clamping holds it there.
    card(255, static_cast<int>(frame * 2.2));
    KitFlip();
  }
  scene.pad.Settle();
  // The card is held until A is read on the pad.
  while (KitProcessMessages() == 0) {
    card(255, 255);
    if (scene.pad.Read() & gameConfig.padA) break;
    scene.pad.Roll();
    KitFlip();
  }
  scene.pad.Settle();
  for (int frame = 0; frame < 120 && KitProcessMessages() == 0; ++frame) {
    // Opacity falls to -6 at frame 119, which card turns into 0 for both.
    const int opacity = static_cast<int>(255 - frame * 2.2);
    card(opacity, opacity);
    KitFlip();
  }
  KitStopSound(sting.Handle());
}

// Beats 19 and 20: stage 0 area 1, and the walk in from black.
void WalkIntoTheMeadow(SceneContext& scene) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  ResetGraphics();
  // Area 1 of the current stage, loaded after the graphics are reset.
  LoadSceneArea(f.stage, 1, true);
  fieldServices.PlayAreaMusic();
  // The heroine starts at the left edge, the partner 60 behind her and 40 higher.
  p.heroX = 0;
  p.heroY = 215;
  f.partnerX = -60;
  f.partnerY = 175;
  fieldServices.FollowCamera();
  SceneView view{.layers = {L::kPartner, L::kHeroine, L::kEnemies, L::kObjects}};
  // Both walk 120 pixels while black fades from 270 (drawn at 255) to 9.
  RunTimedStep(scene, 30, view, [&](int) {
    Walk(view.heroine.walk);
    f.partnerX += 4;
  }, [](int frame) { DrawBlackOver(270 - 9 * frame); });
}

}  // namespace

void RunPrologue() {
  SceneContext scene;
  // Iku must be in place before the first frame is drawn.
  fieldState.partnerX = kIkuX;
  fieldState.partnerY = kIkuY;
  {
    // The cast lives only across the first three beats.
    PrologueCast cast;
    scene.track.Load(SoundGroup::kMusic, ".\\BGM\\Event01.mp3");
    KitSetSoundVolume(gameConfig.bgmVolume, scene.track.Handle());
    KnockAtTheDoor(scene);
    TheSleeve(scene, cast);
    OffToFindIt(scene, cast);
  }
  // The prologue track is stopped and freed before the title sting loads.
  KitStopSound(scene.track.Handle());
  KitWait(500);
  scene.track.Free();
  OwnedSound sting(SoundGroup::kMusic, ".\\BGM\\stage_logo_short.mp3");
  ShowTitleCard(scene, sting);
  WalkIntoTheMeadow(scene);
}
