/*
 * Loads and frees the pause menu's pictures and draws the pieces the tabs share: the tab strip,
 * the frame, the cursor, the standing picture, spirit icons, a centred notice and the bottom info
 * box. LoadPauseMenuGraphics fills pauseMenuPictures, reloads each owned badge's icons and copies
 * each card's two text lines into pauseMenu.cardTexts. ClosePauseMenu frees the same pictures and
 * the badge icons. The drawing functions draw from the pictures pauseMenuPictures holds, so they
 * depend on LoadPauseMenuGraphics having run.
 */
#include "inventory/pause_menu_drawing.h"

#include <cstring>
#include <string>

#include "battle/picture_copies.h"
#include "battle/scene_drawing.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/pause_menu.h"
#include "kit/kit.h"

PauseMenuPictures pauseMenuPictures;

namespace {

// Indexed by PauseTab, in the order the tabs are drawn.
const char* const kTabNames[kPauseTabCount] = {"みるて", "アイテム", "なかま",
                                               "バッジ", "デッキ", "コンフィグ"};

const char* StandPicturePath(int hammerGrade) {
  // Hammer grades 1 and 2 have their own standing picture; any other grade uses the plain one.
  if (hammerGrade == 1) return ".\\Graphic\\Stand-MirteS.png";
  if (hammerGrade == 2) return ".\\Graphic\\Stand-MirteU.png";
  return ".\\Graphic\\Stand-Mirte.png";
}

std::string Graphic(const std::string& name) { return ".\\Graphic\\" + name; }

void LoadCardTexts() {
  // Card id 1 goes to slot 0, and each line is copied through CopyName into a buffer of
  // kCardTextSize.
  for (int id = 1; id <= kCardIdCount; ++id) {
    std::string line1, line2;
    CardLines(id, line1, line2);
    CopyName(pauseMenu.cardTexts[id - 1][0], kCardTextSize, line1);
    CopyName(pauseMenu.cardTexts[id - 1][1], kCardTextSize, line2);
  }
}

}  // namespace

void LoadPauseMenuGraphics() {
  PauseMenuPictures& m = pauseMenuPictures;
  m.stand.Load(StandPicturePath(playerState.hammerGrade));
  m.cursor.Load(".\\Graphic\\icon.bmp");
  // Tab pictures are numbered from 1 on disk, spirit pictures from 0.
  for (int i = 0; i < 6; ++i) m.tabs[i].Load(Graphic("MenuTab" + std::to_string(i + 1) + ".png").c_str());
  for (int i = 0; i < 5; ++i) m.spirit[i].Load(Graphic("RP" + std::to_string(i) + ".png").c_str());
  m.peachCoin.Load(".\\Graphic\\PeachCoin.png");
  m.frame.Load(".\\Graphic\\MenuFrame.png");
  m.window.Load(".\\Graphic\\MenuWindow.png");
  m.window2.Load(".\\Graphic\\MenuWindow2.png");
  m.badgeTabs[0].Load(".\\Graphic\\BadgeTab1.png");
  m.badgeTabs[1].Load(".\\Graphic\\BadgeTab2.png");
  m.bpTaken.Load(".\\Graphic\\BP.png");
  m.bpFree.Load(".\\Graphic\\BP2.png");
  for (Badge& badge : playerState.badges) {
    // A picture the badge still holds from elsewhere is replaced, not lost.
    KitDeleteImage(badge.icon);
    KitDeleteImage(badge.greyIcon);
    badge.icon = badge.greyIcon = 0;
    LoadBadgeIcon(badge);
    LoadBadgePicture(badge);
  }
  for (int id = 1; id <= kCardIdCount; ++id) m.cards[id - 1].Load(CardPicturePath(id).c_str());
  LoadCardTexts();
}

void ClosePauseMenu() {
  PauseMenuPictures& m = pauseMenuPictures;
  for (OwnedPicture* p : {&m.cursor, &m.peachCoin, &m.stand, &m.frame, &m.window, &m.window2,
                          &m.badgeTabs[0], &m.badgeTabs[1], &m.bpTaken, &m.bpFree})
    p->Free();
  for (OwnedPicture& p : m.tabs) p.Free();
  for (OwnedPicture& p : m.spirit) p.Free();
  for (OwnedPicture& p : m.cards) p.Free();
  for (Badge& badge : playerState.badges) {
    KitDeleteImage(badge.icon);
    KitDeleteImage(badge.greyIcon);
    // Handles are zeroed after deletion so no badge keeps a handle to a freed picture.
    badge.icon = badge.greyIcon = 0;
  }
}

unsigned MenuInk() { return KitGetColor(32, 32, 32); }

