/*
 * Points the tables that lower layers call up through at this layer's functions.
 */
#include "flow/connect_layers.h"

#include "core/game_flow_hooks.h"
#include "core/side_game_hooks.h"
#include "field/fill_field_services.h"
#include "flow/game_over.h"
#include "flow/save_select.h"
#include "flow/start_play.h"
#include "puzzle/puzzle_corner.h"
#include "techniques/fill_battle_techniques.h"

void ConnectLayers() {
  // The technique table and the field services are filled by their own layers' fillers.
  FillBattleTechniques();
  FillFieldServices();
  gameFlow.RunGameOver = RunGameOver;
  gameFlow.SelectSaveFile = SelectSaveFile;
  // StartPlay takes a start kind, so the hook wraps it as a load-entry start.
  gameFlow.StartPlay = [] { StartPlay(PlayStart::kLoadEntry); };
  sideGames.RunPuzzleCorner = RunPuzzleCorner;
}
