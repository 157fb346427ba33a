// The title screen: "Config.ini", the title music, the fade from white, the pulsing
// press-start picture, and START to the save-file selection.
#pragma once

// The title object: its pictures and music, and the three fonts the save-file
// selection and the game-over screen draw with.
struct TitleScreen {
  int titlePicture = 0;  // Title.png
  int pressPicture = 0;  // Press.png
  int music = 0;         // BGM\Title.mp3
  int fonts[3] = {};     // the save rows, the "ファイル%d" labels, the falling letters
};

extern TitleScreen titleScreen;

// Reads "Config.ini", shows the title and returns after a save slot was chosen or
// the window was closed.
void RunTitleScreen();
// Reads "Config.ini" and gives every sound of the bank its saved volume.
void ReadSavedSettings();
// Loads the title's pictures and music and creates its fonts.
void LoadTitleAssets();
// Creates the three title fonts again (the graphics loader deletes every font).
void CreateTitleFonts();
