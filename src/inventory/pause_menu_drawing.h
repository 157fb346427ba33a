// The pause menu's pictures and the drawing every tab shares. Each drawing is one
// frame's worth, without a flip.
#pragma once

#include "core/item_data.h"
#include "core/owned_media.h"
#include "core/text_boxes.h"

struct PauseMenuPictures {
  OwnedPicture cursor;      // icon.bmp
  OwnedPicture tabs[6];     // MenuTab1.png to MenuTab6.png
  OwnedPicture spirit[5];   // RP0.png (empty) to RP4.png (full)
  OwnedPicture peachCoin;
  OwnedPicture stand;       // the heroine by her hammer grade
  OwnedPicture frame;       // MenuFrame.png
  OwnedPicture window;      // MenuWindow.png
  OwnedPicture window2;     // MenuWindow2.png
  OwnedPicture badgeTabs[2];
  OwnedPicture bpTaken;     // BP.png
  OwnedPicture bpFree;      // BP2.png
  OwnedPicture cards[kCardIdCount];  // card ids 1 to 25
};

extern PauseMenuPictures pauseMenuPictures;

// Loads the pictures above under the key colour, each owned badge's icon and grey
// icon, and the card lines into pauseMenu.cardTexts.
void LoadPauseMenuGraphics();
// Frees everything LoadPauseMenuGraphics loaded (the badges' pictures too).
void ClosePauseMenu();

// The dark grey of the menu's texts.
unsigned MenuInk();

// Clears the screen, draws the frame and the six tabs (the shown one bright) with
// their names.
void DrawMenuTabs();
// The inside of the menu's frame, for the texts of a tab's page drawn while it lives.
WindowTextBox MenuFrameTextBox();
// The cursor with its top-left at (x, y).
void DrawMenuCursor(int x, int y);
// The heroine's stand picture at (0, 80).
void DrawStandPicture();
// One spirit icon per point of maxSpirit, filled by quarters.
void DrawSpiritIcons();
// A window in the middle with a line of `width` pixels centred in it.
void DrawMenuNotice(const char* text, int width);
// The picture of card id index + 1 at (320, 50).
void DrawCardPicture(int index);
// The peach coin beside the coin count.
void DrawPeachCoinIcon();
// The two-line box at the bottom; a second line of two bytes or less is left out.
void DrawMenuInfoBox(const char* line1, const char* line2);
