#include "scenes/power_up_menu.h"

#include "core/field_backdrop.h"
#include "core/game_config.h"
#include "core/list_menu.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

constexpr double kShotStep = 0.5;

unsigned Ink() { return KitGetColor(32, 32, 32); }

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

void DrawRows(int selected) {
  const PlayerState& p = playerState;
  const unsigned ink = Ink();
  const int font = Font(1);
  if (selected == kPowerUpBShot) {
    KitDrawTextFormatted(310, 80, ink, font, "B射撃　　 　%.1f　→　%.1f × 6 HIT", p.bShotPower, p.bShotPower + kShotStep);
  } else {
    KitDrawTextFormatted(310, 80, ink, font, "B射撃　　 　%.1f × 6 HIT", p.bShotPower);
  }
  if (selected == kPowerUpCShot) {
    KitDrawTextFormatted(310, 120, ink, font, "C射撃　　 　%.1f　→　%.1f × 10 HIT", p.cShotPower, p.cShotPower + kShotStep);
  } else {
    KitDrawTextFormatted(310, 120, ink, font, "C射撃　　 　%.1f × 10 HIT", p.cShotPower);
  }
  if (selected == kPowerUpSkill) {
    KitDrawTextFormatted(310, 160, ink, font, "スキル強化　%.0f　→　%.0f", p.skillLevel, p.skillLevel + 1);
  } else {
    KitDrawTextFormatted(310, 160, ink, font, "スキル強化　%.0f", p.skillLevel);
  }
}

void DrawSkillLines(bool preview) {
  int y = 200;
  for (const SkillLine& line : kSkillLines) {
    const double now = skillValues[line.index];
    if (preview) {
      KitDrawTextFormatted(330, y, Ink(), Font(1), line.preview, now, now + line.step);
    } else {
      KitDrawTextFormatted(330, y, Ink(), Font(1), line.plain, now);
    }
    y += 30;
  }
}

void DrawFrame(int frame, int stand) {
  DrawFieldBackdrop({FieldLayer::kBack});
  KitDrawImage(0, 30, frame, 1);
  KitDrawImage(0, 80, stand, 1);
}

void DrawChoicePage(const ListMenu& menu, int frame, int stand) {
  DrawFrame(frame, stand);
  KitDrawBox(20, 5, 620, 55, KitGetColor(255, 255, 255), 1);
  KitDrawText(40, 11, "強化する能力を選んでください", Ink(), Font(1));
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
    DrawRows(-1);
    if (chosen == kPowerUpSkill) DrawSkillLines(false);
    if (pad.Read() & gameConfig.padA) {
      PlaySlot(kSeSelect);
      pad.Settle();
      break;
    }
    pad.Roll();
    KitFlip();
  }
}
