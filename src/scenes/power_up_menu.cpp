#include "scenes/power_up_menu.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "core/field_backdrop.h"
#include "core/game_config.h"
#include "core/list_menu.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

namespace {

constexpr double kShotStep = 0.5;

unsigned Ink() { return KitGetColor(32, 32, 32); }

// The frame's inside ends 4 pixels short of the screen's right edge.
constexpr int kRightEnd = 636;

// F1, or the narrower 16-pixel gothic when a text from x runs past the frame in F1.
int FittingFont(int x, const char* text) {
  return x + KitMeasureText(text, static_cast<int>(std::strlen(text)), Font(1)) <= kRightEnd ? Font(1) : Font(13);
}

// A row or line: formatted, then drawn in the font that fits it.
void DrawLine(int x, int y, int font, const char* text) { KitDrawText(x, y, text, Ink(), font); }

template <typename... Values>
std::string Formatted(const char* format, Values... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The value of a skill line after one more skill level.
struct SkillLine {
  int index;        // into skillValues
  double step;      // its rise per skill level
  const char* preview;
  const char* plain;
};

const SkillLine kSkillLines[] = {
    {0, 0.4, "緋想の威光 　%.1f　→　%.1f × 7 HIT", "緋想の威光 　%.1f × 7 HIT"},
    {2, 2, "非想の剣　　　%.0f　→　%.0f × 1 HIT", "非想の剣　　　%.0f × 1 HIT"},
    {3, 0.2, "緋想の剣　　　%.1f　→　%.1f × n HIT", "緋想の剣　　　%.1f × n HIT"},
    {4, 2, "昇天突　 　　　%.0f　→　%.0f × 1 HIT", "昇天突　 　　　%.0f × 1 HIT"},
    {1, 2, "六震　-相-　　%.0f　→　%.0f × 1 HIT", "六震　-相-　　%.0f × 1 HIT"},
    {5, 5, "天罰の石柱　　耐久値　%.0f　→　%.0f", "天罰の石柱　　耐久値　%.0f"},
};

// The three rows; the row under the cursor in its longer form, in a font that fits it.
void DrawRows(int selected) {
  const PlayerState& p = playerState;
  std::string rows[3];
  rows[0] = selected == kPowerUpBShot
                ? Formatted("B射撃　　 　%.1f　→　%.1f × 6 HIT", p.bShotPower, p.bShotPower + kShotStep)
                : Formatted("B射撃　　 　%.1f × 6 HIT", p.bShotPower);
  rows[1] = selected == kPowerUpCShot
                ? Formatted("C射撃　　 　%.1f　→　%.1f × 10 HIT", p.cShotPower, p.cShotPower + kShotStep)
                : Formatted("C射撃　　 　%.1f × 10 HIT", p.cShotPower);
  rows[2] = selected == kPowerUpSkill ? Formatted("スキル強化　%.0f　→　%.0f", p.skillLevel, p.skillLevel + 1)
                                      : Formatted("スキル強化　%.0f", p.skillLevel);
  for (int row = 0; row < 3; ++row) DrawLine(310, 80 + 40 * row, FittingFont(310, rows[row].c_str()), rows[row].c_str());
}

// The six skill lines, all in one font: F1, or the narrower gothic when one of them
// would run past the frame.
void DrawSkillLines(bool preview) {
  std::string lines[std::size(kSkillLines)];
  int font = Font(1);
  for (size_t i = 0; i < std::size(kSkillLines); ++i) {
    const SkillLine& line = kSkillLines[i];
    const double now = skillValues[line.index];
    lines[i] = preview ? Formatted(line.preview, now, now + line.step) : Formatted(line.plain, now);
    if (FittingFont(330, lines[i].c_str()) != Font(1)) font = Font(13);
  }
  for (size_t i = 0; i < std::size(kSkillLines); ++i) DrawLine(330, 200 + 30 * static_cast<int>(i), font, lines[i].c_str());
}

void DrawFrame(int frame, int stand) {
  DrawFieldBackdrop({FieldLayer::kBack});
  KitDrawImage(0, 30, frame, 1);
  KitDrawImage(0, 80, stand, 1);
}

void DrawChoicePage(const ListMenu& menu, int frame, int stand) {
  DrawFrame(frame, stand);
  KitDrawBox(20, 5, 620, 55, KitGetColor(255, 255, 255), 1);
  {
    KitTextBox header(20, 5, 620, 55, "the power-up menu's header");
    KitDrawText(40, 11, "強化する能力を選んでください", Ink(), Font(1));
  }
  WindowTextBox box(frame, 0, 30, "the power-up menu's frame");
  DrawRows(menu.cursor);
  if (menu.cursor == kPowerUpSkill) DrawSkillLines(true);
  KitDrawImage(260, 73 + 40 * menu.cursor, spriteBank.nextMark, 1);
}

}  // namespace

void ApplyPowerUp(int row) {
  PlayerState& p = playerState;
  if (row == kPowerUpBShot) p.bShotPower += kShotStep;
  if (row == kPowerUpCShot) p.cShotPower += kShotStep;
  if (row == kPowerUpSkill) p.skillLevel += 1;
  RecomputeSkillValues();
}

void PowerUpMenu() {
  OwnedPicture frame(".\\Graphic\\MenuFrame.png");
  OwnedPicture stand(playerState.hammerGrade == 1 ? ".\\Graphic\\Stand-MirteS.png" : ".\\Graphic\\Stand-Mirte.png");
  PadEdges pad = PadEdges::Settled();
  ListMenu menu;
  menu.rows = 3;
  menu.choiceFirst = true;
  menu.cancelWithB = false;
  menu.drawBeforeInput = [&](const ListMenu& m) { DrawChoicePage(m, frame.Handle(), stand.Handle()); };
  RunListMenu(menu, pad);
  const int chosen = menu.cursor;  // also the row under the cursor when the window closed

  PlaySlot(kSeSave);
  ApplyPowerUp(chosen);

  while (KitProcessMessages() == 0) {
    DrawFrame(frame.Handle(), stand.Handle());
    {
      WindowTextBox box(frame.Handle(), 0, 30, "the power-up menu's frame");
      DrawRows(-1);
      if (chosen == kPowerUpSkill) DrawSkillLines(false);
    }
    if (pad.Read() & gameConfig.padA) {
      PlaySlot(kSeSelect);
      pad.Settle();
      break;
    }
    pad.Roll();
    KitFlip();
  }
}
