// The command panel sits at the top left of the battle screen, one row every 28
// pixels from y 60.
#include "battle/command_panel.h"

#include <algorithm>

#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/command_input.h"
#include "battle/first_target.h"
#include "battle/scene_drawing.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

namespace {

const char* const kLetters[kCommandRows] = {"A", "B", "C", "D"};

// The partners' row B and row C spirit costs by PartnerKind.
const double kPartnerCostB[6] = {0, 1.5, 1, 2, 1, 1};
// The same values as command_input's special costs, with a sixth entry for kind 5. Row B is
// special 1 and row C is special 2.
const double kPartnerCostC[6] = {2, 1, 3, 3, 1, 1};

bool PartnerActs() { return battleState.battlePhase == 1; }

// Calling FindFirstTarget here also sets `target` as a side effect.
bool NoGroundTarget() { return FindFirstTarget() == kNoTarget; }

void HeroineMainMarks(PanelRows& rows) {
  const PlayerState& p = playerState;
  // Badge 25 takes 0.5 off the shown shot cost, so 1 becomes 0.5, matching HeroineShotThreshold.
  const double s = BadgeFlag(25) ? -0.5 : 0;
  rows[0].cross = NoGroundTarget();
  // With the jump menu unlocked, row B shows no cost and row C is crossed, as HeroineCommandRule
  // refuses it.
  if (p.jumpMenuUnlocked) {
    rows[2].cross = true;
  } else {
    for (int i = 1; i <= 2; ++i) {
      rows[i].costShown = true;
      rows[i].cost = 1 + s;
      rows[i].cross = p.spirit < rows[i].cost;
    }
  }
  // Row D's cross is the card command's own refusal (MarkRefusedRows): the badge's
  // saving is off the spirit shown here, not off the gauge units.
  if (p.cardGauge >= 1) {
    // Example: front card 18 costs 3 units and shows 3.0, or 2.5 with badge 25. A one-unit card
    // gives 0 or -0.5, so no cost is shown.
    const double cost = FrontCardCost(FrontCard(), s);
    if (cost > 0) {
      rows[3].costShown = true;
      rows[3].gaugeIcon = true;
      rows[3].cost = cost;
    }
  }
}

void PartnerMainMarks(PanelRows& rows) {
  const PlayerState& p = playerState;
  // Clamping keeps the index inside the six-entry cost tables and the partnerStats lookup.
  const int partner = std::clamp(p.partnerIndex, 0, 5);
  const double s = BadgeFlag(26) ? -0.5 : 0;
  if (partner == kPartnerIku || partner == kPartnerYugi || partner == kPartnerYuuka) rows[0].cross = NoGroundTarget();
  // A partner's panel has rank + 2 rows, so row B always exists and row C appears only from rank
  // 1.
  if (rows.size() > 1) {
    const double cost = s + kPartnerCostB[partner];
    if (cost > 0) {
      rows[1].costShown = true;
      rows[1].cost = cost;
      rows[1].cross = cost > p.spirit;
    }
  }
  if (rows.size() > 2) {
    const double cost = s + kPartnerCostC[partner];
    rows[2].costShown = true;
    rows[2].cost = cost;
    if (partner == kPartnerMokou) {
      rows[2].gaugeIcon = true;
      // Mokou's row C also takes gauge units, so it is crossed when either spirit or CardGauge is
      // below the cost.
      rows[2].cross = cost > p.spirit || cost > p.cardGauge;
    } else {
      rows[2].cross = cost > p.spirit;
    }
  }
}

// Every row the command input would refuse is crossed, so a cross never stands on a
// command that works (the practice battle's items row opens the lessons, her flee
// leaves) nor is missing from one that only sounds its refusal (in the dark, blind,
// with the partner standing in front). The marks above add the costs.
void MarkRefusedRows(PanelRows& rows, bool leftPage) {
  // This only adds crosses; the crosses and costs set by the marks before it stay.
  for (size_t i = 0; i < rows.size(); ++i)
    if (CommandRefused(leftPage, static_cast<int>(i))) rows[i].cross = true;
}

unsigned RowColour(int row) {
  // While the enemy phase is skipped, every row's circle turns grey.
  if (battleState.skipEnemyPhase) return KitGetColor(180, 180, 180);
  switch (row) {
    case 0: return KitGetColor(0, 255, 0);
    case 1: return KitGetColor(255, 0, 0);
    case 2: return KitGetColor(0, 0, 255);
    default: return KitGetColor(255, 100, 255);
  }
}

// The circle, tab, letter and name of a row.
void DrawRowBase(int i, const char* name, unsigned circle) {
  const unsigned white = KitGetColor(255, 255, 255);
  // Rows are 28 pixels apart: row 2 has its circle centre at y 128, its tab at y 116 and its text
  // at y 118.
  KitDrawCircle(61, 72 + 28 * i, 12, circle, 1);
  KitDrawImage(80, 60 + 28 * i, battleScene.commandTabPictures[i], 1);
  KitDrawText(54, 62 + 28 * i, kLetters[i], white, Font(7));
  WindowTextBox box(battleScene.commandTabPictures[i], 80, 60 + 28 * i, "the command tab", kTabFrame);
  KitDrawText(90, 62 + 28 * i, name, white, Font(7));
}

void DrawLeftPageHint() {
  KitDrawImage(30, 170, battleScene.leftPicture, 1);
  KitDrawText(90, 184, "左コマンド表示", KitGetColor(230, 230, 20), Font(7));
}

}  // namespace

