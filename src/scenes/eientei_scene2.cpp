// The second visit to Kaguya: Mokou brings her a peach, the heroine bursts in for the
// one she stole, and this time the princess is beaten. She drops a Power Peach; then
// Erin offers her status service in her laboratory, and back in the town Rumia tells
// of a bang from the pipe to the underground.
#include <cmath>
#include <numbers>

#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/stage_pictures.h"
#include "kit/kit.h"
#include "scenes/eientei_kaguya.h"
#include "scenes/power_up_menu.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

namespace {

using L = SceneLayer;

// Her floor height in the room; TheHeroineBurstsIn lands the heroine on the same 355 after her
// leap.
constexpr double kKaguyaY = 355;

// RunEienteiScene2 keeps these in an inner block, so they are released before Erin's laboratory is
// loaded.
struct RoomPictures {
  OwnedPicture angry{".\\Graphic\\Mirte-AngryS.png"};
  OwnedPicture angry2{".\\Graphic\\Mirte-AngryS2.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture kaguyaAttack{".\\Graphic\\Kaguya-A1.png"};
  OwnedPicture kaguyaLaugh{".\\Graphic\\Kaguya-laugh.png"};
  OwnedPicture mokouCheerful{".\\Graphic\\Moko-Victory2.png"};
};

// Kaguya's room: Kaguya drawn last; Mokou cheerful in place of her pose when asked.
struct Room {
  // Held by reference, so the RoomPictures must outlive the Room; both share one block in
  // RunEienteiScene2.
  const RoomPictures& pictures;
  KaguyaFigure kaguya{.y = kKaguyaY};
  // Read only when View builds a view, so a view made before a change keeps the old pose; the
  // scenes call View or Angry again after toggling it.
  bool mokouCheerful = false;

  // Builds a fresh view on each call: objects, partner, heroine, enemies, then Kaguya through the
  // own layer. The heroine argument goes straight into the heroine's expression; the scenes pass
  // -1 or one of the room's pictures.
  SceneView View(int heroine) {
    SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kEnemies, L::kOwn}};
    // Index 1 is the partner layer in the list above, so the cheerful picture takes Mokou's place
    // in the same draw order, under the heroine.
    if (mokouCheerful) view.layers[1] = L::kOwnTop;
    view.heroine.expression = heroine;
    // Both drawers capture this, so the Room must stay where it is while any view made from it is
    // drawn.
    view.own = [this] { kaguya.Draw(); };
    view.ownTop = [this] {
      // Reads the partner's place at draw time, so the picture follows later changes to partnerX.
      DrawAtMapPoint(pictures.mokouCheerful.Handle(), fieldState.partnerX, fieldState.partnerY);
    };
    return view;
  }
  SceneView Angry() { return View(pictures.angry2.Handle()); }
};

// Mokou walks into Kaguya's room from the left while the heroine waits off screen, then offers the
// peach in her cheerful pose.
void MokouVisits(SceneContext& scene, Room& room) {
  FieldState& f = fieldState;
  SceneView walk = room.View(-1);
  walk.layers = {L::kPartner, L::kHeroine, L::kOwn};
  // The walk counters move but nobody does: both animate in place while the value passed to
  // DrawBlackOver falls by 9 a frame from 270.
  RunTimedStep(
      scene, 30, walk, [&](int) { walk.heroine.walk = ++walk.partner.walk; },
      [](int k) { DrawBlackOver(270 - 9 * k); });
  // Zero walk counters give the standing pose for the pause.
  walk.heroine.walk = walk.partner.walk = 0;
  RunTimedStep(scene, 30, walk);
  SceneView view = room.Angry();
  Say(scene, view, room.kaguya.At(), "はあ……退屈ねえ　");
  Say(scene, view, room.kaguya.At(), "天人も帰っちゃったし、", "何か面白いことでもないかしら　");
  Shout(scene, view, AtPartner(), "かーぐーやー！！");
  // Only Mokou moves, 4 pixels a frame: from the partnerX of -60 set in RunEienteiScene2, 110
  // frames bring her to 380.
  RunTimedStep(scene, 110, walk, [&](int) {
    f.partnerX += 4;
    ++walk.partner.walk;
  });
  room.kaguya.picture = room.pictures.kaguyaLaugh.Handle();
  Say(scene, view, room.kaguya.At(), "あら妹紅、いらっしゃい　", "ちょうど退屈してたところよ　");
  room.kaguya.picture = -1;
  Say(scene, view, AtPartner(), "お前はいつも退屈してるだろ　");
  Say(scene, view, room.kaguya.At(), "むー　");
  room.mokouCheerful = true;
  // A new Angry view is needed here to pick up the cheerful layer set just above.
  Say(scene, room.Angry(), AtPartner(), "今日はお土産を持ってきてやったぞ　");
}

