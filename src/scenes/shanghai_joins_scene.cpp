// Stage 2 area 3: Shanghai flees from three dark dolls, the party beats them, hears
// that the dolls' master ate a strange peach, and Shanghai joins as the second partner.
#include <algorithm>
#include <functional>
#include <string>

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

using L = SceneLayer;

namespace {

// A picture cycle of six frames loaded as four files: 1, 2, 3, 4, 3, 2.
struct DollCycle {
  // Loads four files named from the stem with 1 to 4 appended. For the stem "ShanhaiE", frames[0]
  // holds ShanhaiE1.png and frames[3] holds ShanhaiE4.png.
  explicit DollCycle(const char* stem) {
    for (int i = 0; i < 4; ++i) {
      const std::string path = std::string(".\\Graphic\\") + stem + std::to_string(i + 1) + ".png";
      frames[i].Load(path.c_str());
    }
  }
  // Each cycle frame lasts 8 counter ticks, so the six-step order repeats every 48. Counter 20
  // gives step 2, which is the third file; counter 40 gives step 5, which is the second file
  // again.
  int At(int counter) const {
    static constexpr int kOrder[6] = {0, 1, 2, 3, 2, 1};
    return frames[kOrder[(counter / 8) % 6]].Handle();
  }
  OwnedPicture frames[4];
};

// The views' draw callbacks hold the Cast by reference, so it must outlive every view built from
// it.
struct Cast {
  DollCycle shanghai{"Shanhai-Default"};
  DollCycle dark{"ShanhaiE"};
  OwnedPicture angry{".\\Graphic\\Mirte-Angry2.png"};
  OwnedPicture closeEye{".\\Graphic\\Mirte-CloseEye.png"};
  OwnedPicture victory1{".\\Graphic\\Shanhai-Victory1.png"};
  OwnedPicture victory2{".\\Graphic\\Shanhai-Victory2.png"};
  double x = 760, y = 0;  // Shanghai
  double darkX = 760;     // the three dark dolls share one x
  bool dollsShown = false;
  bool mirrored = false;
  int victory = -1;  // a victory picture shown in place of her cycle
  int counter = 0;   // the step's frame counter of the cycles
};

// kOwn comes last, so Shanghai and the dark dolls are drawn over the party and the field enemies.
const SceneLayers kShanghaiLayers = {L::kPartner, L::kHeroine, L::kEnemies, L::kOwn};

SceneView CastView(Cast& cast) {
  SceneView view{.layers = kShanghaiLayers};
  view.own = [&cast] {
    // The counter advances only on frames when this picture is drawn. The dark dolls are stacked
    // 110, 60 and 10 pixels above the heroine's y.
    const int frame = cast.counter++;
    const double heroY = playerState.heroY;
    if (cast.dollsShown)
      for (double y : {heroY - 110, heroY - 60, heroY - 10}) DrawAtMapPoint(cast.dark.At(frame), cast.darkX, y);
    const int picture = cast.victory >= 0 ? cast.victory : cast.shanghai.At(frame);
    DrawAtMapPoint(picture, cast.x, cast.y, 0.25, cast.mirrored);
  };
  return view;
}

Tail AtShanghai(const Cast& cast) { return AtMapPoint(cast.x, cast.y); }

void Chased(SceneContext& scene, Cast& cast) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  SceneView view = CastView(cast);
  // Over 30 frames at 4 pixels a frame, the party walks 120 pixels to the right.
  RunTimedStep(scene, 30, view, [&](int) {
    p.heroX += 4;
    f.partnerX += 4;
    ++view.heroine.walk;
  });
  view.heroine.walk = 0;
  Say(scene, view, AtMapPoint(760, p.heroY), "タスケテー！　", "ダレカー！　");
  ShowExclamations(scene, view, 30, {OverPartner(), OverHeroine()});
  // She runs left 8 pixels a frame until she is less than 100 pixels right of the heroine. The
  // frame that fails is not shown, but its move stays: with heroX 500, the last frame shown has x
  // 600, and she stops at 592.
  RunWhileMoving(scene, view, [&] {
    cast.x -= 8;
    return cast.x >= p.heroX + 100;
  });
  Say(scene, view, AtHeroine(), "あら、あれはどこかのツンデレの人形じゃない　");
  Say(scene, view, AtShanghai(cast), "タスケテ！　", "ナカマガ　オイカケテクルノ！　");
  Say(scene, view, AtHeroine(), "仲間……？　");
  ShowExclamations(scene, view, 30, {OverPartner(), OverHeroine(), {cast.x, cast.y, cast.shanghai.frames[0].Handle()}});
  cast.dollsShown = true;
  RunWhileMoving(scene, view, [&] {
    cast.darkX -= 4;
    // The dark dolls close in at 4 pixels a frame until they are 220 pixels right of the heroine.
    // Meanwhile Shanghai races left at 15 pixels a frame and is held 130 pixels left of the
    // heroine.
    cast.x = std::max(p.heroX - 130, cast.x - 15);
    return cast.darkX >= p.heroX + 220;
  });
  // The copy carries the angry expression for this one line. It shares the own callback, so the
  // cycles keep running.
  SceneView cross = view;
  cross.heroine.expression = cast.angry.Handle();
  Say(scene, cross, AtHeroine(), "人形が人形を追いかけてるって、", "どういうことよ……　");
  Say(scene, view, AtPartner(), "色が違いますね。黒いほうは", "やる気満々のようですよ　");
  Say(scene, view, AtHeroine(), "放っておいても先に進めそうにないし……", "助けてあげるわ！　");
}

