// The game-over screen: the fallen heroine and the falling letters G A M E O V E R;
// A opens the save-file selection and the game starts again from the chosen slot.
#include "flow/game_over.h"

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/save_slots.h"
#include "core/sound_bank.h"
#include "flow/save_select.h"
#include "flow/start_play.h"
#include "flow/title_screen.h"
#include "kit/kit.h"

namespace {

constexpr int kLetterCount = FallingLetters::kCount;
const char* const kLetters[kLetterCount] = {"G", "A", "M", "E", "O", "V", "E", "R"};
const int kLetterX[kLetterCount] = {80, 136, 192, 248, 344, 400, 456, 512};

}  // namespace

void DropLetters(FallingLetters& letters) {
  // A letter that lands lets the next one start (and move) in the same frame.
  for (int i = 0; i < letters.visible; ++i) {
    if (letters.heights[i] >= FallingLetters::kFloor) continue;
    letters.heights[i] += 20;
    if (letters.heights[i] > FallingLetters::kFloor) {
      letters.heights[i] = FallingLetters::kFloor;
      if (letters.visible < kLetterCount) ++letters.visible;
    }
  }
}

void RunGameOver() {
  KitSetTransparentColor(0, 123, 140);
  int fallen = KitLoadImage(".\\Graphic\\Mirte-Down.png");
  FallingLetters letters;

  KitStopSound(soundBank.handles[kAreaBgm]);
  PadEdges pad = PadEdges::Settled();
  KitStopSound(soundBank.handles[kBattleBgm]);
  KitStopSound(soundBank.handles[kSlot2Unused]);
  KitStopSound(soundBank.handles[kAreaBgm]);
  KitSetScaleFilter(1);
  CreateTitleFonts();

  bool confirmed = false;
  while (KitProcessMessages() == 0) {
    pad.Read();
    if (pad.Pressed(gameConfig.padA)) {
      confirmed = true;
      break;
    }
    pad.Roll();

    KitClearScreen();
    KitDrawEllipse(320, 360, 80, 10, KitGetColor(255, 240, 210), 1);  // the floor shadow
    KitDrawImageRotated(320, 320, 0.4, 0.0, fallen, 1);
    DropLetters(letters);
    for (int i = 0; i < letters.visible; ++i) {
      KitDrawText(kLetterX[i], letters.heights[i], kLetters[i], KitGetColor(255, 200, 0), titleScreen.fonts[2],
                  KitGetColor(0, 0, 0));
    }
    KitFlip();
  }
  KitDeleteImage(fallen);
  KitStopSound(soundBank.handles[kVictoryBgm]);
  if (!confirmed) return;  // the window closed

  const bool cancelled = SelectSaveFile() != 0;
  if (KitProcessMessages() != 0) return;  // the window closed in the selection: no play to start
  if (cancelled) {
    // A cancel goes on from the slot chosen last: with the game saved there since (a
    // new game's first save included), or as a new game when it holds none.
    SaveSummary summary;
    fieldState.continueGame = ReadSaveSlot(fieldState.saveSlot, summary) == SaveSlotState::kSaved ? 1 : 0;
  }
  StartPlay(PlayStart::kAfterGameOver);
}
