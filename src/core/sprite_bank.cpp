// The sprite bank: LoadAllGraphics rebuilds it whole for the current stage and area.
#include "core/sprite_bank.h"

#include <string>

#include "core/character_pictures.h"
#include "core/coming_pictures.h"
#include "core/enemy_pictures.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/font_table.h"
#include "core/item_data.h"
#include "core/message_windows.h"
#include "core/player_state.h"
#include "core/silhouettes.h"
#include "core/stage_pictures.h"
#include "kit/kit.h"

SpriteBank spriteBank;

namespace {

// A picture for screen captures, made in a load with everything a capture keeps up to
// date (its screen words too: a first capture builds them), so that a capture in play
// touches no fresh memory.
int MakeCapturePicture() {
  const int picture = KitMakeImage(640, 480);
  KitCaptureScreen(0, 0, 640, 480, picture, 1);
  return picture;
}

void LoadSinglePictures(SpriteBank& bank) {
  bank.blackPicture = LoadGraphic("Black.bmp");
  bank.exclamationPicture = LoadGraphic("！.png");
  bank.questionPicture = LoadGraphic("？.png");
  bank.getItemWindow = LoadGraphic("GetItemWindow.png");
  bank.menuWindow = LoadGraphic("MenuWindow.png");
  bank.objectCheckPicture = LoadGraphic("ObjectCheck.png");
  bank.peachCoinPicture = LoadGraphic("PeachCoin.png");
  bank.messageWindow = LoadGraphic("MessageWindow.png");
  bank.alartWindow = LoadGraphic("AlartWindow.png");
  bank.momoPicture = LoadGraphic("MOMO.bmp");
  bank.momoDPicture = LoadGraphic("MOMOD.bmp");
  bank.nextMark = LoadGraphic("icon.bmp");
  bank.fukidashiPicture = LoadGraphic("Fukidashi.png");

  static const char* const kRatings[] = {"Nice.png", "Good.png", "Great.png", "Zeppeki.png"};
  for (int i = 0; i < 4; ++i) bank.ratingPictures[i] = LoadGraphic(kRatings[i]);
  for (int i = 0; i < 4; ++i)
    bank.cardGaugePictures[i] = LoadGraphic("CardGauge" + std::to_string(i) + ".png");
  for (int i = 0; i < 5; ++i) bank.rpPictures[i] = LoadGraphic("RP" + std::to_string(i) + ".png");
  bank.blindPicture = LoadGraphic("Blind.png");
  bank.blindHPicture = LoadGraphic("BlindH.png");
  bank.heroineWhitePicture = MakeWhiteSilhouette(GraphicPath("Mirte-Default1.png").c_str());
  bank.thrownHammerPicture = LoadGraphic("Mirte-SHammer.png");
  bank.ridingFirePicture = LoadGraphic("Moko-Fire.png");
  bank.capturePicture = MakeCapturePicture();
  bank.secondCapturePicture = MakeCapturePicture();
}

void ReloadItemIcons() {
  for (Item& item : playerState.inventory) LoadItemIcon(item);
  if (IsTown())
    for (Item& item : playerState.storageBox) LoadItemIcon(item);
}

void ClearBulletsAndFragments() {
  FieldState& f = fieldState;
  f.fieldBullets.clear();
  for (BlockFragment& fragment : f.blockFragments) {
    fragment.x = f.mapWidth + 100;
    fragment.y = f.mapHeight + 100;
  }
}

}  // namespace

int Font(int n) { return n >= 1 && n <= kFontCount ? spriteBank.fonts[n - 1] : -1; }

void LoadAllGraphics() {
  SpriteBank& bank = spriteBank;
  KitDeleteAllImages();
  KitResetFonts();  // the title's fonts go too
  KitSetTransparentColor(0, 123, 140);

  LoadHeroinePictures(bank, playerState.hammerGrade);
  LoadPartnerPictures(bank);

  bank.explosions.clear();
  for (int i = 1; i <= 9; ++i) bank.explosions.push_back(LoadGraphic("Bakuhatsu" + std::to_string(i) + ".png"));

  ClearEnemyPictures(bank);
  for (int kind : StageEnemyKinds(fieldState.stage)) LoadEnemyPictures(bank, kind);

  LoadFieldItemPictures();
  LoadSinglePictures(bank);
  fieldServices.BuildAreaMap();  // the area's map, objects, rocks and collision grid, as an area load does
  ReloadItemIcons();
  ClearBulletsAndFragments();

  for (int n = 0; n < kCardPictures; ++n)
    bank.cardPictures[n] = LoadGraphic("WS000" + std::to_string(n) + ".png");

  LoadStageBackdrops(bank);
  LoadNpcPictureSets(bank);

  CreateFontTable(bank);
  ApplyFontFallback(bank);
  ReleaseOutdoorPictures();
  PrepareFieldPictures();

  bank.hurtTimer = 0;
  bank.hurtDamage = 0;
  KitDeletePixelImage(fieldState.maskPixels);
}

namespace {

// A kept picture that is gone (a load of every picture takes it) is made again, and
// making it captures the screen.
int CaptureInto(int& kept) {
  if (KitGetImageSize(kept, nullptr, nullptr) != 0)
    kept = MakeCapturePicture();
  else
    KitCaptureScreen(0, 0, 640, 480, kept, 1);
  return kept;
}

}  // namespace

int CaptureScreenPicture() { return CaptureInto(spriteBank.capturePicture); }

int CaptureSecondScreenPicture() { return CaptureInto(spriteBank.secondCapturePicture); }

void ClearMapRocks() {
  for (const MapRock& rock : spriteBank.mapRocks) KitDeleteImage(rock.picture);
  spriteBank.mapRocks.clear();
}

void ResetGraphics() {
  KitDeleteAllImages();
  spriteBank.mapRocks.clear();
}

void ResetSpriteBank() {
  spriteBank = SpriteBank{};
  messageWindowStatics = MessageWindowStatics{};
}
