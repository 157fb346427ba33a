// Battle windows. The balloons reveal their text as the message windows do: 0.8
// bytes a frame, white boxes hiding what is not out yet.
#include "battle/battle_windows.h"

#include <cstring>

#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "core/enemy_kinds.h"
#include "core/message_windows.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"

namespace {

// Draws the window and a tail from its lower edge to (tailX, tailY), then lets PlanReveal decide
// from the counter which lines are out, where the white covers go and whether the next mark shows;
// the counter is written back so the next call carries on. A null line is drawn as empty.
void DrawRevealingBalloon(double& counter, const char* line1, const char* line2, const char* line3,
                          bool reset, bool big, int tailX, int tailY, unsigned textColour) {
  const unsigned white = KitGetColor(255, 255, 255);
  KitDrawImage(10, 5, battleScene.messageWindowPicture, 1);
  KitDrawTriangle(160, 70, 220, 70, tailX, tailY, white, 1);
  RevealPlan plan = PlanReveal(WindowStyle::kBalloon, counter, RevealCells(line1), RevealCells(line2),
                               RevealCells(line3), big, reset);
  const char* lines[3] = {line1, line2, line3};
  KitTextBox lineBox(kRevealLeft, kRevealTop, kRevealRight, kRevealBottom, "the battle balloon's revealed lines");
  for (int i = 0; i < 3; ++i) {
    // A line not out yet is not drawn; only in the small form is its place noted.
    if (!plan.lineShown[i]) {
      // Its place, for a check that measures what a reader waiting for it will see.
      if (!big && lines[i]) KitNoteTextToCome(kRevealLeft, kRevealTop + 30 * i, lines[i], Font(4));
      continue;
    }
    const char* text = lines[i] ? lines[i] : "";
    // The big form draws each shown line at the same height, y 46, in font 6.
    if (big)
      KitDrawText(kRevealLeft, 46, text, textColour, Font(6));
    else
      KitDrawText(kRevealLeft, kRevealTop + 30 * i, text, textColour, Font(4));
    const CoverBox& box = plan.covers[i];
    // The white box hides the part not yet revealed and is skipped when it has no width.
    if (box.x1 < box.x2) KitDrawBox(box.x1, box.y1, box.x2, box.y2, white, 1);
  }
  if (plan.nextMark) KitDrawImage(570, 80, spriteBank.nextMark, 1);
  counter = plan.counterAfter;
}

const char* const kPartnerNames[6] = {"いくさん", "しゃんはい", "めんるい", "もこう", "ゆうぎ", "ゆうか"};

}  // namespace

void DrawEnemyInfo(uint8_t slot) {
  if (slot >= kBattleEnemySlots) return;
  const BattleEnemy& e = battleEnemies[slot];
  const unsigned ink = KitGetColor(48, 48, 48);
  const int font = Font(4);
  KitDrawImage(200, 140, battleScene.loreWindowPicture, 1);
  WindowTextBox box(battleScene.loreWindowPicture, 200, 140, "the enemy information window");
  KitDrawTextFormatted(220, 160, ink, font, "レベル　%d", e.level);
  KitDrawTextFormatted(220, 200, ink, font, "最大HP　%d", e.maxHp);
  KitDrawText(220, 240, "攻撃力", ink, font);
  KitDrawTextFormatted(260, 280, ink, font, "打撃　 %d", e.strikePower);
  KitDrawTextFormatted(260, 320, ink, font, "B射撃　%d×%dHit", static_cast<int>(e.bPower), e.bHits);
  KitDrawTextFormatted(260, 360, ink, font, "C射撃　%d×%dHit", static_cast<int>(e.cPower), e.cHits);
  KitDrawTextFormatted(220, 400, ink, font, "防御力　%d", e.defence);
  const double scale = e.kind == kEnemyBigDoll ? 0.5 : (e.kind == kEnemyGoliath || e.kind == kEnemyGiantSuika) ? 1.0 : 0.25;
  DrawCentred(500, 280, scale, PictureAt(EnemyPoseList(e.kind, 0), 0));
}

// Uses its own reveal counter, apart from the battle balloon's, and points the tail 100 pixels
// above the partner.
void DrawPartnerTalkBox(const char* line1, const char* line2, const char* line3, uint8_t reset) {
  DrawRevealingBalloon(battleSceneStatics.talkBoxReveal, line1, line2, line3, reset != 0, false,
                       static_cast<int>(partnerBattle.partnerBattleX),
                       static_cast<int>(partnerBattle.partnerBattleY - 100), KitGetColor(32, 32, 32));
}

// The tail points 75 pixels above the speaker.
void DrawBattleBalloon(const char* line1, const char* line2, const char* line3, uint8_t reset,
                       int32_t speakerX, int32_t speakerY, uint8_t big) {
  DrawRevealingBalloon(battleSceneStatics.balloonReveal, line1, line2, line3, reset != 0, big != 0,
                       speakerX, speakerY - 75, KitGetColor(48, 48, 48));
}

void DrawDescriptionBox(const char* line1, const char* line2) {
  const unsigned black = KitGetColor(0, 0, 0);
  KitDrawImage(20, 385, battleScene.menuWindowPicture, 1);
  WindowTextBox box(battleScene.menuWindowPicture, 20, 385, "the description box");
  KitDrawText(40, 398, line1 ? line1 : "", black, Font(1));
  KitDrawText(40, 428, line2 ? line2 : "", black, Font(1));
}

// Each inventory position keeps its 24-pixel row, so empty slots leave gaps: the item at position
// 3 has its icon at y 162 and its name at y 154.
void DrawBattleItemList() {
  KitDrawImage(20, 60, battleScene.battleWindowPicture, 0);
  WindowTextBox box(battleScene.battleWindowPicture, 20, 60, "the battle item list");
  const Inventory& items = playerState.inventory;
  for (size_t j = 0; j < items.size(); ++j) {
    if (items[j].type == kItemNone) continue;
    DrawCentred(70, 90 + 24.0 * j, 0.4, items[j].icon);
    KitDrawText(90, 82 + 24 * static_cast<int>(j), items[j].name, KitGetColor(0, 0, 0), Font(1));
  }
}

// An index past the inventory draws nothing.
void DrawInventoryIcon(int32_t x, int32_t y, uint8_t index) {
  if (index >= playerState.inventory.size()) return;
  DrawCentred(x, y, 1.0, playerState.inventory[index].icon);
}

// An empty name for a number outside the partner kinds.
const char* PartnerListName(int partner) { return partner >= 0 && partner < kPartnerKinds ? kPartnerNames[partner] : ""; }

// Lists at most six partners 40 pixels apart and puts the mark beside `row`: row 2 gives y 155.
void DrawPartnerList(uint8_t row) {
  for (int i = 0; i < playerState.partnerCount && i < 6; ++i) {
    DrawCentred(70, 90 + 40 * i, 0.1, PictureAt(PartnerPoseList(i, 0), 0));
    KitDrawText(90, 82 + 40 * i, PartnerListName(i), KitGetColor(0, 0, 0), Font(1));
  }
  KitDrawImage(20, 75 + 40 * row, spriteBank.nextMark, 1);
}
