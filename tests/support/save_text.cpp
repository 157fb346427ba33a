#include "support/save_text.h"

#include "core/field_state.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "flow/new_game.h"

namespace mirte_test {

std::string NewGameSaveText(int stage, int area, int level) {
  SetNewGameValues();
  fieldState.stage = static_cast<int16_t>(stage);
  fieldState.area = static_cast<int16_t>(area);
  playerState.level = level;
  return EncodeSaveFile();
}

}  // namespace mirte_test
