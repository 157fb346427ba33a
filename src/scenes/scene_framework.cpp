/*
 * Shared machinery for the story scenes: redrawing the field in a chosen layer order, dialogue and
 * fixed-length frame loops, head marks, the yes/no question, the scene track and join jingle,
 * scene battles and area moves. Positions come from the global fieldState and playerState, turned
 * into screen points by subtracting the scroll. SceneContext carries the pad, the track, the
 * jingle and the jingle rule, and every frame loop here checks that rule so area music resumes
 * after a jingle. sceneRecords counts dialogue steps and lost battles.
 */
#include "scenes/scene_framework.h"

#include <algorithm>
#include <utility>

#include "battle/battle_kinds.h"
#include "core/coming_pictures.h"
#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/list_menu.h"
#include "core/message_step.h"
#include "core/message_windows.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_battles.h"

using L = SceneLayer;

// Layer lists are drawn in order, each over the previous, so kSceneTownTalk puts NPCs under the
// party while kSceneTownArrival draws them on top.
const SceneLayers kScenePartnerHeroine = {L::kPartner, L::kHeroine};
const SceneLayers kSceneObjectsPartnerHeroine = {L::kObjects, L::kPartner, L::kHeroine};
const SceneLayers kScenePartnerHeroineEnemies = {L::kPartner, L::kHeroine, L::kEnemies};
const SceneLayers kSceneTownTalk = {L::kObjects, L::kNpcs, L::kPartner, L::kHeroine};
const SceneLayers kSceneTownArrival = {L::kObjects, L::kPartner, L::kHeroine, L::kNpcs};

SceneRecords sceneRecords;

namespace {

int AreaMusic() { return soundBank.handles[kAreaBgm]; }

// A heroine pose with an expression other than -1 replaces the field heroine with that picture at
// her map point, scaled 0.25.
void DrawSceneLayer(SceneLayer layer, const SceneView& view, const HeroinePose& h) {
  const FieldServices& s = fieldServices;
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
  // Captures everything drawn so far, clears, and draws the capture scaled about 320,240, so zoom
  // 1.5 enlarges the middle and crops the edges; the smoothing filter is turned on only for this
  // draw.
  const int capture = CaptureScreenPicture();
  KitClearScreen();
  KitSetScaleFilter(1);
  KitDrawImageRotated(320, 240, zoom, 0, capture, 1, 0);
  KitSetScaleFilter(0);
}

MessageWindowKind WindowOf(const DialogueStep& step) {
  // With window off the step gets no window even if it is marked as narration.
  if (!step.window) return MessageWindowKind::kNone;
  return step.narration ? MessageWindowKind::kNarration : MessageWindowKind::kBalloon;
}

void ApplyJingleRule(const SceneContext& scene) {
  // While the rule is on, once both the jingle and the area music are silent, the area music is
  // started again, so it resumes the frame after the jingle ends.
  if (!scene.jingleRule) return;
  if (KitIsSoundPlaying(scene.jingle.Handle()) == 0 && KitIsSoundPlaying(AreaMusic()) == 0)
    KitPlaySound(AreaMusic(), 3, 1);
}

void AdvanceTurn(HeroinePose& pose) {
  // The turn counter climbs by one per frame while turning, up to 10.
  if (pose.turning && pose.turn < 10) ++pose.turn;
}

int StandingPictureOf(const PictureList& list) { return list.empty() ? -1 : list.front(); }

}  // namespace

// ---- drawing ------------------------------------------------------------------------

void RedrawSceneField(const SceneView& view) { RedrawSceneField(view, view.heroine); }