void KaguyaEatsThePeach(SceneContext& scene, Room& room) {
  const FieldState& f = fieldState;
  {
    OwnedPicture peach(".\\Graphic\\Item-Momo.png");
    // The peach stays where it was first placed, 40 pixels right of and above Mokou.
    const double x = f.partnerX + 40, y = f.partnerY - 40;
    SceneView view = room.Angry();
    view.own = [&] {
      room.kaguya.Draw();
      DrawAtMapPoint(peach.Handle(), x, y, 1.0);
    };
    PlaySlot(kSeUseItem);
    RunTimedStep(scene, 60, view);
  }
  // Mokou drops the cheerful pose once the peach has changed hands.
  room.mokouCheerful = false;
  OwnedPicture eaten(".\\Graphic\\MOMOD.bmp");
  SceneView view = room.View(-1);
  const int font = spriteBank.fonts[2];
  PlaySlot(kSeHeal);
  // Each frame draws the eaten picture tinted red and turned by pi, upside down, with a 5 above
  // it. Both are centred on Kaguya's x in screen terms and rise 0.8 a frame; at i = 69 the rise is
  // 55.2 pixels.
  RunTimedStep(scene, 70, view, {}, [&](int i) {
    const double rise = 0.8 * i;
    KitSetDrawBrightness(255, 0, 0);
    KitDrawImageRotated(static_cast<int>(kKaguyaX - f.scrollX), static_cast<int>(305 - f.scrollY - rise), 1.0,
                        std::numbers::pi, eaten.Handle(), 1, 0);
    // Brightness goes back to white, or the number and later drawing would stay tinted.
    KitSetDrawBrightness(255, 255, 255);
    // Measured first so that half the width can be subtracted to centre the number.
    const int width = KitMeasureTextFormatted(font, "%d", 5);
    KitDrawTextFormatted(static_cast<int>(kKaguyaX - f.scrollX) - width / 2, static_cast<int>(287 - f.scrollY - rise),
                         KitGetColor(255, 255, 255), font, "%d", 5);
  });
}

void TheHeroineBurstsIn(SceneContext& scene, Room& room) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  SceneView view = room.Angry();
  Say(scene, view, room.kaguya.At(), "普通の桃ね。でも、この前の", "変な桃よりはおいしいわ　");
  Shout(scene, view, AtHeroine(), "あーっ！　食べたわね！！");
  p.heroX = -90;
  p.heroVy = -15;
  SceneView leap = room.View(-1);
  leap.heroine.airborne = 1;
  // Worked through: heroX goes from -90 by 13 a frame to 300. heroVy runs from -15 to 14, so heroY
  // ends 15 above where it began, and Mokou backs off 6 a frame, 180 in all.
  RunTimedStep(scene, 30, leap, [&](int) {
    p.heroX += 13;
    p.heroY += p.heroVy;
    p.heroVy += 1;
    f.partnerX -= 6;
  });
  // Stops the fall and puts her exactly on the floor, whatever the jump left.
  p.heroVy = 0;
  p.heroY = 355;
  Say(scene, view, AtHeroine(), "今度こそ返してもらうわよ、私の桃！　");
  Say(scene, view, room.kaguya.At(), "あら、また負けに来たの？　");
  ShowPartner(kPartnerUdonge);
  Say(scene, view, AtPartner(), "姫様、今度は痛い目を見ますよ　");
  room.kaguya.picture = room.pictures.kaguyaLaugh.Handle();
  Say(scene, view, room.kaguya.At(), "まだ根に持ってるの？　", "ちっちゃいわねえ　");
  // Left in the attack pose into the battle; RunEienteiScene2 sets the down picture afterwards.
  room.kaguya.picture = room.pictures.kaguyaAttack.Handle();
  Say(scene, view, room.kaguya.At(), "どうせあなたたちには", "何もできないわよ　");
  // The only view with the other angry picture, used for both shouts.
  SceneView shout = room.View(room.pictures.angry.Handle());
  Shout(scene, shout, AtHeroine(), "ごちゃごちゃうるさい！！");
  Say(scene, view, AtHeroine(), "どんなに理不尽なゲームでも、", "最後に勝つのは主人公って", "決まってるのよ！　");
  Shout(scene, shout, AtHeroine(), "それがヒロインってものよ！！");
}

