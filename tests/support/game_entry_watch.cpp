/*
 * Defines the link-time wrappers that let tests observe game functions: each __wrap_ function
 * calls its __real_ counterpart and, before or after that call, invokes the matching observer in
 * the one GameEntryWatch that GameEntries returns, when that observer is set. A few file-level
 * flags carry state from one wrapper to another. StartGameState arms a flag that the next
 * FollowCamera call consumes. ReadFieldInput arms a flag that the first PadEdges::Read of the
 * field's pad consumes. RunFieldFrame resets the counter that ReadFieldInput uses to notice
 * repeated input reads within one frame.
 */
#include "support/game_entry_watch.h"

#include <cstdint>
#include <iterator>

#include "battle/battle_state.h"
#include "core/field_state.h"
#include "core/pad_input.h"
#include "flow/start_play.h"
#include "scenes/scene_framework.h"
#include "kit/kit.h"

namespace mirte_test {

// A function-local static, so every wrapper and every test share one watch, built on first use.
GameEntryWatch& GameEntries() {
  static GameEntryWatch watch;
  return watch;
}

// Replaces every observer at once with an empty std::function, so each wrapper's check fails and
// the wrapper only forwards to the game.
void ClearGameEntryWatch() { GameEntries() = GameEntryWatch{}; }

}  // namespace mirte_test

namespace {

// A short alias used by every wrapper below.
mirte_test::GameEntryWatch& W() { return mirte_test::GameEntries(); }

// Inside ReadFieldInput, until its first read of the field's pad.
bool awaitingFieldRead = false;
// The calls of ReadFieldInput since RunFieldFrame started.
int fieldInputsInFrame = 0;
// StartGameState returned; the play's set-up ends with the camera put on the heroine.
bool settingUpPlay = false;

// The battlePhase value that EnemyActs requires; in any other phase no enemy action is reported,
// although the action itself still runs.
constexpr int8_t kEnemiesPhase = 3;

// An enemy's action starting in the enemies' phase.
void EnemyActs(const char* what, int slot) {
  if (W().enemyActs && battleState.battlePhase == kEnemiesPhase) W().enemyActs(what, slot);
}
// Used by moves that take no slot argument: the slot is read from battleState.actingEnemy at the
// moment the move starts.
void ActingEnemyActs(const char* what) { EnemyActs(what, battleState.actingEnemy); }

}  // namespace