void RedrawSceneField(const SceneView& view, const HeroinePose& heroine) {
  // Order: optional clear, back and smooth backdrop, the listed layers, the own callback if kOwn
  // was not listed, the sharp backdrop on top, then the zoom of the whole picture; a zoom of 0 or
  // less means none.
  if (view.clearFirst) KitClearScreen();
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth});
  bool ownDrawn = false;
  for (SceneLayer layer : view.layers) {
    DrawSceneLayer(layer, view, heroine);
    ownDrawn = ownDrawn || layer == L::kOwn;
  }
  if (!ownDrawn && view.own) view.own();
  DrawFieldBackdrop({FieldLayer::kSharp});
  if (view.zoom > 0) ZoomScreen(view.zoom);
}

void DrawAtMapPoint(int picture, double x, double y, double scale, bool mirror) {
  const FieldState& f = fieldState;
  // The map point minus the scroll gives the screen point, truncated toward zero.
  KitDrawImageRotated(static_cast<int>(x - f.scrollX), static_cast<int>(y - f.scrollY), scale, 0, picture, 1,
                      mirror ? 1 : 0);
}

void ShowHeroineExpression(int picture, int facing) {
  DrawAtMapPoint(picture, playerState.heroX, playerState.heroY, 0.25, facing != 0);
}

int FramePicture(const std::vector<int>& list, int32_t frame) {
  // Cycles through the list: with 3 pictures, frame 7 gives index 1; an empty list or negative
  // frame gives -1.
  if (list.empty() || frame < 0) return -1;
  return list[static_cast<size_t>(frame) % list.size()];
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
  // Frames keeps references to the caller's scene, step and view, and its own copy of the heroine
  // pose, so her turn advances frame by frame during the message without changing the caller's
  // view.
  ++sceneRecords.dialogueSteps;
  // What the step's frames draw, held here so that each drawing call takes one pointer
  // (the calls and the view are not copied: a step allocates nothing).
  struct Frames {
    SceneContext& scene;
    const DialogueStep& step;
    const SceneView& view;
    HeroinePose heroine;  // the view's heroine, turning on as the step plays
  } frames{scene, step, view, view.heroine};
  MessageStep message{.window = WindowOf(step),
                      .line1 = step.text.line1,
                      .line2 = step.text.line2,
                      .line3 = step.text.line3,
                      .tailX = step.tail.x,
                      .tailY = step.tail.y,
                      .big = static_cast<uint8_t>(step.big ? 1 : 0),
                      .frameLimit = step.frameLimit};
  // Behind the window the field is redrawn with the copied pose; over it come the step's extra
  // drawing, the turn step and the jingle rule, once per frame.
  message.drawBehind = [&frames] { RedrawSceneField(frames.view, frames.heroine); };
  message.drawOver = [&frames] {
    if (frames.step.overWindow) frames.step.overWindow();
    AdvanceTurn(frames.heroine);
    ApplyJingleRule(frames.scene);
  };
  return RunMessageStep(message, scene.pad);
}

void Say(SceneContext& scene, const SceneView& view, Tail speaker, const char* line1, const char* line2,
         const char* line3) {
  // Lines left out are passed on as the parameter defaults declared for Say.
  RunDialogueStep(scene, {.text = {line1, line2, line3}, .tail = speaker}, view);
}

void Shout(SceneContext& scene, const SceneView& view, Tail speaker, const char* line) {
  // Shout is a single big balloon line.
  RunDialogueStep(scene, {.text = {line}, .big = true, .tail = speaker}, view);
}

void Narrate(SceneContext& scene, const SceneView& view, const char* line1, const char* line2,
             const char* line3) {
  // Narration has no tail, so the step's tail keeps its default.
  RunDialogueStep(scene, {.text = {line1, line2, line3}, .narration = true}, view);
}

// ---- timed steps --------------------------------------------------------------------

SceneView CountingView(const SceneLayers& layers, int& counter, std::function<void()> draw) {
  SceneView view{.layers = layers};
  // Each drawing of the own layer calls draw and then counts one, so the counter must outlive the
  // view that refers to it.
  view.own = [&counter, draw = std::move(draw)] {
    draw();
    ++counter;
  };
  return view;
}