// The Power Peach drops out of the beaten princess, bounces and is taken.
void ThePowerPeach(SceneContext& scene, Room& room) {
  const PlayerState& p = playerState;
  OwnedPicture powerPeach(".\\Graphic\\Item-PowerPeach.png");
  // Each line builds its own view, so toggling the flag between lines switches Mokou's pose line
  // by line.
  room.mokouCheerful = false;
  Shout(scene, room.View(-1), room.kaguya.At(), "きゃあああああ！！");
  room.mokouCheerful = true;
  Say(scene, room.View(-1), AtPartner(), "へへっ、今回は私たちの勝ちだな！　");
  room.mokouCheerful = false;
  // Worked through: y rises 55 to 318. On the 22nd step it would reach 384, so it is clamped to
  // 376 and speed 12 becomes -7.2, and the next y truncates to 368. x falls by 3 a step, 180 over
  // the 60 frames.
  double x = 480, y = 373, speed = -10;
  SceneView falling = room.View(-1);
  // Appended after the own layer so the peach is drawn over Kaguya; ownTop is replaced, so the
  // cheerful Mokou picture is not drawn here.
  falling.layers.push_back(L::kOwnTop);
  falling.ownTop = [&] { DrawAtMapPoint(powerPeach.Handle(), x, y, 1.0); };
  RunTimedStep(scene, 60, falling, [&](int) {
    x -= 3;
    y = std::trunc(y + speed);
    speed += 1;
    if (y > 376) {
      y = 376;
      speed *= -0.6;
    }
  });
  SceneView shown = room.View(-1);
  shown.layers = {L::kPartner, L::kHeroine, L::kEnemies, L::kOwn, L::kOwnTop};
  // The peach is held up 80 pixels over the heroine for the first narration line only.
  shown.ownTop = [&] { DrawAtMapPoint(powerPeach.Handle(), p.heroX, p.heroY - 80, 1.0); };
  PlaySlot(kSePower36);
  Narrate(scene, shown, "パワーピーチをゲット！　　　");
  shown.ownTop = {};
  Narrate(scene, shown, "みるての攻撃力が強化されるぞ！　");
  PowerUpMenu();
}

// partnerIndex is switched so that the partner lines show Iku, then Mokou, and the scene then
// fades out, the value passed to DrawBlackOver growing by 9 a frame over 90 frames.
void LeavingHerBe(SceneContext& scene, Room& room) {
  PlayerState& p = playerState;
  SceneView closed = room.View(room.pictures.closeEye.Handle());
  closed.heroine.facing = 1;
  SceneView left = room.View(-1);
  left.heroine.facing = 1;
  Say(scene, closed, AtHeroine(), "今回は誰も暴走しなくてよかったけど、", "強い奴があんな桃を食べたら厄介ね　");
  p.partnerIndex = kPartnerIku;
  Say(scene, left, AtPartner(), "桃の効き目は食べた者の強さ次第です　", "国中に広まったら世界の終わりですよ　");
  Say(scene, left, AtHeroine(), "ますます急がないとね　");
  Say(scene, closed, AtHeroine(), "で、こいつはどうするの？　");
  p.partnerIndex = kPartnerMokou;
  Say(scene, left, AtPartner(), "効き目はすぐ切れるさ。", "ほっとけばそのうち元に戻るよ　");
  Say(scene, left, AtHeroine(), "じゃあ放っておきましょう　");
  RunTimedStep(scene, 90, left, {}, [](int k) { DrawBlackOver(9 * k); });
}

