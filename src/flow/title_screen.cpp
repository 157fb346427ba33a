#include "flow/title_screen.h"

#include "core/config_file.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/sound_bank.h"
#include "flow/save_select.h"
#include "kit/kit.h"

TitleScreen titleScreen;

namespace {

void CloseTitle() {
  KitDeleteAllImages();
  KitStopSound(titleScreen.music);
  KitDeleteSound(titleScreen.music);
}

}  // namespace

void CreateTitleFonts() {
  // The earlier handles go first, so that opening the selection again and again
  // does not pile up fonts.
  for (int font : titleScreen.fonts) KitDeleteFont(font);
  titleScreen.fonts[0] = CreateFontToHandle("ＭＳ Ｐゴシック", 24, 4, 2);
  titleScreen.fonts[1] = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 32, 6, 3);
  titleScreen.fonts[2] = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 48, 4, 3);
}

void LoadTitleAssets() {
  KitSetTransparentColor(0, 123, 140);
  titleScreen.titlePicture = KitLoadImage(".\\Graphic\\Title.png");
  titleScreen.pressPicture = KitLoadImage(".\\Graphic\\Press.png");
  titleScreen.music = KitLoadSound(".\\BGM\\Title.mp3", 3);
  CreateTitleFonts();
}

void ReadSavedSettings() {
  gameConfig = ReadConfigFile();
  ApplyVolumes();  // the saved volumes, from the first sound on
}

void RunTitleScreen() {
  PadEdges pad = PadEdges::Settled();
  LoadTitleAssets();
  ReadSavedSettings();
  KitPlaySound(titleScreen.music, 1);  // once; the title stays silent after it
  KitSetSoundVolume(gameConfig.bgmVolume, titleScreen.music);

  // Fade in from white: 64 frames, the white sheet's opacity 255 down to 3.
  for (int n = 255; n >= 3; n -= 4) {
    if (KitProcessMessages() != 0) return;
    KitClearScreen();
    KitDrawImage(0, 0, titleScreen.titlePicture, 1);
    KitSetBlendMode(1, n);
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitSetBlendMode(0, 0);
    KitFlip();
  }

  // The press-start picture fades in and out; its opacity runs from -4 to 256.
  int opacity = 0, step = 4;
  while (KitProcessMessages() == 0) {
    KitDrawImage(0, 0, titleScreen.titlePicture, 1);
    KitSetBlendMode(1, opacity);
    KitDrawImage(156, 300, titleScreen.pressPicture, 1);
    KitSetBlendMode(0, 0);
    opacity += step;
    if (opacity > 255 || opacity < 0) step = -step;

    pad.Read();
    if (pad.Pressed(gameConfig.padStart)) {
      PlayEffectFile(".\\SE\\Start.wav");
      if (SelectSaveFile() == 1) continue;  // cancelled: back to the title, no flip
      CloseTitle();
      return;
    }
    pad.Roll();
    KitFlip();
  }
}
