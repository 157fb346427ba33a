// The first boss, in stage 0 area 7: the Kedama King blocks the way, is beaten, bursts
// back into a small kedama and runs off, leaving the Combo Peach he swallowed.
#include "scenes/kedama_king_scene.h"

#include <cmath>
#include <numbers>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

using L = SceneLayer;

// Slots are reused in turn because next wraps modulo kSmokePuffs, so after 80 launches the oldest
// puff is thrown again from the king's point. The random angle is in degrees and is turned into
// radians. The sine is negated because screen y grows downward. For example, an angle of 90 and a
// speed of 50 give a vx near 0 and a vy of -5 pixels a frame.
void SmokeBurst::Launch() {
  SmokePuff& puff = puffs[next];
  next = (next + 1) % kSmokePuffs;
  const double angle = KitRandom(180) * std::numbers::pi / 180;
  const double speed = KitRandom(39) + 30;
  puff = {0, 0, speed * std::cos(angle) / 10, speed * std::sin(angle) / -10};
}

// Every slot moves, launched or not; a slot that was never launched has zero speed and stays on
// the king.
void SmokeBurst::Advance() {
  for (SmokePuff& puff : puffs) {
    puff.x += puff.vx;
    puff.y += puff.vy;
  }
}

double ShrinkStep(double size) { return std::max(kKingSmallest, size - 0.01); }

namespace {

// King() hands this out when the area has no enemies, so the scene's moves and draws land here
// instead of indexing an empty list.
FieldEnemy noKing;  // drawn nowhere when the area has no king
// The area's first enemy is taken to be the king.
FieldEnemy& King() { return fieldState.fieldEnemies.empty() ? noKing : fieldState.fieldEnemies[0]; }
Tail AtKing() { return AtMapPoint(King().x, King().y); }

// Pictures for the four after-battle steps, loaded once and released when the block in
// RunKedamaKingScene ends.
struct Aftermath {
  OwnedPicture kingHurt{".\\Graphic\\KedamaKing-Damage.png"};
  OwnedPicture kedama{".\\Graphic\\Kedama1.png"};
  OwnedPicture smoke{".\\Graphic\\DeathSmoke.png"};
  OwnedPicture peach{".\\Graphic\\Item-ComboPeach.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
};

// angry is a picture handle, used as the heroine's expression for her cross lines.
void Confront(SceneContext& scene, int angry) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  SceneView view{.layers = kScenePartnerHeroine};
  // Hero and partner walk right 4 pixels a frame for 25 frames, 100 pixels in all; walk counts up
  // to animate her steps and is reset to 0 below so she stands during the talk.
  RunTimedStep(scene, 25, view, [&](int) {
    p.heroX += 4;
    f.partnerX += 4;
    ++view.heroine.walk;
  });
  view.heroine.walk = 0;
  Say(scene, view, AtHeroine(), "このあたりに土管があるはずなんだけど……　");
  Shout(scene, view, AtKing(), "おまえたち　だれだ！！");
  ShowExclamations(scene, view, 30, {OverPartner(), OverHeroine()});

