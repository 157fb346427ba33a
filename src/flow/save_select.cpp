// The save-file selection: six rows slide in over a dimmed picture of the previous
// screen; the cursor picks a slot; A fades to black and B goes back.
#include "flow/save_select.h"

#include <cstdio>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/save_file.h"
#include "core/sound_bank.h"
#include "core/text_boxes.h"
#include "flow/title_screen.h"
#include "kit/kit.h"

namespace {

// Image handles the selection loads or makes; every exit from SelectSaveFile deletes all four.
struct SelectionPictures {
  int frame = -1;    // SaveFile.png
  int shadow = -1;   // SaveFileS.png
  int cursor = -1;   // icon.bmp
  // Filled with the screen as it was before the selection drew anything, then redrawn dimmed
  // behind the rows each frame.
  int capture = -1;  // the previous screen
};

// Row 0 sits at y 54 and each next row 72 pixels lower, so row 5 is at 414.
int RowY(int row) { return 54 + 72 * row; }

// The dimmed capture and the six rows' labels and frames, shifted right by x.
void DrawRows(const SelectionPictures& pictures, int x) {
  // The capture is drawn at 160 of 255 brightness to dim it; full brightness is set back before
  // the rows.
  KitSetDrawBrightness(160, 160, 160);
  KitDrawImage(0, 0, pictures.capture, 0);
  KitSetDrawBrightness(255, 255, 255);
  for (int row = 0; row < kSaveSlots; ++row) {
    int y = RowY(row);
    char label[32];
    std::snprintf(label, sizeof label, "ファイル%d", row + 1);
    KitDrawText(x + 40, y - 6, label, KitGetColor(255, 200, 0), titleScreen.fonts[1]);
    // The shadow is drawn 6 pixels right of and 14 below the frame under blend mode 11, and the
    // mode is reset so the frame draws plainly.
    KitSetBlendMode(11, 0);
    KitDrawImage(x + 226, y, pictures.shadow, 1);
    KitSetBlendMode(0, 0);
    KitDrawImage(x + 220, y - 14, pictures.frame, 1);
  }
}

// What the selection read of a slot when it opened.
struct SlotRead {
  SaveSlotState state = SaveSlotState::kEmpty;
  SaveSummary summary;
  SaveSlotText line;  // the row's text, made once
};

// Each row's text was built once when the selection opened; only its ink is chosen here, dark red
// for an unreadable slot.
void DrawSlotTexts(const SlotRead (&slots)[kSaveSlots], int framePicture) {
  for (int row = 0; row < kSaveSlots; ++row) {
    WindowTextBox box(framePicture, 220, RowY(row) - 14, "the save slot's frame");
    const SaveSlotText& line = slots[row].line;
    const bool unreadable = slots[row].state == SaveSlotState::kUnreadable;
    unsigned ink = unreadable ? KitGetColor(170, 0, 0) : KitGetColor(0, 0, 0);
    KitDrawText(line.x, RowY(row) - 2, line.text.c_str(), ink, titleScreen.fonts[0]);
  }
}

// The chosen screen fades to black over 64 frames.
void FadeToBlack(int capture) {
  KitCaptureScreen(0, 0, 640, 480, capture);
  for (int alpha = 0; alpha <= 252; alpha += 4) {
    // A closed window ends the fade at once and the caller goes on with its choice.
    if (KitProcessMessages() != 0) return;
    KitDrawImage(0, 0, capture, 0);
    KitSetBlendMode(1, alpha);
    KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
    KitSetBlendMode(0, 0);
    KitFlip();
  }
}

}  // namespace

// A saved slot's row starts at x 240 with the level and place name; the unreadable and empty texts
// start at 340 and 370.
SaveSlotText SlotRowText(SaveSlotState state, const SaveSummary& summary) {
  switch (state) {
    case SaveSlotState::kSaved: {
      char text[96];
      std::snprintf(text, sizeof text, "レベル %d　　%s", summary.level,
                    SavePlaceName(summary.stage, summary.area));
      return {text, 240};
    }
    case SaveSlotState::kUnreadable: return {"よみこめません", 340};
    case SaveSlotState::kEmpty: break;
  }
  return {"からっぽ", 370};
}

