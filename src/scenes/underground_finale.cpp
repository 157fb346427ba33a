// The last story scene, in the deepest underground room (stage 4 area 13): Suika, grown
// giant on a strange peach, is beaten, shrinks back in a cloud of smoke and spits out a
// Power Peach; Yugi stays with the party, which goes home to the town, where the heroine
// says goodbye until the next edition.
#include <algorithm>

#include "core/enemy_kinds.h"
#include "core/field_state.h"
#include "core/message_windows.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/kedama_king_scene.h"
#include "scenes/power_up_menu.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"
#include "scenes/underground_view.h"

namespace {

using L = SceneLayer;

// The giant is drawn at this fixed map point; once she has shrunk, Suika stands at kSuikaX on the
// y the finale gives her after the battle.
constexpr double kGiantX = 480, kGiantY = 244;
constexpr double kSuikaX = 380;
// kSmallest is the size she shrinks to, and kPeachGround is the height the Power Peach bounces on.
constexpr double kSmallest = 0.3;
constexpr double kPeachGround = 376;

// How far above the heroine each partner stands in this scene.
double PartnerRise(int32_t partner) {
  if (partner == kPartnerYugi) return 0;
  // Yugi stands level with the heroine, Udonge 10 above her, and any other partner 40 above.
  return partner == kPartnerUdonge ? 10 : 40;
}

// Suika as the scene draws her: the giant's cycle, her hit picture while she shrinks,
// a scene picture, or her small cycle once she has come to.
struct SuikaFigure {
  enum class Look : uint8_t { kGiant, kHurt, kPicture, kSmall };
  Look look = Look::kGiant;
  double y = 0;  // after the battle
  double scale = 1;
  int picture = -1;
  // The counter rises once for each Draw call, that is, once for each frame she is drawn; both
  // cycles change frame every 12 ticks.
  int32_t counter = 0;