// The wrappers, by the linker names of the functions.
extern "C" {
void __real__Z13LoadStageDatai(int atSaveBlock);
bool __real__Z13WriteSaveFilev();
bool __real__Z12ReadSaveFilev();
void __real__Z14StartGameStatev();
void __real__Z9StartPlay9PlayStart(PlayStart from);
void __real__Z13RunFieldFramev();
int32_t __real__Z14ReadFieldInputv();
int32_t __real__ZN8PadEdges4ReadEv(PadEdges* self);
int __real__Z14KitGetPadInputi(int source);
void __real__Z11RunGameOverv();
void __real__Z16RunSleeveGrappleiiiiii(int bar, int facing, int running, int airborne, int32_t walkCounter,
                                      int turnCounter);
uint8_t __real__Z14SelectSaveFilev();
bool __real__Z14RunSceneBattleR12SceneContext11SceneBattleb9KeepPlace(SceneContext& scene, SceneBattle battle,
                                                                  bool battleMusic, KeepPlace keep);

void __wrap__Z13LoadStageDatai(int atSaveBlock) {
  __real__Z13LoadStageDatai(atSaveBlock);
  if (W().afterAreaLoad) W().afterAreaLoad();
}

bool __wrap__Z13WriteSaveFilev() {
  const bool written = __real__Z13WriteSaveFilev();
  if (W().afterSaveWrite) W().afterSaveWrite(written);
  return written;
}

bool __wrap__Z12ReadSaveFilev() {
  const bool read = __real__Z12ReadSaveFilev();
  if (W().afterSaveRead) W().afterSaveRead(read);
  return read;
}

void __wrap__Z14StartGameStatev() {
  if (W().beforeGameStart) W().beforeGameStart();
  __real__Z14StartGameStatev();
  // Armed only after the real call returns, so the first FollowCamera after the game state is set
  // up reports afterGameStart.
  settingUpPlay = true;
}

void __real__Z12FollowCamerav();
void __wrap__Z12FollowCamerav() {
  __real__Z12FollowCamerav();
  // Every other camera follow passes straight through. The flag is cleared before the observer
  // runs, so only the first follow after StartGameState reports, even if the observer itself
  // causes another follow.
  if (!settingUpPlay) return;
  settingUpPlay = false;
  if (W().afterGameStart) W().afterGameStart();
}

void __wrap__Z9StartPlay9PlayStart(PlayStart from) {
  __real__Z9StartPlay9PlayStart(from);
  if (W().afterStartPlay) W().afterStartPlay();
}

void __wrap__Z13RunFieldFramev() {
  // Reset before both the observer and the frame, so the count covers only this frame's
  // ReadFieldInput calls.
  fieldInputsInFrame = 0;
  if (W().beforeFieldFrame) W().beforeFieldFrame();
  __real__Z13RunFieldFramev();
  if (W().afterFieldFrame) W().afterFieldFrame();
}

int32_t __wrap__Z14ReadFieldInputv() {
  // The pre-increment counts this call: the first read in a frame makes the count 1 and stays
  // silent, while the second and later reads (2, 3, ...) each report a chase frame before reading.
  if (++fieldInputsInFrame > 1 && W().chaseFrame) W().chaseFrame();
  // Armed only around the real read, so PadEdges::Read calls outside ReadFieldInput are ignored;
  // it is cleared afterwards in case the field's pad was never read.
  awaitingFieldRead = true;
  const int32_t result = __real__Z14ReadFieldInputv();
  awaitingFieldRead = false;
  return result;
}

int32_t __wrap__ZN8PadEdges4ReadEv(PadEdges* self) {
  const int32_t newly = __real__ZN8PadEdges4ReadEv(self);
  // Only the field's own pad counts, and the flag is cleared before the observer runs, so a second
  // read within the same ReadFieldInput reports nothing.
  if (awaitingFieldRead && self == &fieldState.pad) {
    awaitingFieldRead = false;
    if (W().fieldPadRead) W().fieldPadRead(*self);
  }
  return newly;
}

int __wrap__Z14KitGetPadInputi(int source) {
  // Reported before the read, whatever the source.
  if (W().padRead) W().padRead();
  return __real__Z14KitGetPadInputi(source);
}

void __wrap__Z16RunSleeveGrappleiiiiii(int bar, int facing, int running, int airborne, int32_t walkCounter,
                                      int turnCounter) {
  // The change in the flip count across the call is the number of frames the grapple showed; for
  // example, 120 before and 135 after reports 15.
  const int before = KitGetFlipCount();
  __real__Z16RunSleeveGrappleiiiiii(bar, facing, running, airborne, walkCounter, turnCounter);
  if (W().sleeveGrapple) W().sleeveGrapple(KitGetFlipCount() - before);
}

void __wrap__Z11RunGameOverv() {
  // The observer gets true before the screen and false after it, bracketing the whole call; the
  // scene battle and slot list wrappers below follow the same pattern.
  if (W().gameOver) W().gameOver(true);
  __real__Z11RunGameOverv();
  if (W().gameOver) W().gameOver(false);
}

bool __wrap__Z14RunSceneBattleR12SceneContext11SceneBattleb9KeepPlace(SceneContext& scene, SceneBattle battle,
                                                                  bool battleMusic, KeepPlace keep) {
  if (W().sceneBattle) W().sceneBattle(static_cast<int>(battle), true);
  const bool won = __real__Z14RunSceneBattleR12SceneContext11SceneBattleb9KeepPlace(scene, battle, battleMusic, keep);
  if (W().sceneBattle) W().sceneBattle(static_cast<int>(battle), false);
  return won;
}

void __real__Z13SpeechBalloonPKcS0_S0_hiih(const char* line1, const char* line2, const char* line3, uint8_t reset,
                                           int tailX, int tailY, uint8_t big);
void __wrap__Z13SpeechBalloonPKcS0_S0_hiih(const char* line1, const char* line2, const char* line3, uint8_t reset,
                                           int tailX, int tailY, uint8_t big) {
  __real__Z13SpeechBalloonPKcS0_S0_hiih(line1, line2, line3, reset, tailX, tailY, big);
  // Reported after drawing, passing on only the first line and the tail point.
  if (W().balloon) W().balloon(line1, tailX, tailY);
}

uint8_t __wrap__Z14SelectSaveFilev() {
  if (W().slotList) W().slotList(true);
  const uint8_t result = __real__Z14SelectSaveFilev();
  if (W().slotList) W().slotList(false);
  return result;
}

// The starts of the enemies' actions: a slot's attack by its kind's start step, the
// strikes and shots the bosses' turns call, the bosses' own moves, spells and summons.
void __real__Z14RunEnemyActionih(int stage, uint8_t slot);
void __wrap__Z14RunEnemyActionih(int stage, uint8_t slot) {
  // Indexed by stage: null entries and stages outside 0 to 5 report nothing, but the real action
  // still runs.
  static const char* const kStarts[] = {nullptr, "a strike", nullptr, nullptr, "a B shot", "a C shot"};
  if (stage >= 0 && stage < static_cast<int>(std::size(kStarts)) && kStarts[stage]) EnemyActs(kStarts[stage], slot);
  __real__Z14RunEnemyActionih(stage, slot);
}

void __real__Z8ChargeUph(uint8_t slot);
void __wrap__Z8ChargeUph(uint8_t slot) {
  EnemyActs("a charge", slot);
  __real__Z8ChargeUph(slot);
}

// Expands into a __real_ declaration and a __wrap_ definition for a function that takes no
// arguments; the wrapper reports `what` with the acting enemy's slot, then runs the move.
#define MIRTE_WATCH_ENEMY_MOVE(linkerName, what) \
  void __real_##linkerName();                    \
  void __wrap_##linkerName() {                   \
    ActingEnemyActs(what);                       \
    __real_##linkerName();                       \
  }