double FrontCardCost(int card, double saving) {
  const int units = CardGaugeCost(card);
  return saving + (units > 1 ? units : 0);
}

PanelRows PlanCommandPanel(bool leftPage) {
  PanelRows rows;
  if (leftPage) {
    rows.count = kCommandRows;
    // A missing left-page name becomes an empty string, so there is always text to draw.
    for (int i = 0; i < kCommandRows; ++i) rows[i].name = battleScene.leftCommandNames[i] ? battleScene.leftCommandNames[i] : "";
    MarkRefusedRows(rows, true);
    return rows;
  }
  if (PartnerActs()) {
    const int partner = std::clamp(playerState.partnerIndex, 0, 5);
    // The rank is clamped to 0 to 2, giving 2 to 4 rows. Name group partner + 1 picks the
    // partner's command names, and group 0 the heroine's.
    const int rank = std::clamp(partnerStats[partner].rank, 0, 2);
    rows.count = static_cast<size_t>(rank + 2);
    for (size_t i = 0; i < rows.size(); ++i) rows[i].name = CommandName(partner + 1, static_cast<int>(i));
    PartnerMainMarks(rows);
  } else {
    rows.count = kCommandRows;
    for (int i = 0; i < kCommandRows; ++i) rows[i].name = CommandName(0, i);
    HeroineMainMarks(rows);
  }
  // Refusal crosses are added last, on top of the cost marks.
  MarkRefusedRows(rows, false);
  return rows;
}

void DrawCommandPanel(uint8_t leftPage) {
  const PanelRows rows = PlanCommandPanel(leftPage != 0);
  const unsigned white = KitGetColor(255, 255, 255);
  for (size_t n = 0; n < rows.size(); ++n) {
    const int i = static_cast<int>(n);
    const PanelRow& row = rows[n];
    DrawRowBase(i, row.name, RowColour(i));
    if (row.cross) DrawCentred(61, 72 + 28 * i, 1.0, battleScene.crossPicture);
    if (row.costShown) {
      KitDrawImage(260, 60 + 28 * i, spriteBank.rpPictures[4], 1);
      // The number starts at x 290, or at x 315 when the gauge icon centred at x 300 stands before
      // it.
      int numberX = 290;
      if (row.gaugeIcon) {
        DrawCentred(300, 72 + 28 * i, 0.4, spriteBank.cardGaugePictures[0]);
        numberX = 315;
      }
      KitDrawTextFormatted(numberX, 62 + 28 * i, white, Font(7), "%.1f", row.cost);
    }
  }
  if (!leftPage) DrawLeftPageHint();
}

void FlashChosenCommand(uint8_t leftPage, uint8_t row) {
  PlaySlot(kSeSelect, 1, 1);
  for (int frame = 0; frame < 5; ++frame) {
    // A non-zero result from KitProcessMessages ends the flash early.
    if (KitProcessMessages() != 0) break;
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawPartner(0);
    DrawEnemies();
    DrawBattleHud();
    int count = kCommandRows;
    int group = 0;
    // Uses the same row count and name group as PlanCommandPanel, so the flash shows the same rows
    // as the panel.
    if (!leftPage && PartnerActs()) {
      group = std::clamp(playerState.partnerIndex, 0, 5) + 1;
      count = std::clamp(partnerStats[group - 1].rank, 0, 2) + 2;
    }
    for (int i = 0; i < count; ++i) {
      const char* name = leftPage ? battleScene.leftCommandNames[i] : CommandName(group, i);
      // The chosen row's circle turns white while the others keep their usual colour.
      DrawRowBase(i, name ? name : "", i == row ? KitGetColor(255, 255, 255) : RowColour(i));
    }
    KitFlip();
  }
}

void DrawRowCursor(uint8_t row) { KitDrawImage(20, 75 + 24 * row, spriteBank.nextMark, 1); }

void DrawHeroineCursor() {
  KitDrawImage(static_cast<int>(playerState.heroX + 20), static_cast<int>(playerState.heroY - 60),
               spriteBank.nextMark, 1);
}

void DrawPartnerCursor() {
  KitDrawImage(static_cast<int>(partnerBattle.partnerBattleX + 20),
               static_cast<int>(partnerBattle.partnerBattleY - 60), spriteBank.nextMark, 1);
}

void DrawEnemyCursor(uint8_t slot) {
  if (slot >= kBattleEnemySlots) return;
  const BattleEnemy& e = battleEnemies[slot];
  int w = 0, h = 0;
  GetEnemyPictureSize(slot, &w, &h);
  // Example: a 160 by 120 picture at (400, 300) puts the cursor at (400 - 20 - 25, 300 - 15 - 30)
  // = (355, 255).
  KitDrawImage(static_cast<int>(e.x - w / 8 - 25), static_cast<int>(e.y - h / 8 - 30), spriteBank.nextMark, 1);
}
