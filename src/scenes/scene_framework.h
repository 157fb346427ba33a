// The steps every story scene is built from. A scene is a short function that runs its
// steps in order over one SceneContext: dialogue lines shown until A, timed steps that
// move, fade or mark characters, the yes/no question, the scene's music and the join
// jingle, battles fought from the scene, the move to the town.
//
//   SceneContext scene;
//   SceneView view{.layers = kScenePartnerHeroine};
//   Say(scene, view, AtHeroine(), "ここは…　", "どこかしら？　");
//   if (!RunSceneBattle(scene, SceneBattle::kKedamaKing, false)) return;  // lost
//   fieldState.storyProgress = kStoryKedamaKingBeaten;
//
// Every loop ends at once when the window closes, so a scene then runs through its
// remaining steps unseen and still makes its stores; only a lost battle ends a scene
// early (the game-over screen has run) with nothing stored.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/owned_media.h"
#include "core/pad_input.h"
#include "scenes/story_triggers.h"

// ---- what a scene draws over the field's back layers --------------------------------

enum class SceneLayer : uint8_t {
  kObjects,   // the stage objects (inside a building the room's objects but its doors)
  kNpcs,      // the characters of the area
  kEnemies,   // the field enemies and their bullets
  kPartner,   // the walking partner in the view's partner pose
  kHeroine,   // the heroine in the view's pose, or her expression picture
  kOwn,       // the scene's own pictures (SceneView::own)
  kOwnTop,    // more of them, higher up (SceneView::ownTop)
};

// The heroine's pose: facing 0 right, 1 left; a walk counter above 0 walks her; a turn
// counter from 1 to 10 turns her toward the facing. An expression picture, when set,
// is drawn in her place.
struct HeroinePose {
  int facing = 0;
  int running = 0;
  int airborne = 0;
  int32_t walk = 0;
  int turn = 0;
  int expression = -1;  // a picture handle, or -1
  bool turning = false;  // the turn counter rises by 1 a frame up to 10 in a step
};

struct PartnerPose {
  int set = 0;  // the partner's picture list
  int facing = 0;
  int running = 0;
  int airborne = 0;
  int32_t walk = 0;
  int turn = 0;
};

// The layer orders the scenes use.
using SceneLayers = std::vector<SceneLayer>;
extern const SceneLayers kScenePartnerHeroine;           // partner, heroine
extern const SceneLayers kSceneObjectsPartnerHeroine;    // objects, partner, heroine
extern const SceneLayers kScenePartnerHeroineEnemies;    // partner, heroine, enemies
extern const SceneLayers kSceneTownTalk;                 // objects, NPCs, partner, heroine
extern const SceneLayers kSceneTownArrival;              // objects, partner, heroine, NPCs

// One frame's picture of a scene: the field's back layers, then the layers in order
// under the smooth scaling, each character in its pose.
struct SceneView {
  SceneLayers layers = kScenePartnerHeroine;
  HeroinePose heroine;
  PartnerPose partner;
  std::function<void()> own;  // drawn at kOwn, or last when the layers do not name it
  std::function<void()> ownTop;  // drawn at kOwnTop
  double zoom = 0;            // above 0: the picture is drawn scaled about the centre
  bool clearFirst = false;    // the screen cleared before the field (marks over the party)
};

// Draws the field under a scene for one frame (no flip); the second with the heroine
// in another pose than the view's.
void RedrawSceneField(const SceneView& view);
void RedrawSceneField(const SceneView& view, const HeroinePose& heroine);
// A view whose own pictures `draw` draws, an animation counter rising by one each frame
// they are drawn.
SceneView CountingView(const SceneLayers& layers, int& counter, std::function<void()> draw);

// Draws a picture centred on a map point at the current scroll (positions truncated
// toward zero), smoothly scaled, mirrored on request.
void DrawAtMapPoint(int picture, double x, double y, double scale = 0.25, bool mirror = false);
// Draws one of the heroine's expression pictures in her place.
void ShowHeroineExpression(int picture, int facing);
// The picture of an animation frame from a list, cycling through the list; -1 when the
// list is empty.
int FramePicture(const std::vector<int>& list, int32_t frame);

// ---- the scene's own state ----------------------------------------------------------

struct SceneContext {
  SceneContext();  // the pad as it is now counts as held, not pressed

  PadEdges pad;       // the scene's previous pad word
  OwnedSound track;   // the scene's own music
  OwnedSound jingle;  // the join jingle
  bool jingleRule = false;  // while set, the area music returns once the jingle has ended
};

// What the scenes have shown since the records were reset.
struct SceneRecords {
  int32_t dialogueSteps = 0;  // dialogue steps begun
  int32_t battlesLost = 0;    // scene battles lost: each ran the game over
};
extern SceneRecords sceneRecords;

// ---- dialogue -----------------------------------------------------------------------

// Where a balloon's tail points, in screen pixels (the window subtracts its own 75).
struct Tail {
  int x = 0, y = 0;
};
// The screen point of a map point at the current scroll.
Tail AtMapPoint(double x, double y);
Tail AtHeroine();
Tail AtPartner();

struct Line {
  const char* line1 = "　";
  const char* line2 = "　";
  const char* line3 = "　";
};

