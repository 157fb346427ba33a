// Program start, the main game and its loop.
#include "flow/game_main.h"

#include "core/config_file.h"
#include "core/field_state.h"
#include "core/game_records.h"
#include "core/save_file.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "flow/connect_layers.h"
#include "flow/start_play.h"
#include "flow/title_screen.h"
#include "kit/kit.h"

int RunGameMain() {
  ConnectLayers();
  ChangeWindowMode(1);
  KitSetLogEnabled(0);
  KitSetWindowTitle("フワリミルテ　体験版");
  if (KitInit() == -1) return -1;
  RemoveUnfinishedSaves();
  RemoveUnfinishedConfigWrites();
  KitSetScreenMode(640, 480, 16, 60);
  KitSetAlwaysRun(1);
  KitSetDrawTarget(-2);
  LoadSoundBank();
  RunTitleScreen();
  RunMainGame();
  return 0;
}

int RunMainGame() {
  if (KitProcessMessages() != 0) return 0;  // closed at the title

  StartPlay(PlayStart::kStartUp);
  while (KitProcessMessages() == 0) {
    RunFieldFrame();
    // A window closed during the frame (in a walk, a scene, a battle) is shown no more.
    if (KitProcessMessages() != 0) break;
    KitFlip();
  }

  KitDeleteAllSounds();
  KitDeleteAllImages();
  ClearMapRocks();
  FreeCollisionGrid();
  return 0;
}
