// The global graphics object: every picture the field, the battles and the windows
// draw with, as frame lists and single pictures, and the 19 fonts of the FontTable.
#pragma once

#include <cstdint>
#include <vector>

// A picture list: kit image handles in frame order.
using PictureList = std::vector<int>;

constexpr int kHeroinePoseLists = 12;
constexpr int kHeroineActionRows = 20;
constexpr int kPartnerListKinds = 6;   // PartnerKind 0 to 5
constexpr int kPartnerLists = 10;
constexpr int kPartnerAttackLists = 5;
constexpr int kEnemyPictureKinds = 100;  // EnemyKind 0 to 99 (0 to 33 used)
constexpr int kEnemyLists = 12;
constexpr int kCardPictures = 25;
constexpr int kFontCount = 19;

// The lists the field draws the party with: the heroine's poses and actions, and a
// partner's sets.
constexpr int kStandingPose = 0;
constexpr int kHitPose = 1;         // its first picture is the damage picture
constexpr int kJumpPose = 3;
constexpr int kWhiteFlashPose = 6;
constexpr int kPinchPose = 9;
constexpr int kDashAction = 3;
constexpr int kWalkAction = 4;
constexpr int kPartnerStandingSet = 0;
constexpr int kPartnerJumpSet = 3;
constexpr int kPartnerWalkSet = 4;

// A rock placed by one of the mask's greys, drawn with the stage's back layers.
struct MapRock {
  int32_t x = 0, y = 0;  // map pixels
  int picture = 0;
};

struct SpriteBank {
  // Single pictures.
  int blackPicture = 0;         // Black.bmp
  int stageBackPicture = 0;     // Stage%d-%dB.png, the area's back layer
  int exclamationPicture = 0;   // ！.png
  int questionPicture = 0;      // ？.png
  int getItemWindow = 0;        // GetItemWindow.png
  int menuWindow = 0;           // MenuWindow.png (TwoLineBox)
  int objectCheckPicture = 0;   // ObjectCheck.png, the mark over a checkable object
  int peachCoinPicture = 0;     // PeachCoin.png
  int messageWindow = 0;        // MessageWindow.png (SpeechBalloon)
  int alartWindow = 0;          // AlartWindow.png (NarrationWindow)

  // The heroine.
  PictureList heroinePoses[kHeroinePoseLists];
  PictureList heroineActions[kHeroineActionRows];
  PictureList heroineVictory;

  // The partners, by PartnerKind.
  PictureList partnerLists[kPartnerListKinds][kPartnerLists];
  PictureList partnerAttacks[kPartnerListKinds][kPartnerAttackLists];
  PictureList partnerVictory[kPartnerListKinds];

  // The enemies, by EnemyKind: family A (standing, hit, shot pose, silhouettes),
  // family B (actions, shot poses) and the two bullet lists.
  PictureList enemyA[kEnemyPictureKinds][kEnemyLists];
  PictureList enemyB[kEnemyPictureKinds][kEnemyLists];
  PictureList enemyBBullets[kEnemyPictureKinds];
  PictureList enemyCBullets[kEnemyPictureKinds];

  // More single pictures.
  int stagePicture = 0;         // Stage%d-%d.png, the area's map as drawn
  int momoPicture = 0;          // MOMO.bmp
  int momoDPicture = 0;         // MOMOD.bmp
  int capturePicture = 0;       // a 640 x 480 image for screen captures
  int secondCapturePicture = 0; // another: the pause menu's status page, the puzzle's
                                // dimmed backdrop (never both at once)
  int nextMark = 0;             // icon.bmp, the windows' next mark and the list cursor
  int fukidashiPicture = 0;     // Fukidashi.png

  // The heroine's hurt display in the field.
  int16_t hurtTimer = 0;
  int8_t hurtDamage = 0;

  // The building the heroine is in (loaded and freed by the building entries).
  int roomPicture = 0;
  int roomBackPicture = 0;
  int roomFrontPicture = 0;

  // One frame list per FieldNpc of the area, in list order.
  std::vector<PictureList> npcPictures;

  PictureList explosions;       // Bakuhatsu1 to 9
  int fragmentPicture = 0;      // shared by the flying block fragments
  int cardPictures[kCardPictures] = {};  // WS0000 to WS00024

  // Status pictures.
  int cardGaugePictures[4] = {};  // CardGauge0 to 3
  int rpPictures[5] = {};         // RP0 to RP4
  int blindPicture = 0;
  int blindHPicture = 0;
  int heroineWhitePicture = 0;    // white silhouette of Mirte-Default1
  int thrownHammerPicture = 0;    // Mirte-SHammer.png
  int ridingFirePicture = 0;      // Moko-Fire.png
  int waterOverlay = 0;           // Stage4-5W.png or Stage4-9W.png
  int ratingPictures[4] = {};     // Nice, Good, Great, Zeppeki

  // Backdrops.
  int farBackground = 0;          // one of Back01 to Back06
  int skyPicture = 0;             // Back-sky.png
  int cloudPictures[2] = {};      // Cloud1, Cloud2

  // FontTable: fonts[n - 1] is font Fn.
  int fonts[kFontCount] = {};

  // The loading screen's font and its two pictures, kept from one area change to the
  // next and made again when gone (a load of every picture or a reset of the fonts).
  int loadingFont = -1;
  int loadingPictures[2] = {-1, -1};

  std::vector<MapRock> mapRocks;
};

extern SpriteBank spriteBank;

// The kit font handle of font Fn (1 to 19); -1 for another number.
int Font(int n);

// Frees every picture and font and loads the field's and battles' pictures and the
// fonts of the current stage.
void LoadAllGraphics();
// Frees every picture handle and empties the field's rock list.
void ResetGraphics();
// Empties the SpriteBank's MapRock list, deleting the rocks' pictures.
void ClearMapRocks();
// Captures the whole screen into the capture picture (made again when gone) and returns
// it: the one picture of the screen that a transition, a slide or a zoom draws from,
// kept rather than made at each use, so that a capture touches no fresh memory. It
// holds the screen until the next capture.
int CaptureScreenPicture();
// The same into a second kept picture, for a loop that shows two captures at once (the
// pause menu's status page sliding in over the field) or keeps one for its whole length
// (the puzzle's dimmed backdrop).
int CaptureSecondScreenPicture();
// Puts the SpriteBank and the message windows' reveal counters back to their
// program-start state; for the tests.
void ResetSpriteBank();