void Thanks(SceneContext& scene, Cast& cast) {
  cast.dollsShown = false;
  SceneView view = CastView(cast);
  double vy = -18;
  // Each hop starts at 18 pixels up a frame and slows by 1.5 a frame, then starts over when the
  // speed reaches 18, so a hop lasts 24 frames. The first victory picture shows on frames 0 to 4
  // and 30 to 34.
  RunTimedStep(scene, 60, view, [&](int frame) {
    cast.victory = frame % 30 < 5 ? cast.victory1.Handle() : cast.victory2.Handle();
    cast.y += vy;
    vy += 1.5;
    if (vy >= 18) vy = -18;
  });
  cast.victory = -1;
  SceneView cross = view;
  cross.heroine.expression = cast.angry.Handle();
  SceneView closed = view;
  closed.heroine.expression = cast.closeEye.Handle();
  Say(scene, view, AtShanghai(cast), "アリガトウ！　", "タスカッタ！　");
  Say(scene, view, AtHeroine(), "どうしてあんたの仲間が", "あんたを追いかけてたの？　");
  Say(scene, view, AtShanghai(cast), "ゴシュジンサマガ　ヒロッタ　ヘンナモモヲ　タベテ、", "ヘンニナッチャッタ　");
  Say(scene, view, AtShanghai(cast), "ソレカラ　ニンギョウタチガ　アバレダシテ……　", "シャンハイダケ　ジブンノイシガ　アルカラ　ブジダッタ　");
  Say(scene, view, AtShanghai(cast), "ダカラ　タスケヲ　サガシニキタノ　");
  Say(scene, cross, AtHeroine(), "桃って……遅かったみたいね　");
  Say(scene, view, AtPartner(), "毛玉は大きくなっただけでしたが、", "正気を失うとなると一大事ですね　");
  Say(scene, view, AtShanghai(cast), "ゴシュジンサマヲ　トメテ！　", "シャンハイモ　テツダウ！　");
  Say(scene, closed, AtHeroine(), "どっちにしろ桃は取り戻すつもりだったし、", "いいわ、ついてきなさい　");
}

