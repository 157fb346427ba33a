#include "core/loading_screen.h"

#include "kit/kit.h"

void ShowLoadingScreen() {
  int choice = KitRandom(1);
  int font = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 20, 2, 2);
  KitClearScreen();
  const unsigned white = KitGetColor(255, 255, 255);
  int picture = -1, width = 0, height = 0;
  if (choice == 0) {
    picture = KitLoadImage(".\\Graphic\\Loading1.png");
    KitGetImageSize(picture, &width, &height);
    KitDrawImage(640 - width, 480 - height, picture, 0);  // bottom right
    KitDrawText(360, 440, "ろーでぃんぐなう", white, font);
  } else {
    picture = KitLoadImage(".\\Graphic\\Loading2.png");
    KitGetImageSize(picture, &width, &height);
    KitDrawImage(0, 480 - height, picture, 0);  // bottom left
    KitDrawText(160, 440, "Now Loading...", white, font);
  }
  KitFlip();
  KitDeleteImage(picture);
  KitDeleteFont(font);
}
