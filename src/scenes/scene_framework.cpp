#include "scenes/scene_framework.h"

#include <algorithm>

#include "battle/battle_kinds.h"
#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_battles.h"

using L = SceneLayer;

const SceneLayers kScenePartnerHeroine = {L::kPartner, L::kHeroine};
const SceneLayers kSceneObjectsPartnerHeroine = {L::kObjects, L::kPartner, L::kHeroine};
const SceneLayers kScenePartnerHeroineEnemies = {L::kPartner, L::kHeroine, L::kEnemies};
const SceneLayers kSceneTownTalk = {L::kObjects, L::kNpcs, L::kPartner, L::kHeroine};
const SceneLayers kSceneTownArrival = {L::kObjects, L::kPartner, L::kHeroine, L::kNpcs};

SceneRecords sceneRecords;

namespace {

int AreaMusic() { return soundBank.handles[kAreaBgm]; }

void DrawSceneLayer(SceneLayer layer, const SceneView& view) {
  const FieldServices& s = fieldServices;
  const HeroinePose& h = view.heroine;
  const PartnerPose& q = view.partner;
  switch (layer) {
    case L::kObjects: DrawFieldBackdrop({FieldLayer::kPlaceObjects}); break;
    case L::kNpcs: s.DrawFieldNpcs(); break;
    case L::kEnemies: s.DrawFieldEnemies(); break;
    case L::kPartner: s.DrawFieldPartner(q.set, q.facing, q.running, q.airborne, q.walk, q.turn); break;
    case L::kHeroine:
      if (h.expression != -1) {
        ShowHeroineExpression(h.expression, h.facing);
      } else {
        s.DrawFieldHeroine(h.facing, h.running, h.airborne, h.walk, h.turn);
      }
      break;
    case L::kOwn:
      if (view.own) view.own();
      break;
    case L::kOwnTop:
      if (view.ownTop) view.ownTop();
      break;
  }
}

// The picture drawn so far, scaled about the screen's centre.
void ZoomScreen(double zoom) {
  const int capture = spriteBank.capturePicture;
  KitCaptureScreen(0, 0, 640, 480, capture, 1);
  KitClearScreen();
  KitSetScaleFilter(1);
  KitDrawImageRotated(320, 240, zoom, 0, capture, 1, 0);
  KitSetScaleFilter(0);
}

void DrawWindow(const DialogueStep& step, uint8_t reset) {
  const Line& t = step.text;
  if (step.narration) {
    NarrationWindow(t.line1, t.line2, t.line3, reset, step.big ? 1 : 0);
  } else {
    SpeechBalloon(t.line1, t.line2, t.line3, reset, step.tail.x, step.tail.y, step.big ? 1 : 0);
  }
}

void ApplyJingleRule(const SceneContext& scene) {
  if (!scene.jingleRule) return;
  if (KitIsSoundPlaying(scene.jingle.Handle()) == 0 && KitIsSoundPlaying(AreaMusic()) == 0)
    KitPlaySound(AreaMusic(), 3, 1);
}

void AdvanceTurn(HeroinePose& pose) {
  if (pose.turning && pose.turn < 10) ++pose.turn;
}

int StandingPictureOf(const PictureList& list) { return list.empty() ? -1 : list.front(); }

}  // namespace

// ---- drawing ------------------------------------------------------------------------

void RedrawSceneField(const SceneView& view) {
  if (view.clearFirst) KitClearScreen();
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth});
  bool ownDrawn = false;
  for (SceneLayer layer : view.layers) {
    DrawSceneLayer(layer, view);
    ownDrawn = ownDrawn || layer == L::kOwn;
  }
  if (!ownDrawn && view.own) view.own();
  DrawFieldBackdrop({FieldLayer::kSharp});
  if (view.zoom > 0) ZoomScreen(view.zoom);
}

void DrawAtMapPoint(int picture, double x, double y, double scale, bool mirror) {
  const FieldState& f = fieldState;
  KitDrawImageRotated(static_cast<int>(x - f.scrollX), static_cast<int>(y - f.scrollY), scale, 0, picture, 1,
                      mirror ? 1 : 0);
}

void ShowHeroineExpression(int picture, int facing) {
  DrawAtMapPoint(picture, playerState.heroX, playerState.heroY, 0.25, facing != 0);
}

