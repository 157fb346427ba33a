#include "flow/start_play.h"

#include "core/field_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/area_music.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "scenes/story_triggers.h"

void StartPlay(PlayStart from) {
  FieldState& f = fieldState;
  FreeCollisionGrid();  // the grid of the area play ended in, if any
  // A new game is silent until the prologue's own music, from its loading screen on,
  // whichever room the last game was left in (a new game from the pause menu's load
  // row in the shop or the inn).
  if (f.continueGame == 0) StopPlaceMusic();
  StartGameState();
  LoadAllGraphics();
  FollowCamera();
  if (f.continueGame == 0) {
    KitStopSound(soundBank.handles[kAreaBgm]);
    RunStoryTrigger(TriggerPlace::kNewGame);
  }
  // The last picture stays up for twelve refreshes (fewer when the window closes).
  for (int i = 0; i < 12 && KitProcessMessages() == 0; ++i) KitFlip();
  if (f.continueGame == 0)
    RunStoryTrigger(TriggerPlace::kAfterPrologue);
  else
    PlayAreaMusic();
  if (from != PlayStart::kAfterGameOver) RunStoryTrigger(TriggerPlace::kGameStarted);
}