// Erin's laboratory: the thanks and the offer of the status service.
void ErinsThanks(SceneContext& scene) {
  // Loads the laboratory with Erin as its only field character; the picture sets are loaded after
  // that list is rebuilt.
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  f.area = 15;
  LoadSceneArea(f.stage, f.area, false);
  f.fieldNpcs.clear();
  FieldNpc erin;
  erin.x = 508;
  erin.y = 352;
  erin.facing = 1;
  f.fieldNpcs.push_back(erin);
  LoadNpcPictureSets(spriteBank);
  p.heroX = 400;
  p.heroY = 355;
  p.partnerIndex = kPartnerIku;
  f.partnerX = 330;
  f.partnerY = 325;
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  SceneView view{.layers = {L::kNpcs, L::kPartner, L::kHeroine, L::kObjects}};
  // Here the value passed to DrawBlackOver falls by 5 a frame from 270, over 60 frames.
  RunTimedStep(scene, 60, view, {}, [](int k) { DrawBlackOver(270 - 5 * k); });
  SceneView closed = view;
  closed.heroine.expression = closeEye.Handle();
  // Built from the local copy, which holds the same place as the one pushed into the list.
  const Tail atErin = AtMapPoint(erin.x, erin.y);
  Say(scene, view, atErin, "ありがとう。姫もこれで少しは懲りたでしょう　");
  Say(scene, closed, AtHeroine(), "いつの間にか目的が変わってた気がするけど……　");
  Say(scene, view, atErin, "お礼に、これからはあなたたちのステータスを調整して", "あげるわ　レベルアップで上げた能力をひとつ下げて、",
      "別の能力を上げてあげる。もちろんお代はいただくけど　");
  Say(scene, closed, AtHeroine(), "振り分けを失敗したときの救済措置ね　");
  Say(scene, view, AtPartner(), "一件落着ですし、広場に戻りましょうか　");
  Say(scene, view, AtHeroine(), "そうね。次の桃の手がかりがあるといいけど　");
}

// Back in the town, the party walks in from the right edge, and then Rumia comes up with news of
// the underground.
void RumiasNews(SceneContext& scene) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  SceneView walk{.layers = kScenePartnerHeroineEnemies};
  walk.layers.push_back(L::kObjects);
  walk.heroine.facing = walk.partner.facing = 1;
  RunTimedStep(
      scene, 30, walk,
      [&](int) {
        p.heroX -= 4;
        f.partnerX -= 4;
        walk.heroine.walk = ++walk.partner.walk;
      },
      [](int k) { DrawBlackOver(270 - 9 * k); });
  // Where the walk-in ends, also when the window has closed and nothing was walked.
  p.heroX = f.mapWidth - 120;
  // The partner trails 60 pixels to the right, as in the town setup of RunEienteiScene2.
  f.partnerX = p.heroX + 60;
  if (f.fieldNpcs.empty()) return;  // a town without its character has no news
  FieldNpc& rumia = f.fieldNpcs[0];
  SceneView still = walk;
  still.heroine.walk = still.partner.walk = 0;
  // The balloon points at the right screen edge at her height, before she is in view.
  Shout(scene, still, AtMapPoint(f.scrollX + 640, rumia.y), "おーい！！");
  ShowExclamations(scene, still, 30, {OverPartner(), OverHeroine()});
  rumia.x += 240;
  SceneView coming{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kNpcs}, .clearFirst = true};
  coming.heroine.facing = coming.partner.facing = 1;
  // The loop ends on her position, which rises by 4 on each pass whether or not a frame was shown.
  // With heroX at mapWidth - 120 the target is mapWidth - 520; if the first step already reaches
  // it, no frame is drawn.
  for (;;) {
    rumia.x += 4;
    if (rumia.x >= p.heroX - 400) break;
    RunTimedStep(scene, 1, coming);
  }
  SceneView view{.layers = {L::kNpcs, L::kPartner, L::kHeroine, L::kObjects}};
  view.heroine.facing = view.partner.facing = 1;
  SceneView closed = view;
  closed.heroine.expression = closeEye.Handle();
  SceneView right = view;
  right.heroine.facing = 0;
  const Tail atRumia = AtMapPoint(rumia.x, rumia.y);
  Say(scene, view, atRumia, "あ、みんなおかえりー　");
  Say(scene, closed, AtHeroine(), "ただいま　");
  Say(scene, view, atRumia, "さっき地底に行く土管から", "すごい音がしたのだー　");
  Say(scene, view, atRumia, "探し物に関係あるかもしれないし、", "行ってみたら？　");
  Say(scene, closed, AtHeroine(), "えー、暗いし面倒くさそうだし", "行きたくないわ……　");
  // Swapping partnerIndex changes who the partner layer and AtPartner show, without any join.
  p.partnerIndex = kPartnerMokou;
  Say(scene, view, AtPartner(), "暗いところなら私に任せな。", "私の火が役に立つよ　");
  Say(scene, right, AtHeroine(), "それなら安心ね　");
  p.partnerIndex = kPartnerIku;
  Say(scene, view, AtPartner(), "地底には強い雑魚がうようよしています　", "道具やカードをしっかり準備しましょう　");
  Say(scene, right, AtHeroine(), "そうね。鬼にも気をつけないと　");
  Say(scene, view, AtHeroine(), "ありがとう、ルーミア　");
  RunDialogueStep(scene, {.text = {"お礼に何かおごってほしいのだー　"}, .tail = atRumia, .frameLimit = 36}, view);
  Say(scene, closed, AtHeroine(), "いやよ　");
  Say(scene, view, atRumia, "そーなのかー　");
}

}  // namespace