struct DialogueStep {
  Line text;
  bool narration = false;  // the dark window with no speaker
  bool big = false;        // line 1 alone, shouted in the large font
  Tail tail;
  int frameLimit = 0;      // above 0: the step ends by itself after that many frames
  bool window = true;      // false: the view alone, still ended by A
  std::function<void()> overWindow;  // the step's pictures drawn over the window
};

// One window of dialogue over the view, until A is newly pressed (the choice sound) or
// the frame limit runs out. True when A ended it.
bool RunDialogueStep(SceneContext& scene, const DialogueStep& step, const SceneView& view);
// A spoken line with its tail at a speaker.
void Say(SceneContext& scene, const SceneView& view, Tail speaker, const char* line1,
         const char* line2 = "　", const char* line3 = "　");
// A shouted line (the large font).
void Shout(SceneContext& scene, const SceneView& view, Tail speaker, const char* line);
// Narration, announcements and tutorials in the dark window.
void Narrate(SceneContext& scene, const SceneView& view, const char* line1, const char* line2 = "　",
             const char* line3 = "　");

// ---- timed steps --------------------------------------------------------------------

// A fixed number of frames that waits for nothing. `change` runs at the start of each
// frame with the frame number (0 first) and may move characters or change the view;
// `over` draws over the field after it (a fade, a window).
void RunTimedStep(SceneContext& scene, int frames, SceneView& view,
                  const std::function<void(int frame)>& change = {},
                  const std::function<void(int frame)>& over = {});

// One-frame steps for as long as `moveOn` holds: it runs first in each frame (moving
// what the step moves) and the frame in which it fails is not shown.
void RunWhileMoving(SceneContext& scene, SceneView& view, const std::function<bool()>& moveOn);

// A black box over the whole screen at an opacity (clamped to 0..255).
void DrawBlackOver(int opacity);

// A mark picture over a character's head: centred at its x and at its y less half the
// drawn height of its first standing picture and 20 more.
struct HeadMark {
  double x = 0, y = 0;
  int standingPicture = -1;
};
HeadMark OverHeroine();
HeadMark OverPartner();
void DrawHeadMark(int picture, const HeadMark& at);
// The Aware sound and `frames` frames of exclamation marks over the characters, the
// screen cleared first.
void ShowExclamations(SceneContext& scene, SceneView view, int frames, std::initializer_list<HeadMark> marks);
// A newcomer joins: over 20 frames the walking partner hops into the heroine (up at 10
// pixels a frame, slowing by 1, drifting a twentieth of the way each frame) and shrinks
// by a twentieth a frame, drawn at the view's kOwnTop; the view draws the rest.
void HopPartnerIntoHeroine(SceneContext& scene, SceneView view);

// ---- the question -------------------------------------------------------------------

// "はい" (kYes) or "いいえ" (kNo) under a question in the dark window; Up and Down
// toggle, A answers, B does nothing. A closing window answers "はい".
int AskYesNo(SceneContext& scene, const char* question);

// ---- music --------------------------------------------------------------------------

// The scene's own music, looped from its start at the music volume; the area's music stops.
void StartSceneTrack(SceneContext& scene, const char* path);
// Stops and frees the scene's music.
void EndSceneTrack(SceneContext& scene);
// Stops the area music and plays the join jingle (at the kit's full volume) under a
// narration of `line`; from then on until EndJoinJingle the area music comes back
// looped as soon as the jingle has ended.
void PlayJoinJingle(SceneContext& scene, const SceneView& view, const char* line);
// The same jingle and rule without the narration (a scene that shows its own lines).
void StartJoinJingle(SceneContext& scene);
// Stops and frees the jingle; the area music plays again if it does not.
void EndJoinJingle(SceneContext& scene);
// The area music again, looped from its start.
void RestartAreaMusic();

// ---- battles ------------------------------------------------------------------------

// How the heroine's place is kept over a battle.
enum class KeepPlace : uint8_t {
  kExact,        // position and speed
  kWholePixels,  // position only, truncated to whole pixels
  kWholePixelsAndSpeed,  // position truncated to whole pixels, and speed
};

// A battle fought from the scene: its music stopped, the transition (with the battle
// music or without), the entry of the story-trigger table's battle. Lost: the game-over
// screen has run and false comes back (the scene returns at once and stores nothing).
// Otherwise the heroine's place is put back and true comes back; after the practice
// battle the field's own after-battle rules are applied as well.
bool RunSceneBattle(SceneContext& scene, SceneBattle battle, bool battleMusic,
                    KeepPlace keep = KeepPlace::kExact);

// ---- the partner shown --------------------------------------------------------------

// The partner shown becomes `kind` (its partnerIndex): Udonge walks on the ground, 30
// pixels below where the others float, so a change to or from her moves partnerY.
void ShowPartner(int kind);

// ---- moving the party ---------------------------------------------------------------

// The area's lists emptied and `stage` and `area` loaded with their pictures (the
// stage's, when `allPictures`; else only the area's map).
void LoadSceneArea(int stage, int area, bool allPictures);
// The fade to black, then the town loaded; `place` puts the party (and the scroll)
// where the scene wants them; then the town's music.
void MoveToTown(SceneContext& scene, SceneView view, const std::function<void()>& place);