void DrawMenuTabs() {
  const PauseMenuPictures& m = pauseMenuPictures;
  // Clears the screen first, so every page draws on top of this.
  KitClearScreen();
  KitDrawImage(0, 30, m.frame.Handle(), 1);
  const unsigned white = KitGetColor(255, 255, 255);
  for (int i = 0; i < kPauseTabCount; ++i) {
    const bool shown = i == pauseMenu.menuTab;
    if (!shown) KitSetDrawBrightness(128, 128, 128);
    // Tabs are 106 pixels apart. The one for menuTab is bright and the rest are dimmed to 128, and
    // each name is centred 50 pixels into its tab by measuring it.
    KitDrawImage(106 * i + 2, 0, m.tabs[i].Handle(), 1);
    WindowTextBox box(m.tabs[i].Handle(), 106 * i + 2, 0, "the pause menu's tab", kTabFrame);
    const int width = KitMeasureText(kTabNames[i], static_cast<int>(std::strlen(kTabNames[i])), Font(14));
    KitDrawText(106 * i + 52 - width / 2, 5, kTabNames[i], white, Font(14));
    if (!shown) KitSetDrawBrightness(255, 255, 255);
  }
}

WindowTextBox MenuFrameTextBox() { return WindowTextBox(pauseMenuPictures.frame.Handle(), 0, 30, "the pause menu's frame"); }

void DrawMenuCursor(int x, int y) { KitDrawImage(x, y, pauseMenuPictures.cursor.Handle(), 1); }

void DrawStandPicture() { KitDrawImage(0, 80, pauseMenuPictures.stand.Handle(), 1); }

void DrawSpiritIcons() {
  const PauseMenuPictures& m = pauseMenuPictures;
  int width = 0, height = 0;
  KitGetImageSize(m.spirit[0].Handle(), &width, &height);
  // Icons are spaced by the first spirit picture's width plus 2, with at most 64 drawn;
  // SpiritIconIndex picks one of the five pictures for each slot.
  for (int i = 0; i < playerState.maxSpirit && i < 64; ++i) {
    const int index = SpiritIconIndex(playerState.spirit, i);
    KitDrawImage(420 + i * (width + 2), 138, m.spirit[index].Handle(), 1);
  }
}

void DrawMenuNotice(const char* text, int width) {
  KitDrawImageRotated(320, 240, 0.7, 0, pauseMenuPictures.window.Handle(), 1);
  int w = 0, h = 0;
  KitGetImageSize(pauseMenuPictures.window.Handle(), &w, &h);
  // The window is drawn at 0.7 scale, so half its drawn size is 0.35 of the picture: a
  // 400-pixel-wide window gives halfW 140. The text box is then inset by kWindowFrame on each
  // side.
  const int halfW = static_cast<int>(w * 0.35), halfH = static_cast<int>(h * 0.35);
  KitTextBox box(320 - halfW + kWindowFrame, 240 - halfH + kWindowFrame, 320 + halfW - kWindowFrame,
                 240 + halfH - kWindowFrame, "the pause menu's notice");
  // The caller passes the text's width, so the text is centred on x 320.
  KitDrawText(320 - width / 2, 230, text, MenuInk(), Font(1));
}

void DrawCardPicture(int index) {
  if (index < 0 || index >= kCardIdCount) return;
  KitDrawImage(320, 50, pauseMenuPictures.cards[index].Handle(), 1);
}

void DrawPeachCoinIcon() {
  KitSetScaleFilter(1);
  // The coin is drawn at one eighth size with the scale filter on, then the filter is turned off
  // again.
  KitDrawImageRotated(455, 425, 0.125, 0, pauseMenuPictures.peachCoin.Handle(), 1);
  KitSetScaleFilter(0);
}

void DrawMenuInfoBox(const char* line1, const char* line2) {
  char first[kCardTextSize] = {};
  char second[kCardTextSize] = {};
  // Both lines are first copied into bounded buffers, with null treated as empty.
  CopyName(first, kCardTextSize, line1 ? line1 : "");
  CopyName(second, kCardTextSize, line2 ? line2 : "");
  KitDrawImage(20, 385, pauseMenuPictures.window.Handle(), 1);
  WindowTextBox box(pauseMenuPictures.window.Handle(), 20, 385, "the pause menu's bottom box");
  KitDrawText(40, 398, first, MenuInk(), Font(13));
  // The second line is drawn only when it is longer than two bytes, so an empty or very short line
  // leaves the lower row blank.
  if (std::strlen(second) > 2) KitDrawText(40, 428, second, MenuInk(), Font(13));
}