// Stage 1, any other stage, and an area with no name give "", so the row shows the level alone.
const char* SavePlaceName(int stage, int area) {
  switch (stage) {
    case 0:
      if (area == 1 || area == 5) return "ザッコザコロード";
      if (area == 8) return "妖怪広場";
      return "";
    case 2: return "魔法の森";
    case 3: return area >= 0 && area <= 5 ? "迷いの竹林" : area >= 6 ? "永遠亭" : "";
    case 4: return "地底";
    default: return "";
  }
}

// The rows move 36, 35, 34 and so on pixels a frame, clamped at 0: frame 1 gives 604, frame 29
// gives 2, and frame 30 gives 0.
int SaveRowsOffset(int frame) {
  int x = 640, speed = 36;
  for (int i = 0; i < frame; ++i) {
    x -= speed;
    speed -= 1;
    if (x < 0) x = 0;
  }
  return x;
}

// Returns 1 when B backs out, and 0 when A picks a slot or the window closes; only A writes
// saveSlot and continueGame.
uint8_t SelectSaveFile() {
  PadEdges pad = PadEdges::Settled();
  SelectionPictures pictures;
  KitSetTransparentColor(0, 123, 140);
  pictures.frame = KitLoadImage(".\\Graphic\\SaveFile.png");
  pictures.shadow = KitLoadImage(".\\Graphic\\SaveFileS.png");
  pictures.cursor = KitLoadImage(".\\Graphic\\icon.bmp");
  CreateTitleFonts();

  SlotRead slots[kSaveSlots];
  // Slots are numbered from 1, and slots[n - 1] holds slot n.
  for (int slot = 1; slot <= kSaveSlots; ++slot) {
    SlotRead& read = slots[slot - 1];
    read.state = ReadSaveSlot(slot, read.summary);
    read.line = SlotRowText(read.state, read.summary);
  }

  pictures.capture = KitMakeImage(640, 480);
  KitCaptureScreen(0, 0, 640, 480, pictures.capture);

  // The rows slide in from the right.
  for (int frame = 0; frame < 36 && KitProcessMessages() == 0; ++frame) {
    DrawRows(pictures, SaveRowsOffset(frame));
    KitFlip();
  }

  // The cursor is a slot number from 1 to kSaveSlots.
  int cursor = 1;
  while (KitProcessMessages() == 0) {
    const int pressed = pad.Read();
    // A and B leave the loop before any cursor move of the same frame.
    if (pressed & gameConfig.padA) {
      PlaySlot(kSeSelect);
      FadeToBlack(pictures.capture);
      fieldState.saveSlot = static_cast<int8_t>(cursor);
      // An unreadable slot starts a new game; its file is kept until the first save.
      fieldState.continueGame = slots[cursor - 1].state == SaveSlotState::kSaved ? 1 : 0;
      break;
    }
    if (pressed & gameConfig.padB) {
      PlaySlot(kSeCancel);
      KitDeleteImage(pictures.frame);
      KitDeleteImage(pictures.shadow);
      KitDeleteImage(pictures.cursor);
      KitDeleteImage(pictures.capture);
      return 1;
    }
    if (pressed & kPadUp) {
      PlaySlot(kSeMoveCursor);
      if (cursor > 1) --cursor;
    }
    if (pressed & kPadDown) {
      PlaySlot(kSeMoveCursor);
      if (cursor < kSaveSlots) ++cursor;
    }
    pad.Roll();
    DrawRows(pictures, 0);
    DrawSlotTexts(slots, pictures.frame);
    // The icon sits 4 pixels above its row: 50 + 72 * (cursor - 1) equals RowY(cursor - 1) minus
    // 4.
    KitDrawImage(12, 72 * (cursor - 1) + 50, pictures.cursor, 1);
    KitFlip();
  }
  // Reached after A's fade or a closed window, both returning 0.
  KitDeleteImage(pictures.frame);
  KitDeleteImage(pictures.shadow);
  KitDeleteImage(pictures.cursor);
  KitDeleteImage(pictures.capture);
  return 0;
}