void RunTimedStep(SceneContext& scene, int frames, SceneView& view, const std::function<void(int)>& change,
                  const std::function<void(int)>& over) {
  // Each frame: change, redraw, turn step on the caller's view (so the turn persists after the
  // step), over drawn on top, jingle rule, pad step, flip. Zero frames or a nonzero
  // KitProcessMessages ends the loop at once.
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

void RunWhileMoving(SceneContext& scene, SceneView& view, const std::function<bool()>& moveOn) {
  // moveOn is asked before each frame's drawing, and the guard ends the loop after 5000 frames
  // even if it keeps answering true.
  for (int guard = 0; guard < 5000 && KitProcessMessages() == 0; ++guard) {
    if (!moveOn()) break;
    RunTimedStep(scene, 1, view);
  }
}

void DrawBlackOver(int opacity) {
  // Opacity is clamped, so callers may pass ramps that overshoot: 9 * 29 = 261 draws at 255.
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
  // The mark sits above the point by half of a quarter of the standing picture's height plus 20: a
  // height of 400 puts it 70 pixels up.
  const int y = static_cast<int>(at.y - (height / 4) / 2 - 20 - f.scrollY);
  KitDrawImageRotated(x, y, 1.0, 0, picture, 1, 0);
}

void ShowExclamations(SceneContext& scene, SceneView view, int frames, std::initializer_list<HeadMark> marks) {
  // The marks are copied into a vector that the per-frame lambda captures by reference.
  const std::vector<HeadMark> at(marks);
  PlaySlot(kSeAware);
  // The view is a copy, so clearing first affects only these frames.
  view.clearFirst = true;
  RunTimedStep(scene, frames, view, {}, [&at](int) {
    for (const HeadMark& mark : at) DrawHeadMark(spriteBank.exclamationPicture, mark);
  });
}

void HopPartnerIntoHeroine(SceneContext& scene, SceneView view) {
  FieldState& f = fieldState;
  // The partner covers the gap to the heroine in 20 equal steps while hopping: speed runs from -10
  // to 9, a net rise of 10, and the scale shrinks to 0.05 on the last frame. The scaled partner is
  // drawn only if the caller's layers include kOwnTop.
  const double step = (playerState.heroX - f.partnerX) / 20;
  double speed = -10;
  double scale = 1;
  view.ownTop = [&scale] { fieldServices.DrawPartnerScaled(scale); };
  RunTimedStep(scene, 20, view, [&](int k) {
    f.partnerY += speed;
    speed += 1;
    f.partnerX += step;
    scale = 1 - 0.05 * k;
  });
}

// ---- the question -------------------------------------------------------------------

int AskYesNo(SceneContext& scene, const char* question) {
  OwnedPicture cursor(".\\Graphic\\icon.bmp");
  const FieldState& f = fieldState;
  SceneView view{.layers = {L::kObjects, L::kNpcs, L::kEnemies, L::kPartner, L::kHeroine}};
  view.heroine.facing = f.facing;
  view.partner.facing = f.facing;
  // The window is opened once with flag 1, then redrawn with flag 0 behind the question every
  // frame.
  NarrationWindow(question, "　", "　", 1, 0);
  YesNoQuestion ask;
  ask.drawBehind = [&] {
    RedrawSceneField(view);
    NarrationWindow(question, "　", "　", 0, 0);
  };
  ask.cursorPicture = cursor.Handle();
  const int answer = AskYesNoQuestion(ask, scene.pad);
  // Any answer other than kNo counts as kYes.
  return answer == kNo ? kNo : kYes;
}

// ---- music --------------------------------------------------------------------------

void StartSceneTrack(SceneContext& scene, const char* path) {
  // The area music is stopped before the scene track starts.
  scene.track.Load(SoundGroup::kMusic, path);
  KitSetSoundVolume(gameConfig.bgmVolume, scene.track.Handle());
  KitStopSound(AreaMusic());
  KitPlaySound(scene.track.Handle(), 3, 1);
}

void EndSceneTrack(SceneContext& scene) {
  KitStopSound(scene.track.Handle());
  scene.track.Free();
}

void StartJoinJingle(SceneContext& scene) {
  // The jingle is loaded only while its handle is -1, so a second join reuses the loaded sound.
  if (scene.jingle.Handle() == -1) scene.jingle.Load(SoundGroup::kMusic, ".\\BGM\\nakama.mp3");
  KitSetSoundVolume(gameConfig.bgmVolume, scene.jingle.Handle());  // as every tune, at the music volume
  KitStopSound(AreaMusic());
  KitPlaySound(scene.jingle.Handle(), 1, 1);
  // Turning the rule on makes every later frame loop restart the area music once the jingle stops.
  scene.jingleRule = true;
}

void PlayJoinJingle(SceneContext& scene, const SceneView& view, const char* line) {
  StartJoinJingle(scene);
  Narrate(scene, view, line);
}

void EndJoinJingle(SceneContext& scene) {
  KitStopSound(scene.jingle.Handle());
  // Area music is restarted only if it is silent, then the jingle is freed and the rule cleared.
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
  // The area music is restarted at volume 0 with the field's bgmFadeStep set to 1, and partners
  // below kPartnerUdonge lose their motion and get a bob step of 0.05.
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
  const bool whole = keep != KeepPlace::kExact;
  // Unless kExact, the place is kept in whole pixels: heroX 123.7 comes back as 123; with
  // kWholePixels the velocity is not restored either.
  const double x = whole ? static_cast<int32_t>(p.heroX) : p.heroX;
  const double y = whole ? static_cast<int32_t>(p.heroY) : p.heroY;
  const double vx = p.heroVx, vy = p.heroVy;

  PrepareBattlePictures({});  // the scene's battle sets up its own party
  fieldServices.PlayBattleTransition(kPlainContact, battleMusic ? 1 : 0);
  const SceneBattleEntry entry = SceneBattleEntryOf(battle);
  // A row with no entry counts as won without running a battle.
  const uint8_t result = entry ? entry() : static_cast<uint8_t>(kBattleWon);
  scene.pad.Settle();
  // A loss counts in sceneRecords, runs the game over and returns false, leaving the heroine where
  // the battle left her.
  if (result == kBattleLost) {
    ++sceneRecords.battlesLost;
    gameFlow.RunGameOver();
    return false;
  }
  p.heroX = x;
  p.heroY = y;
  if (keep != KeepPlace::kWholePixels) {
    p.heroVx = vx;
    p.heroVy = vy;
  }
  if (battle == SceneBattle::kPractice) AfterPracticeBattle();
  return true;
}

// ---- the partner shown --------------------------------------------------------------

void ShowPartner(int kind) {
  PlayerState& p = playerState;
  const bool wasUdonge = p.partnerIndex == kPartnerUdonge, isUdonge = kind == kPartnerUdonge;
  // Switching to Udonge lowers the partner by 30 and switching away raises it by 30; changes
  // between two other partners move nothing.
  if (wasUdonge != isUdonge) fieldState.partnerY += isUdonge ? 30 : -30;
  p.partnerIndex = static_cast<decltype(p.partnerIndex)>(kind);
}

// ---- moving the party ---------------------------------------------------------------

void LoadSceneArea(int stage, int area, bool allPictures) {
  LoadFieldArea(stage, area, allPictures);
}

void MoveToTown(SceneContext& scene, SceneView view, const std::function<void()>& place) {
  // The first frame is the full picture (opacity 0), the last at 261.
  RunTimedStep(scene, 30, view, {}, [](int frame) { DrawBlackOver(9 * frame); });
  // The town is loaded once the screen is fully black, then place positions the party before the
  // area music starts.
  LoadSceneArea(kTownStage, kTownArea, true);
  if (place) place();
  fieldServices.PlayAreaMusic();
}