// Saves the partner, switches to Mokou for the room and restores the saved partner only for the
// battle; a false battle result returns before anything that follows it.
void RunEienteiScene2() {
  SceneContext scene;
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  const int32_t partner = p.partnerIndex;
  {
    // The pictures and the room share this block, so the room's reference stays valid and both are
    // released before the laboratory.
    RoomPictures pictures;
    Room room{.pictures = pictures};
    p.heroX = -80;
    f.partnerX = -60;
    f.partnerY = p.heroY - 40;
    p.partnerIndex = kPartnerMokou;
    StartSceneTrack(scene, ".\\BGM\\erin.mp3");
    MokouVisits(scene, room);
    KaguyaEatsThePeach(scene, room);
    TheHeroineBurstsIn(scene, room);
    p.partnerIndex = partner;
    EndSceneTrack(scene);
    // No flight from this one: it ends won or lost.
    if (!RunSceneBattle(scene, SceneBattle::kKaguya2, false, KeepPlace::kWholePixelsAndSpeed)) return;
    // Back in the room after the win, Mokou again stands 40 above the heroine's y.
    f.partnerY = p.heroY - 40;
    p.partnerIndex = kPartnerMokou;
    OwnedPicture down(".\\Graphic\\Kaguya-Down.png");
    room.kaguya.picture = down.Handle();
    ThePowerPeach(scene, room);
    LeavingHerBe(scene, room);
  }
  ErinsThanks(scene);
  // The setup puts the heroine at the right map edge with the view scrolled to the bottom right;
  // RumiasNews then walks her 30 × 4 = 120 pixels left, to mapWidth - 120.
  MoveToTown(scene, SceneView{.layers = {L::kNpcs, L::kPartner, L::kHeroine, L::kObjects}}, [&] {
    p.heroX = f.mapWidth;
    p.heroY = 373;
    f.scrollX = f.mapWidth - 640;
    f.scrollY = f.mapHeight - 480;
    f.facing = 1;
    f.partnerX = p.heroX + 60;
    f.partnerY = 333;
  });
  RumiasNews(scene);
  // Iku becomes the partner whatever partner was saved at the start, and also when RumiasNews
  // returned early.
  p.partnerIndex = kPartnerIku;
  // Only reached after the battle is won.
  RaiseStory(kStoryKaguyaBeaten);
}