// ---- the scene's state --------------------------------------------------------------

SceneContext::SceneContext() : pad(PadEdges::Settled()) {}

// ---- dialogue -----------------------------------------------------------------------

Tail AtMapPoint(double x, double y) {
  const FieldState& f = fieldState;
  return {static_cast<int>(x - f.scrollX), static_cast<int>(y - f.scrollY)};
}
Tail AtHeroine() { return AtMapPoint(playerState.heroX, playerState.heroY); }
Tail AtPartner() { return AtMapPoint(fieldState.partnerX, fieldState.partnerY); }

bool RunDialogueStep(SceneContext& scene, const DialogueStep& step, const SceneView& view) {
  ++sceneRecords.dialogueSteps;
  if (step.window) DrawWindow(step, 1);
  SceneView shown = view;
  int frames = 0;
  while (KitProcessMessages() == 0) {
    RedrawSceneField(shown);
    if (step.window) DrawWindow(step, 0);
    if (step.overWindow) step.overWindow();
    AdvanceTurn(shown.heroine);
    ApplyJingleRule(scene);
    scene.pad.Read();
    if (scene.pad.Pressed(gameConfig.padA)) {
      PlaySlot(kSeSelect);
      scene.pad.Settle();
      return true;
    }
    KitFlip();
    scene.pad.Roll();
    if (step.frameLimit > 0 && ++frames >= step.frameLimit) return false;
  }
  return false;
}

void Say(SceneContext& scene, const SceneView& view, Tail speaker, const char* line1, const char* line2,
         const char* line3) {
  RunDialogueStep(scene, {.text = {line1, line2, line3}, .tail = speaker}, view);
}

void Shout(SceneContext& scene, const SceneView& view, Tail speaker, const char* line) {
  RunDialogueStep(scene, {.text = {line}, .big = true, .tail = speaker}, view);
}

void Narrate(SceneContext& scene, const SceneView& view, const char* line1, const char* line2,
             const char* line3) {
  RunDialogueStep(scene, {.text = {line1, line2, line3}, .narration = true}, view);
}

// ---- timed steps --------------------------------------------------------------------

void RunTimedStep(SceneContext& scene, int frames, SceneView& view, const std::function<void(int)>& change,
                  const std::function<void(int)>& over) {
  for (int frame = 0; frame < frames && KitProcessMessages() == 0; ++frame) {
    if (change) change(frame);
    RedrawSceneField(view);
    AdvanceTurn(view.heroine);
    if (over) over(frame);
    ApplyJingleRule(scene);
    scene.pad.Step();
    KitFlip();
  }
}

void DrawBlackOver(int opacity) {
  KitSetBlendMode(1, std::clamp(opacity, 0, 255));
  KitDrawBox(0, 0, 640, 640, KitGetColor(0, 0, 0), 1);
  KitSetBlendMode(0, 0);
}

HeadMark OverHeroine() {
  return {playerState.heroX, playerState.heroY, StandingPictureOf(spriteBank.heroinePoses[0])};
}

HeadMark OverPartner() {
  const int kind = playerState.partnerIndex;
  const int standing =
      kind >= 0 && kind < kPartnerListKinds ? StandingPictureOf(spriteBank.partnerLists[kind][0]) : -1;
  return {fieldState.partnerX, fieldState.partnerY, standing};
}

void DrawHeadMark(int picture, const HeadMark& at) {
  int width = 0, height = 0;
  KitGetImageSize(at.standingPicture, &width, &height);
  const FieldState& f = fieldState;
  const int x = static_cast<int>(at.x - f.scrollX);
  const int y = static_cast<int>(at.y - (height / 4) / 2 - 20 - f.scrollY);
  KitDrawImageRotated(x, y, 1.0, 0, picture, 1, 0);
}

void ShowExclamations(SceneContext& scene, SceneView view, int frames, std::initializer_list<HeadMark> marks) {
  const std::vector<HeadMark> at(marks);
  PlaySlot(kSeAware);
  view.clearFirst = true;
  RunTimedStep(scene, frames, view, {}, [&at](int) {
    for (const HeadMark& mark : at) DrawHeadMark(spriteBank.exclamationPicture, mark);
  });
}

