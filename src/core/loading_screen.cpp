#include "core/loading_screen.h"

#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// The loading screen's font and picture `choice`, made when not kept from before.
int LoadingFont() {
  int& font = spriteBank.loadingFont;
  if (KitMeasureText("", 0, font) != 0) font = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 20, 2, 2);
  return font;
}

int LoadingPicture(int choice) {
  int& picture = spriteBank.loadingPictures[choice];
  if (KitGetImageSize(picture, nullptr, nullptr) != 0)
    picture = KitLoadImage(choice == 0 ? ".\\Graphic\\Loading1.png" : ".\\Graphic\\Loading2.png");
  return picture;
}

}  // namespace

void ShowLoadingScreen() {
  if (KitProcessMessages() != 0) return;  // the window is closing: nothing more is shown
  int choice = KitRandom(1);
  int font = LoadingFont();
  KitClearScreen();
  const unsigned white = KitGetColor(255, 255, 255);
  int picture = LoadingPicture(choice == 0 ? 0 : 1), width = 0, height = 0;
  KitGetImageSize(picture, &width, &height);
  if (choice == 0) {
    KitDrawImage(640 - width, 480 - height, picture, 0);  // bottom right
    KitDrawText(360, 440, "ろーでぃんぐなう", white, font);
  } else {
    KitDrawImage(0, 480 - height, picture, 0);  // bottom left
    KitDrawText(160, 440, "Now Loading...", white, font);
  }
  KitFlip();
}