// The old walking partner hops into the heroine and shrinks away; Shanghai takes her place.
void TakesThePlace(SceneContext& scene, Cast& cast) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  cast.mirrored = true;
  double vy = -10;
  int frameNow = 0;
  // The shrinking partner is drawn first, under the heroine, and Shanghai is drawn on top at
  // kOwnTop.
  SceneView view{.layers = {L::kOwn, L::kHeroine, L::kEnemies, L::kOwnTop}};
  // The scale falls by 0.05 a frame, from full size at frame 0 to 0.05 at frame 19.
  view.own = [&frameNow] { fieldServices.DrawPartnerScaled(1 - 0.05 * frameNow); };
  view.ownTop = CastView(cast).own;
  RunTimedStep(scene, 20, view, [&](int frame) {
    frameNow = frame;
    // Each frame she closes a twentieth of the remaining gap. Meanwhile vy runs from -10 to 9, a
    // net change of -10 pixels over the 20 frames.
    f.partnerX += (p.heroX - f.partnerX) / 20;
    f.partnerY += vy;
    vy += 1;
  });
  cast.mirrored = false;
  // The walking partner now stands where Shanghai stood. partnerCount 2 together with
  // kPartnerShanghai makes her the partner shown from here on.
  f.partnerX = cast.x;
  f.partnerY = cast.y;
  p.partnerCount = 2;
  p.partnerIndex = kPartnerShanghai;
}

void Tutorials(SceneContext& scene) {
  SceneView view{.layers = kScenePartnerHeroine};
  view.partner = {.set = 0, .facing = 1};
  // The jingle rule stays set until EndJoinJingle, so the area music comes back if the jingle ends
  // during the tutorials.
  PlayJoinJingle(scene, view, "しゃんはいがなかまになった！　　　");
  Narrate(scene, view, "フィールドでCを押すと歩いていき、　　", "壁や敵にぶつかるとバクハツするぞ！　　　　　　",
          "歩いてるときにまたCを押すとジャンプするぞ！　");
  {
    // The rock picture lives only in this block, and the overWindow callback that holds it by
    // reference runs only within this step.
    OwnedPicture rock(".\\Graphic\\Bakuhatsu-iwa.png");
    const DialogueStep tip{.text = {"　　　　　　　　こんな岩も壊せるぞ！　", "　　　　　　　　スイッチも押せるぞ！　"},
                           .narration = true,
                           .overWindow = [&rock] { KitDrawImageRotated(105, 70, 0.25, 0, rock.Handle(), 1, 0); }};
    RunDialogueStep(scene, tip, view);
  }
  Narrate(scene, view, "戦闘では敵１体に特攻してバクハツする「カミカゼ」や、", "直線上の敵をまとめて攻撃する「レーザー｣を使えるぞ！");
  EndJoinJingle(scene);
}

void Afterword(SceneContext& scene, const Cast& cast) {
  SceneView view{.layers = kScenePartnerHeroine};
  SceneView closed = view;
  closed.heroine.expression = cast.closeEye.Handle();
  Say(scene, view, AtPartner(), "コノアタリニハ　ホカノニンギョウモ　イルケド、", "エンリョナク　ヤッツケテイイヨ！", "カワリハ　イクラデモ　イルカラ！　");
  Say(scene, closed, AtHeroine(), "意外と薄情なのね……　");
  Say(scene, view, AtPartner(), "ゴメンナサイ……　");
}

}  // namespace

void RunShanghaiJoinsScene() {
  SceneContext scene;
  FieldState& f = fieldState;
  f.partnerY = playerState.heroY - 40;
  Cast cast;
  cast.y = playerState.heroY;
  fieldServices.FollowCamera();
  Chased(scene, cast);
  // A lost battle returns here with nothing stored, so the story point is raised only when the
  // whole scene has run.
  if (!RunSceneBattle(scene, SceneBattle::kDolls, true, KeepPlace::kWholePixels)) return;
  Thanks(scene, cast);
  TakesThePlace(scene, cast);
  Tutorials(scene);
  Afterword(scene, cast);
  RaiseStory(kStoryShanghaiJoined);
}