// ---- the question -------------------------------------------------------------------

int AskYesNo(SceneContext& scene, const char* question) {
  OwnedPicture cursor(".\\Graphic\\icon.bmp");
  const FieldState& f = fieldState;
  SceneView view{.layers = {L::kObjects, L::kNpcs, L::kEnemies, L::kPartner, L::kHeroine}};
  view.heroine.facing = f.facing;
  view.partner.facing = f.facing;
  NarrationWindow(question, "　", "　", 1, 0);
  YesNoQuestion ask;
  ask.drawBehind = [&] {
    RedrawSceneField(view);
    NarrationWindow(question, "　", "　", 0, 0);
  };
  ask.cursorPicture = cursor.Handle();
  const int answer = AskYesNoQuestion(ask, scene.pad);
  return answer == kNo ? kNo : kYes;
}

// ---- music --------------------------------------------------------------------------

void StartSceneTrack(SceneContext& scene, const char* path) {
  scene.track.Load(path);
  KitSetSoundVolume(gameConfig.bgmVolume, scene.track.Handle());
  KitStopSound(AreaMusic());
  KitPlaySound(scene.track.Handle(), 3, 1);
}

void EndSceneTrack(SceneContext& scene) {
  KitStopSound(scene.track.Handle());
  scene.track.Free();
}

void PlayJoinJingle(SceneContext& scene, const SceneView& view, const char* line) {
  if (scene.jingle.Handle() == -1) scene.jingle.Load(".\\BGM\\nakama.mp3");
  KitStopSound(AreaMusic());
  KitPlaySound(scene.jingle.Handle(), 1, 1);
  scene.jingleRule = true;
  Narrate(scene, view, line);
}

void EndJoinJingle(SceneContext& scene) {
  KitStopSound(scene.jingle.Handle());
  if (KitIsSoundPlaying(AreaMusic()) == 0) RestartAreaMusic();
  scene.jingle.Free();
  scene.jingleRule = false;
}

void RestartAreaMusic() { KitPlaySound(AreaMusic(), 3, 1); }

// ---- battles ------------------------------------------------------------------------

namespace {

// The field's own rules after a battle that never reports a loss.
void AfterPracticeBattle() {
  FieldState& f = fieldState;
  KitSetSoundVolume(0, AreaMusic());
  KitPlaySound(AreaMusic(), 3, 0);
  f.bgmFadeStep = 1;
  f.partnerAbilityState = 0;
  if (playerState.partnerIndex < kPartnerUdonge) {
    f.partnerVx = 0;
    f.partnerVy = 0;
    f.partnerBobStep = 0.05;
  }
}

}  // namespace

bool RunSceneBattle(SceneContext& scene, SceneBattle battle, bool battleMusic, KeepPlace keep) {
  KitStopSound(scene.track.Handle());
  PlayerState& p = playerState;
  const bool whole = keep == KeepPlace::kWholePixels;
  const double x = whole ? static_cast<int32_t>(p.heroX) : p.heroX;
  const double y = whole ? static_cast<int32_t>(p.heroY) : p.heroY;
  const double vx = p.heroVx, vy = p.heroVy;

  fieldServices.PlayBattleTransition(kPlainContact, battleMusic ? 1 : 0);
  const SceneBattleEntry entry = SceneBattleEntryOf(battle);
  const uint8_t result = entry ? entry() : static_cast<uint8_t>(kBattleWon);
  scene.pad.Settle();
  if (result == kBattleLost) {
    gameFlow.RunGameOver();
    return false;
  }
  p.heroX = x;
  p.heroY = y;
  if (!whole) {
    p.heroVx = vx;
    p.heroVy = vy;
  }
  if (battle == SceneBattle::kPractice) AfterPracticeBattle();
  return true;
}

// ---- moving the party ---------------------------------------------------------------

void LoadSceneArea(int stage, int area, bool allPictures) {
  LoadFieldArea(stage, area, allPictures);
}

void MoveToTown(SceneContext& scene, SceneView view, const std::function<void()>& place) {
  RunTimedStep(scene, 30, view, {}, [](int frame) { DrawBlackOver(9 * (frame + 1)); });
  LoadSceneArea(kTownStage, kTownArea, true);
  if (place) place();
  fieldServices.PlayAreaMusic();
}