  void Draw() {
    ++counter;
    if (look == Look::kGiant) {
      // The giant ignores scale and y and is always drawn full size at her fixed point.
      DrawAtMapPoint(FramePicture(spriteBank.enemyA[kEnemyGiantSuika][0], counter / 12), kGiantX, kGiantY, 1.0);
      return;
    }
    int shown = picture;
    if (look == Look::kHurt) shown = FramePicture(spriteBank.enemyA[kEnemyGiantSuika][1], 0);
    if (look == Look::kSmall) shown = FramePicture(spriteBank.enemyA[kEnemySuika][0], counter / 12);
    // Every look except the giant is drawn at scale. After Shrinks that scale stays at 0.3, so the
    // awake and proud pictures and the small cycle all show at that size.
    DrawAtMapPoint(shown, kSuikaX, y, scale);
  }
  Tail At() const { return look == Look::kGiant ? AtMapPoint(kGiantX, kGiantY) : AtMapPoint(kSuikaX, y); }
};

// Owns the scene's pictures and Suika's figure for the whole finale; the views capture it by
// reference.
struct Finale {
  OwnedPicture angry{".\\Graphic\\Mirte-AngryS2.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture awake{".\\Graphic\\Suika-Awake.png"};
  OwnedPicture suikaProud{".\\Graphic\\Suika-A6.png"};
  OwnedPicture yugiProud{".\\Graphic\\Yugi-A5.png"};
  SuikaFigure suika;
};

// The dialogue layers: objects, partner, heroine, enemies and Suika.
SceneView TalkView(SuikaFigure& suika, int expression = -1) {
  // The view draws Suika through a reference, so the figure must outlive the view; every caller
  // passes the one held in Finale.
  return CharacterTalkView([&suika] { suika.Draw(); }, expression);
}

void TheGiant(SceneContext& scene, Finale& f) {
  PlayerState& p = playerState;
  FieldState& field = fieldState;
  SceneView walk{.layers = {L::kPartner, L::kHeroine, L::kOwn}};
  walk.own = [&f] { f.suika.Draw(); };
  RunTimedStep(
      scene, 50, walk,
      [&](int) {
        p.heroX += 4;
        field.partnerX += 4;
        ++walk.heroine.walk;
        ++walk.partner.walk;
      },
      [](int frame) { DrawBlackOver(270 - 9 * frame); });

  const SceneView angry = TalkView(f.suika, f.angry.Handle());
  Say(scene, angry, AtHeroine(), "いたわね、あれが本体ね！　");
  Shout(scene, angry, f.suika.At(), "ポンデリング！！");
  // Yugi becomes the partner mid-talk and stands level with the heroine, so the next balloon is
  // hers. RunUndergroundFinale restores the walking partner before the battle.
  p.partnerIndex = kPartnerYugi;
  field.partnerY = p.heroY;
  Say(scene, angry, AtPartner(), "ああやって適当な言葉を叫びながら　", "暴れ回ってるんだよ　");
  Shout(scene, TalkView(f.suika), f.suika.At(), "チョコミント！！");
  Say(scene, angry, AtHeroine(), "……意味わかんない　");
  Shout(scene, angry, AtHeroine(), "巨大な女に需要はないのよ！！");
}

// Suika hisses and shrinks in her smoke; the step goes on until the player confirms.
void Shrinks(SceneContext& scene, Finale& f, int smokePicture) {
  SmokeBurst smoke;
  double counter = 100;
  f.suika.look = SuikaFigure::Look::kHurt;
  // counter starts at 100 and drops one for each drawn frame, so the size goes from 1.0 to the
  // floor of 0.3 after 70 frames and stays there.
  auto size = [&counter] { return std::max(kSmallest, counter * 0.01); };
  SceneView view{.layers = {L::kOwn, L::kPartner, L::kHeroine, L::kOwnTop}};
  // The smoke layer is drawn before the characters and Suika after them, so the puffs stay behind.
  // Both read the same counter within a frame, because only ownTop decrements it, after drawing.
  view.own = [&] {
    smoke.Launch();
    smoke.Advance();
    const FieldState& field = fieldState;
    for (const SmokePuff& puff : smoke.puffs) {
      KitDrawImageRotated(static_cast<int>(kSuikaX - field.scrollX + puff.x),
                          static_cast<int>(puff.y * (1 - size()) + f.suika.y - field.scrollY), 0.5, 0, smokePicture,
                          1, 0);
    }
  };
  view.ownTop = [&] {
    f.suika.scale = size();
    f.suika.Draw();
    counter -= 1;
  };
  Shout(scene, view, f.suika.At(), "シュウウウウウウウ……！！");
  // The player can confirm before the 70 frames have passed, so the scale is pinned to the
  // smallest here.
  f.suika.scale = kSmallest;
}

void ThePowerPeach(SceneContext& scene, Finale& f) {
  OwnedPicture peach(".\\Graphic\\Item-PowerPeach.png");
  // The peach starts 18 below Suika's y and is thrown up at 10 a frame. Over 60 frames it drifts 3
  // a frame from 380 to 200, exactly the heroine's x.
  double x = kSuikaX, y = f.suika.y + 18, vy = -10;
  SceneView fly = TalkView(f.suika);
  fly.layers.push_back(L::kOwnTop);
  fly.ownTop = [&] { DrawAtMapPoint(peach.Handle(), x, y, 1.0); };
  RunTimedStep(scene, 60, fly, [&](int) {
    y += vy;
    x -= 3;
    vy += 1;
    if (y > kPeachGround) {
      // Each bounce reverses the fall and keeps 60 percent of the speed; a landing at +12, for
      // example, leaves again at -7.2.
      vy = -0.6 * vy;
      y = kPeachGround;
    }
  });

  SceneView got{.layers = {L::kPartner, L::kHeroine, L::kEnemies, L::kOwn, L::kOwnTop}};
  got.own = [&f] { f.suika.Draw(); };
  // The peach is shown 80 pixels above the heroine's head while she holds it.
  got.ownTop = [&peach] { DrawAtMapPoint(peach.Handle(), playerState.heroX, playerState.heroY - 80, 1.0); };
  PlaySlot(kSePower36);
  Narrate(scene, got, "パワーピーチをゲット！　　　");
  // Clearing ownTop hides the peach for the second line.
  got.ownTop = nullptr;
  Narrate(scene, got, "みるての攻撃力が強化されるぞ！　");
}

void SuikaComesTo(SceneContext& scene, Finale& f) {
  // She wakes as a still picture; TogetherProud swaps in the proud picture, and Farewell returns
  // her to her small cycle.
  f.suika.look = SuikaFigure::Look::kPicture;
  f.suika.picture = f.awake.Handle();
  const SceneView view = TalkView(f.suika);
  Say(scene, view, f.suika.At(), "あれ……？　私、何してたんだっけ　");
  Say(scene, view, AtPartner(), "よかった、正気に戻ったみたいだね　");
  Say(scene, view, f.suika.At(), "あ、勇儀……それに天人も　", "勇儀が出てったあと、変な桃が飛んできてさ　");
  Say(scene, view, f.suika.At(), "戦ったけど負けちゃって、そこから先は　", "何も覚えてないや。あー、疲れた……　");
  const SceneView closed = TalkView(f.suika, f.closeEye.Handle());
  Say(scene, closed, AtHeroine(), "あんたが吐き出した桃が原因よ　", "私たちはそういう桃を集めてるの　");
  Say(scene, closed, AtHeroine(), "それにしても、負けても気絶しないなんて　", "さすがは鬼ってところね　");
}

// Yugi and Suika answer together, each in her own balloon.
void TogetherProud(SceneContext& scene, Finale& f) {
  f.suika.picture = f.suikaProud.Handle();
  // The layers leave out the partner layer, because Yugi's proud picture is drawn at the partner's
  // place instead.
  SceneView view{.layers = {L::kObjects, L::kHeroine, L::kEnemies, L::kOwn}};
  view.own = [&f] {
    DrawAtMapPoint(f.yugiProud.Handle(), fieldState.partnerX, fieldState.partnerY);
    f.suika.Draw();
  };
  const char* line = "鍛えてるからね！！";
  const Tail suika = f.suika.At();
  // One step shows two balloons: the dialogue's own balloon points at Yugi, and overWindow draws a
  // second one with the same words at Suika.
  DialogueStep both{.text = {line},
                    .big = true,
                    .tail = AtPartner(),
                    .overWindow = [line, suika] { SpeechBalloon(line, "　", "　", 0, suika.x, suika.y, 1); }};
  SpeechBalloon(line, "　", "　", 1, suika.x, suika.y, 1);
  RunDialogueStep(scene, both, view);
}

void Farewell(SceneContext& scene, Finale& f) {
  f.suika.look = SuikaFigure::Look::kSmall;
  const SceneView view = TalkView(f.suika);
  Say(scene, view, f.suika.At(), "じゃあ私は家に帰って休むよ　", "勇儀はどうするの？　");
  Say(scene, view, AtPartner(), "私はこの天人についていくよ　", "こんな危なっかしいの、放っておけないからね　");
  Say(scene, view, f.suika.At(), "そっか。じゃあ天人、今度は　", "本気で勝負しようね！　");
  Say(scene, TalkView(f.suika, f.closeEye.Handle()), AtHeroine(), "遠慮しておくわ　");
}

// Home in the town, at its right edge, and the heroine's word to the player.
void HomeInTown(SceneContext& scene, Finale& f) {
  PlayerState& p = playerState;
  FieldState& field = fieldState;
  // The town is set up with the heroine at the map's right edge and the camera in the bottom-right
  // 640 by 480 corner, facing left; the partner starts 60 further right, beyond the edge.
  MoveToTown(scene, TalkView(f.suika), [&p, &field] {
    p.heroX = field.mapWidth;
    p.heroY = 373;
    field.scrollX = field.mapWidth - 640;
    field.scrollY = field.mapHeight - 480;
    field.facing = 1;
    field.partnerX = p.heroX + 60;
    field.partnerY = 373;
  });
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  SceneView walk{.layers = {L::kPartner, L::kHeroine, L::kEnemies, L::kObjects}};
  walk.heroine.facing = 1;
  walk.partner.facing = 1;
  RunTimedStep(
      scene, 30, walk,
      [&](int) {
        // They walk 120 pixels left over 30 frames while the cover fades from 270 to 0, so the
        // fade ends with the walk.
        p.heroX -= 4;
        field.partnerX -= 4;
        ++walk.heroine.walk;
        ++walk.partner.walk;
      },
      [](int frame) { DrawBlackOver(270 - 9 * frame); });

  SceneView talk{.layers = {L::kNpcs, L::kPartner, L::kHeroine, L::kObjects}};
  talk.heroine.facing = 1;
  talk.partner.facing = 1;
  Say(scene, talk, AtHeroine(), "というわけで、この体験版のお話はここまでよ　", "ステージ４から先は、この版には入ってないの　");
  Say(scene, talk, AtHeroine(), "地底の続きや新しい機能を入れた版を　", "予定してるけど、いつになるかはわからないわ　");
  Say(scene, talk, AtHeroine(), "それじゃあ、また次の版で会いましょう！　");
}

}  // namespace

void RunUndergroundFinale() {
  SceneContext scene;
  PlayerState& p = playerState;
  FieldState& field = fieldState;
  // The partner who walked in is saved so she fights the battle, even though TheGiant switches the
  // partner to Yugi for the talk.
  const int32_t walking = p.partnerIndex;
  Finale f;
  // The heroine and partner start beyond the left edge of the map, and TheGiant walks them in.
  p.heroX = -40;
  field.partnerX = -100;
  field.partnerY = p.heroY - PartnerRise(walking);
  StartSceneTrack(scene, ".\\BGM\\saigetsu.mp3");
  TheGiant(scene, f);

  EndSceneTrack(scene);
  p.partnerIndex = walking;
  // The heroine's speeds are saved around the battle and restored after it.
  const double vx = p.heroVx, vy = p.heroVy;
  // A lost battle returns here with nothing stored; the game over has already loaded a saved game,
  // so none of the scene's later moves apply.
  if (!RunSceneBattle(scene, SceneBattle::kSuika, false, KeepPlace::kWholePixels)) return;
  p.heroVx = vx;
  p.heroVy = vy;
  RestartAreaMusic();
  // After the battle the heroine stands at 200, where the peach lands, with Yugi 80 pixels behind
  // her at her own height.
  p.heroX = 200;
  field.partnerX = 120;
  field.partnerY = p.heroY;
  p.partnerIndex = kPartnerYugi;
  // Suika takes the heroine's height cut to whole pixels.
  f.suika.y = static_cast<int32_t>(p.heroY);

  {
    // The smoke picture is released as soon as the shrinking ends.
    OwnedPicture smoke(".\\Graphic\\DeathSmoke.png");
    Shrinks(scene, f, smoke.Handle());
  }
  ThePowerPeach(scene, f);
  // The power-up menu comes after the peach has been collected and before Suika comes to.
  PowerUpMenu();
  SuikaComesTo(scene, f);
  TogetherProud(scene, f);
  Farewell(scene, f);
  HomeInTown(scene, f);
  // The last story value is raised only once the party is home in the town.
  RaiseStory(kStorySuikaBeaten);
}
