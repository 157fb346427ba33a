/*
 * Writes new-game saves into slots by setting the global field and player records and saving them,
 * and continues a saved slot into a ready field. The writers reset the records afterwards.
 */
#include "support/save_text.h"

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"

namespace mirte_test {

std::string NewGameSaveText(int stage, int area, int level) {
  SetNewGameValues();
  fieldState.stage = static_cast<int16_t>(stage);
  fieldState.area = static_cast<int16_t>(area);
  playerState.level = level;
  return EncodeSaveFile();
}

bool WriteNewGameSave(int slot, int stage, int area, int16_t story) {
  // An empty adjust saves the new game's values as set.
  return WriteNewGameSave(slot, stage, area, story, [] {});
}

bool WriteNewGameSave(int slot, int stage, int area, int16_t story, const std::function<void()>& adjust) {
  SetNewGameValues();
  fieldState.stage = static_cast<int16_t>(stage);
  fieldState.area = static_cast<int16_t>(area);
  fieldState.storyProgress = story;
  fieldState.saveSlot = static_cast<int8_t>(slot);
  // adjust runs after slot, place and story are set, so it can still change them before the write.
  adjust();
  const bool written = WriteSaveFile();
  // The records are reset whether or not the write succeeded.
  ResetGameRecords();
  return written;
}

void ContinueSavedGame(int slot) {
  gameConfig = kDefaultGameConfig;
  fieldState.saveSlot = static_cast<int8_t>(slot);
  fieldState.continueGame = 1;
  StartGameState();
  LoadAllGraphics();
}

}  // namespace mirte_test
