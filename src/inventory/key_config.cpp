// The button assignment page of the config tab.
#include <cstdint>

#include "core/config_file.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/config_tab.h"
#include "inventory/pause_menu_drawing.h"
#include "kit/kit.h"

namespace {

// Member pointers to the eight button fields of GameConfig, in row order, so ButtonOfRow can hand
// out a field by row number; the back row has no entry here.
constexpr int32_t GameConfig::*kRowButtons[8] = {
    &GameConfig::padA, &GameConfig::padB, &GameConfig::padC,     &GameConfig::padD,
    &GameConfig::padL, &GameConfig::padR, &GameConfig::padStart, &GameConfig::padSelect};

const char* const kRowLabels[kKeyConfigRows] = {
    "A（決定・ジャンプなど）",       "B（キャンセル・ハンマー）",
    "C（なかま特技使用）",           "D（戦闘中以外不使用）",
    "L（行動順番入れ替え）",         "R（手札のカード送り）",
    "START（メニュー）",             "SELECT（簡易ステータス表示切替）",
    "もどる"};

// The last row, the way back: it owns no button, so ButtonOfRow refuses it and A on it leaves the
// page.
constexpr int kBackRow = 8;

void DrawKeyConfig(int row, int promptFont) {
  DrawMenuTabs();
  const WindowTextBox frame = MenuFrameTextBox();
  const unsigned red = KitGetColor(200, 0, 0);
  KitDrawText(180, 50, "変更したいボタンにカーソルを合わせ、", red, promptFont);
  KitDrawText(180, 70, "PADの対応させたいボタンを押してください", red, promptFont);
  for (int n = 0; n < kKeyConfigRows; ++n) {
    const int y = 100 + 40 * n;
    KitDrawText(80, y, kRowLabels[n], MenuInk(), Font(1));
    if (n != kBackRow)
      KitDrawTextFormatted(450, y, MenuInk(), Font(1), "ボタン %d",
                           ButtonNumberOfMask(*ButtonOfRow(gameConfig, n)));
  }
  // The cursor sits 5 pixels above its row's text, matching the 40-pixel row spacing that starts
  // at y 100.
  DrawMenuCursor(40, 95 + 40 * row);
}

}  // namespace

// Maps a one-bit mask from 16 upward to a number counted from 1: 16 gives 1, 64 gives 3, 32768
// gives 12. Any other mask, including one with two bits set, gives 0.
int ButtonNumberOfMask(int32_t mask) {
  int number = 1;
  for (int32_t bit = 16; bit <= 32768; bit <<= 1, ++number)
    if (mask == bit) return number;
  return 0;
}

int32_t StepVolume(int32_t volume, int by) {
  const int32_t moved = volume + by;
  // Held to 0..kVolumeMax; for example, volume 2 moved by -5 gives 0.
  return moved < 0 ? 0 : moved > kVolumeMax ? kVolumeMax : moved;
}

int32_t* ButtonOfRow(GameConfig& config, int row) {
  if (row < 0 || row >= 8) return nullptr;
  return &(config.*kRowButtons[row]);
}

bool AssignButton(GameConfig& config, int row, int32_t pressed) {
  int32_t* button = ButtonOfRow(config, row);
  if (!button || !IsSingleButton(pressed)) return false;
  for (int other = 0; other < 8; ++other) {
    int32_t* held = ButtonOfRow(config, other);
    // Swaps rather than duplicates: a row that already holds the pressed mask takes this row's old
    // mask. With A=16 and B=32, pressing 32 on row A leaves A=32 and B=16.
    if (other != row && *held == pressed) *held = *button;
  }
  *button = pressed;
  return true;
}

void RunKeyConfig() {
  OwnedFont prompt("ＭＳ Ｐゴシック", 16, 4, 2);
  int row = 0;
  PadEdges pad = PadEdges::Settled();
  while (KitProcessMessages() == 0) {
    const int32_t pressed = pad.Read();
    // From a press of Left or Right until its release the page takes no input.
    const bool frozen = (pressed & (kPadLeft | kPadRight)) != 0;
    if (!frozen) {
      if (pressed & kPadDown) {
        PlaySlot(kSeMoveCursor);
        // Down and Up wrap: Down on the back row goes to row 0, and Up on row 0 goes to the back
        // row. A press holding either bit is never assigned to a button.
        row = (row + 1) % kKeyConfigRows;
      } else if (pressed & kPadUp) {
        PlaySlot(kSeMoveCursor);
        row = (row + kKeyConfigRows - 1) % kKeyConfigRows;
      } else if (row == kBackRow && pad.Pressed(gameConfig.padA)) {
        PlaySlot(kSeSelect);
        return;
      } else if (pressed != 0) {
        // On the back row any other press is only acknowledged; on a button row a refused
        // assignment plays the error sound.
        if (row == kBackRow || AssignButton(gameConfig, row, pressed))
          PlaySlot(kSeSelect);
        else
          PlaySlot(kSeBubu);
      }
    }
    DrawKeyConfig(row, prompt.Handle());
    KitFlip();
    if (!frozen) pad.Roll();
  }
}