MIRTE_WATCH_ENEMY_MOVE(_Z11EnemyStrikev, "a strike")
MIRTE_WATCH_ENEMY_MOVE(_Z10EnemyBShotv, "a B shot")
MIRTE_WATCH_ENEMY_MOVE(_Z10EnemyCShotv, "a C shot")
MIRTE_WATCH_ENEMY_MOVE(_Z10SummonBookv, "a summon (SummonBook)")
MIRTE_WATCH_ENEMY_MOVE(_Z10SummonDollv, "a summon (SummonDoll)")
MIRTE_WATCH_ENEMY_MOVE(_Z12SummonSpiritv, "a summon (SummonSpirit)")
MIRTE_WATCH_ENEMY_MOVE(_Z15SummonMiniSuikav, "a summon (SummonMiniSuika)")
MIRTE_WATCH_ENEMY_MOVE(_Z13RunAliceSpellv, "a spell (RunAliceSpell)")
MIRTE_WATCH_ENEMY_MOVE(_Z16RunKaguyaCeilingv, "a spell (RunKaguyaCeiling)")
MIRTE_WATCH_ENEMY_MOVE(_Z20RunKaguyaDragonJewelv, "a spell (RunKaguyaDragonJewel)")
MIRTE_WATCH_ENEMY_MOVE(_Z17RunKaguyaFireRobev, "a spell (RunKaguyaFireRobe)")
MIRTE_WATCH_ENEMY_MOVE(_Z14RunSuikaChainsv, "a spell (RunSuikaChains)")
MIRTE_WATCH_ENEMY_MOVE(_Z16RunBlackBoxCrushv, "an action (RunBlackBoxCrush)")
MIRTE_WATCH_ENEMY_MOVE(_Z15RunGoliathSlashv, "an action (RunGoliathSlash)")
MIRTE_WATCH_ENEMY_MOVE(_Z15RunAliceBigDollv, "an action (RunAliceBigDoll)")
MIRTE_WATCH_ENEMY_MOVE(_Z16RunKaguyaRabbitsv, "an action (RunKaguyaRabbits)")
MIRTE_WATCH_ENEMY_MOVE(_Z12RunYugiPunchv, "an action (RunYugiPunch)")
MIRTE_WATCH_ENEMY_MOVE(_Z12RunSuikaHealv, "an action (RunSuikaHeal)")
#undef MIRTE_WATCH_ENEMY_MOVE
}
