// The puzzle's pictures and sounds: loaded when the side game starts, freed when it
// ends (also when the window closes).
#include "core/silhouettes.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "puzzle/puzzle_game.h"
#include "puzzle/puzzle_screens.h"

namespace {

const char* const kBlockFiles[kPuzzleColours] = {
    ".\\Graphic\\BlockR.png", ".\\Graphic\\BlockG.png", ".\\Graphic\\BlockB.png",
    ".\\Graphic\\BlockY.png", ".\\Graphic\\BlockP.png",
};

// Every picture handle of the resources, for freeing them together.
int* const kPictureHandles[] = {
    &puzzleGame.resources.background, &puzzleGame.resources.menuCursor,  &puzzleGame.resources.frame,
    &puzzleGame.resources.cursor,     &puzzleGame.resources.explosionSheet, &puzzleGame.resources.flash,
    &puzzleGame.resources.gauge,      &puzzleGame.resources.gaugeBlink,  &puzzleGame.resources.gaugeRush,
};

void FreePicture(int& handle) {
  KitDeleteImage(handle);
  handle = 0;
}

void FreeSound(int& handle) {
  KitDeleteSound(handle);
  handle = 0;
}

}  // namespace

void LoadPuzzlePictures() {
  PuzzleResources& r = puzzleGame.resources;
  KitSetTransparentColor(255, 194, 14);
  r.background = KitLoadImage(".\\Graphic\\PazuruBack.png");
  r.cursor = KitLoadImage(".\\Graphic\\Cursor.bmp");
  r.frame = KitLoadImage(".\\Graphic\\Frame.bmp");
  r.explosionSheet = KitLoadImage(".\\Graphic\\Baku.BMP");
  r.flash = MakeWhiteSilhouette(".\\Graphic\\BlockR.png");
  r.gauge = KitLoadImage(".\\Graphic\\Gauge.bmp");
  r.gaugeBlink = KitLoadImage(".\\Graphic\\WGauge.bmp");
  r.gaugeRush = KitLoadImage(".\\Graphic\\YGauge.bmp");
  KitSetTransparentColor(0, 123, 140);
  r.menuCursor = KitLoadImage(".\\Graphic\\icon.bmp");
  for (int i = 0; i < kPuzzleColours; ++i) r.blocks[i] = KitLoadImage(kBlockFiles[i]);
  // All drawn from the first screen on: decoded on workers while the sounds load.
  for (int* handle : kPictureHandles)
    if (*handle > 0) KitPrepareImage(*handle, 0);
  for (int block : r.blocks)
    if (block > 0) KitPrepareImage(block, 0);
  // The puzzle's lettering stays the default font after it ends.
  KitSetDefaultFontFace("HGP創英角ﾎﾟｯﾌﾟ体");
  KitSetDefaultFontType(2);
  r.textSize = 0;
}

void LoadPuzzleSounds() {
  PuzzleResources& r = puzzleGame.resources;
  r.music = LoadGroupSound(SoundGroup::kMusic, ".\\BGM\\Pazuru.mp3");
  r.cursorSound = LoadGroupSound(SoundGroup::kEffect, ".\\SE\\Cursor.wav");
  r.countSound = LoadGroupSound(SoundGroup::kEffect, ".\\SE\\Count.wav");
  for (int& copy : r.explosionSounds) copy = LoadGroupSound(SoundGroup::kEffect, ".\\SE\\Bakuon.wav");
}

void UnloadPuzzleResources() {
  PuzzleResources& r = puzzleGame.resources;
  KitStopSound(r.music);
  for (int* handle : kPictureHandles) FreePicture(*handle);
  for (int& block : r.blocks) FreePicture(block);
  r.dimmedBackground = 0;  // the kept capture it was drawn into stays the sprite bank's
  FreeSound(r.music);
  FreeSound(r.cursorSound);
  FreeSound(r.countSound);
  for (int& copy : r.explosionSounds) FreeSound(copy);
}