  view.layers = kScenePartnerHeroineEnemies;
  view.clearFirst = true;
  // The lambda moves the king 4 pixels left and returns true while he is still at least 240 pixels
  // right of the hero; from 1000 with the hero at 700 it first returns false at 936, on the 16th
  // step.
  RunWhileMoving(scene, view, [&] {
    King().x -= 4;
    return King().x >= p.heroX + 240;
  });
  view.clearFirst = false;
  Say(scene, view, AtKing(), "ここは　おれさまの　なわばりだ！", "とっとと　かえれ！　");
  // cross copies view and only swaps her expression, so the heroine's angry lines and everyone
  // else's share one layout.
  SceneView cross = view;
  cross.heroine.expression = angry;
  Say(scene, cross, AtHeroine(), "何こいつ、無駄にでかい毛玉ね……　");
  Say(scene, view, AtPartner(), "私も知らない顔ですね。漢字も使えないなんて", "ただの雑魚でしょう　");
  Say(scene, cross, AtHeroine(), "急に出てきたのも、きっと私の桃のせいね……　", "どっちにしろ邪魔よ　", "とっととくたばりなさい！　");
  Say(scene, view, AtKing(), "やるってのか？　", "おうさまの　ちからを　みせてやる！　");
}

// The king shouts while he bursts and shrinks in his smoke.
void Burst(SceneContext& scene, const Aftermath& pictures) {
  SmokeBurst burst;
  double size = 1;
  // drop lowers smoke and king together as he shrinks: at the smallest size 0.2 it is (1 - 0.2) *
  // 79, about 63 pixels, the offset RunsOff adds to his y so the small kedama appears where he
  // ended.
  auto drop = [&size] { return (1 - size) * 79; };
  SceneView view{.layers = {L::kOwn, L::kPartner, L::kHeroine, L::kOwnTop}};
  // Each drawn frame launches one puff and then moves all of them, so up to 80 are in flight and
  // the burst keeps renewing for as long as the shout is shown.
  view.own = [&] {
    burst.Launch();
    burst.Advance();
    const Tail at = AtKing();
    for (const SmokePuff& puff : burst.puffs) {
      KitDrawImageRotated(static_cast<int>(at.x + puff.x), static_cast<int>(at.y + puff.y + drop()), 0.5, 0,
                          pictures.smoke.Handle(), 1, 0);
    }
  };
  // The king's size argument is 0.25 * size, and size shrinks only after drawing, so each drawn
  // frame of the shout shrinks him by one step.
  view.ownTop = [&] {
    const Tail at = AtKing();
    KitDrawImageRotated(at.x, static_cast<int>(at.y + drop()), 0.25 * size, 0, pictures.kingHurt.Handle(), 1, 0);
    size = ShrinkStep(size);
  };
  Shout(scene, view, AtKing(), "ぐわあああああ！！");
}

// The small kedama turns about, hops and runs off; the Combo Peach pops out.
void RunsOff(SceneContext& scene, const Aftermath& pictures) {
  FieldEnemy& king = King();
  // Moves him down by the 63 pixels that Burst's drop reached at the smallest size.
  king.y += 63;
  int width = 0, height = 0;
  KitGetImageSize(pictures.kedama.Handle(), &width, &height);
  double factor = -1;
  SceneView view{.layers = {L::kPartner, L::kHeroine, L::kOwn}};
  view.own = [&] {
    const Tail at = AtKing();
    // A negative factor makes w negative and swaps the quad's left and right corners, which
    // mirrors the kedama; at a factor of 1 or -1 the picture spans a quarter of its width and
    // height.
    const int w = static_cast<int>(width / 8 * factor), h = height / 8;
    KitDrawImageQuad(at.x - w, at.y - h, at.x + w, at.y - h, at.x + w, at.y + h, at.x - w, at.y + h,
                     pictures.kedama.Handle(), 1);
  };
  const double directions[] = {0.2, -0.2, 0.2};
  const int holds[] = {20, 20, 10};
  for (int turn = 0; turn < 3; ++turn) {
    // factor is (frame - 5) times the direction: frame 0 gives -1, frame 5 gives 0 with the kedama
    // edge-on, and frame 10 gives 1, so with the signs alternating he turns one way, back, then
    // again.
    RunTimedStep(scene, 11, view, [&](int frame) { factor = (frame - 5) * directions[turn]; });
    RunTimedStep(scene, holds[turn], view);
  }
  // The velocities run -15, -13 and so on up to 15 over the 16 frames and sum to zero, so the hop
  // lands him back on his starting y.
  double vy = -15;
  RunTimedStep(scene, 16, view, [&](int) {
    king.y += vy;
    vy += 2;
  });

  PlaySlot(kSeEscape);
  double peachX = king.x, peachY = king.y, peachVy = -10, bounceAt = 10;
  bool resting = false;
  SceneView away = view;
  away.ownTop = [&] { DrawAtMapPoint(pictures.peach.Handle(), peachX, peachY, 1.0); };
  away.layers.push_back(L::kOwnTop);
  // He runs right 15 pixels a frame, 900 over the 60 frames, while the peach drifts left 4 a
  // frame. At each bounce the peach's speed reverses at half its size and the next bounce
  // threshold halves, so from -10 the first arc lasts 40 frames and the second, from -5, lasts 20.
  RunTimedStep(scene, 60, away, [&](int) {
    king.x += 15;
    peachX -= 4;
    if (resting) return;
    peachY += peachVy;
    peachVy += 0.5;
    if (peachVy >= bounceAt) {
      peachVy *= -0.5;
      bounceAt /= 2;
      resting = std::fabs(peachVy) <= 0.5;
    }
  });
}

void TheComboPeach(SceneContext& scene, const Aftermath& pictures) {
  SceneView view{.layers = {L::kPartner, L::kHeroine, L::kOwn}};
  view.own = [&pictures] {
    DrawAtMapPoint(pictures.peach.Handle(), playerState.heroX, playerState.heroY - 80, 1.0);
  };
  PlaySlot(kSePower36);
  Narrate(scene, view, "コンボピーチをゲット！　　　");
  SceneView plain{.layers = kScenePartnerHeroine};
  Narrate(scene, plain, "戦闘中、ハンマーやＢ射撃から追加入力で　　", "連続攻撃コンボができるようになったぞ！　　");
}

void ClosingTalk(SceneContext& scene, const Aftermath& pictures) {
  SceneView left{.layers = kScenePartnerHeroine};
  // left first asks for the turn; turning is cleared and turn zeroed afterwards, so the views
  // copied from it below start with both off.
  left.heroine = {.facing = 1, .turning = true};
  Say(scene, left, AtHeroine(), "あの桃、あいつの中で変異でもしたのかしら　");
  left.heroine.turning = false;
  left.heroine.turn = 0;
  SceneView iku = left;
  iku.layers = kScenePartnerHeroineEnemies;
  Say(scene, iku, AtPartner(), "桃ひとつで毛玉があんなに大きくなるとは", "思えませんが……　");
  SceneView closed = left;
  closed.heroine.expression = pictures.closeEye.Handle();
  Say(scene, closed, AtHeroine(), "嫌な予感がするわ。あの桃は", "食べるためだけのものだったのに　");
  Say(scene, left, AtPartner(), "あの桃は自分で増えるんでしたよね？　");
  Say(scene, left, AtHeroine(), "その機能はまだ未完成のはずよ　");
  Say(scene, closed, AtPartner(), "でも、他にもまだ残っているかもしれませんね　");
  Say(scene, left, AtHeroine(), "早く取り戻さないとね。あの毛玉の件は警告よ　");
  SceneView right{.layers = kScenePartnerHeroine};
  right.heroine = {.facing = 0, .turning = true};
  Say(scene, right, AtHeroine(), "さあ、急いで店に向かうわよ！　");
}

}  // namespace

void RunKedamaKingScene() {
  SceneContext scene;
  FieldState& f = fieldState;
  f.partnerY = playerState.heroY - 40;
  StartSceneTrack(scene, ".\\BGM\\ta42.mp3");
  fieldServices.FollowCamera();
  {
    // The angry picture lives only through the confrontation and is released before the battle.
    OwnedPicture angry(".\\Graphic\\Mirte-Angry2.png");
    Confront(scene, angry.Handle());
  }
  // When the battle returns false the scene stops here: the combo is not unlocked, the story is
  // not raised and the scene track is not ended.
  if (!RunSceneBattle(scene, SceneBattle::kKedamaKing, false, KeepPlace::kWholePixels)) return;
  RestartAreaMusic();
  {
    Aftermath pictures;
    Burst(scene, pictures);
    RunsOff(scene, pictures);
    TheComboPeach(scene, pictures);
    ClosingTalk(scene, pictures);
  }
  // This is set only after the closing talk, once every after-battle step has run.
  playerState.comboUnlocked = 1;
  RaiseStory(kStoryKedamaKingBeaten);
  EndSceneTrack(scene);
}
