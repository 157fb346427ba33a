// The save event of a save block.
#include "core/save_block.h"

#include <cstdint>

#include "core/collision_kinds.h"
#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

constexpr double kBumpFallCap = 32;

int StandingPicture() {
  const PictureList& standing = spriteBank.heroinePoses[0];
  return standing.empty() ? 0 : standing[0];
}

// The field behind the save block's windows, with the heroine in her pose. The
// screen is cleared first, so that nothing of the last frame shows where the
// pictures leave gaps.
void DrawField() {
  KitClearScreen();
  DrawFieldBackdrop(kFieldAsPlayed);
}

// The field with the water and the darkness over it, as the windows show it.
void DrawFieldWithOverlays() {
  DrawField();
  DrawFieldBackdrop(kWaterAndDarkness);
  KitSetScaleFilter(0);
}

// The block jumps 20 pixels up and back while the heroine falls back to the ground.
void BumpAndLand(MapObject& block) {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  const int32_t restY = static_cast<int32_t>(block.y);
  for (int n = 1; KitProcessMessages() == 0; ++n) {
    p.heroVy += f.gravity;
    if (p.heroVy > kBumpFallCap) {
      p.heroVy = kBumpFallCap;
      f.falling = 1;
    } else if (p.heroVy == 0) {
      f.falling = 0;
    } else if (p.heroVy > 0) {
      f.falling = 1;
    }
    if (p.heroVx == 0) f.running = 0;
    if (n <= 5) {
      block.y -= 4;
    } else if (n <= 10) {
      block.y += 4;
    }
    fieldServices.CollideWithMap(p.heroX, p.heroY, p.heroVx, p.heroVy, -1, StandingPicture(),
                                 f.airborne, kLayoutCharacter, kModeHeroine);
    if (f.airborne == 0) break;
    // A heroine who falls out of the map is caught by the field frame's respawn.
    if (p.heroY >= f.mapHeight + 300) break;
    DrawField();
    KitFlip();
  }
  block.y = restY;
}

// はい (0) or いいえ (1); -1 when the window closed while asking.
int AskToSave(int marker) {
  YesNoQuestion question;
  question.drawBehind = [] {
    DrawFieldWithOverlays();
    NarrationWindow("セーブしますか？　", "　", "　", 0, 0);
  };
  question.cursorPicture = marker;
  const int answer = AskYesNoQuestion(question, fieldState.pad);
  return answer == kMenuClosed ? -1 : answer;
}

// The outcome of the writing, shown in the block's own window until A.
void ShowSaveResult(bool saved) {
  FieldState& f = fieldState;
  f.pad.Settle();
  NarrationWindow("　", "　", "　", 1, 0);
  while (KitProcessMessages() == 0) {
    f.pad.Read();
    if (f.pad.Pressed(gameConfig.padA)) break;
    f.pad.Roll();
    DrawFieldWithOverlays();
    NarrationWindow(SaveResultText(saved), "　", "　", 0, 0);
    KitFlip();
  }
}

}  // namespace

const char* SaveResultText(bool saved) {
  return saved ? "セーブがおわりました　" : "セーブできませんでした　";
}

void UseSaveBlock(int objectIndex) {
  FieldState& f = fieldState;
  if (objectIndex < 0 || static_cast<size_t>(objectIndex) >= f.mapObjects.size()) return;
  playerState.heroVx = 0;
  OwnedPicture marker(".\\Graphic\\icon.bmp");
  KitPlaySound(soundBank.handles[kSeSave], 1, 1);

  BumpAndLand(f.mapObjects[objectIndex]);

  f.pad.Settle();
  NarrationWindow("　", "　", "　", 1, 0);
  const int choice = AskToSave(marker.Handle());
  if (choice == 0) ShowSaveResult(WriteSaveFile());
  f.pad.Settle();
}
