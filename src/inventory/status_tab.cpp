// The status tab: the heroine's values beside her stand picture.
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"

// The slideIn page casts skill to int, shows defence and puts money at y 350. The normal page
// prints skill with %.0f and puts money at y 360 with the peach coin and its count. For a skill
// level of 2.6, the cast shows 2 but %.0f shows 3.
void DrawStatusPage(bool slideIn) {
  const PlayerState& p = playerState;
  const unsigned ink = MenuInk();
  const int f1 = Font(1);
  DrawMenuTabs();
  const WindowTextBox frame = MenuFrameTextBox();
  DrawStandPicture();
  KitDrawTextFormatted(340, 60, ink, f1, "レベル　%d", p.level);
  KitDrawTextFormatted(480, 60, ink, f1, "NEXT　%d", static_cast<int>(p.expToNext));
  KitDrawTextFormatted(340, 110, ink, f1, "HP　　　 %d/%d", p.hp, p.maxHp);
  KitDrawText(340, 140, "霊力　", ink, f1);
  KitDrawTextFormatted(340, 170, ink, f1, "BP　　　 　%d", p.bpMax);
  KitDrawText(340, 210, "攻撃力　", ink, f1);
  KitDrawTextFormatted(370, 240, ink, f1, "ハンマー　　%d × 1 HIT", p.hammerPower);
  KitDrawTextFormatted(370, 264, ink, f1, "B射撃　　 　%.1f × 6 HIT", p.bShotPower);
  KitDrawTextFormatted(370, 288, ink, f1, "C射撃　　 　%.1f × 10 HIT", p.cShotPower);
  if (slideIn) {
    KitDrawTextFormatted(370, 312, ink, f1, "スキル強化　%d", static_cast<int>(p.skillLevel));
    KitDrawTextFormatted(340, 350, ink, f1, "防御力　%d", p.heroineDefence);
    KitDrawTextFormatted(340, 380, ink, f1, "所持金　　　%d 円", p.money);
  } else {
    KitDrawTextFormatted(370, 312, ink, f1, "スキル強化　%.0f", p.skillLevel);
    KitDrawTextFormatted(340, 360, ink, f1, "所持金　　　%d 円", p.money);
    DrawPeachCoinIcon();
    KitDrawTextFormatted(470, 415, ink, f1, " × %d", p.peachCoins);
  }
  // The spirit icons come last, drawn over the texts beside the 霊力 label.
  DrawSpiritIcons();
}

namespace {
// RunTabBar takes a function with no arguments, so this wrapper fixes slideIn to false.
void DrawStatusTabPage() { DrawStatusPage(false); }
}  // namespace

// No page of its own to enter: the tab bar alone, and B closes the menu.
bool RunStatusTab() { return RunTabBar(DrawStatusTabPage, false) == TabBarResult::kClose; }
