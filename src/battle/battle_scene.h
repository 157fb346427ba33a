// BattleScene: the battle's one drawing object. It owns the pictures only a battle
// needs (loaded by the set-up, freed when the battle ends), the command names the
// panel prints and the scene frame counter every battle animation reads; the
// partner's battle position is kept beside it.
#pragma once

#include <cstdint>

constexpr int kCommandGroups = 7;  // the heroine, then PartnerKind 0 to 5
constexpr int kCommandRows = 4;    // A, B, C, D

struct BattleScene {
  int shotPicture = 0;           // Shot01.png
  int smallShotPicture = 0;      // SShot.bmp
  int keyPicture = 0;            // Key.png
  int drillCommandPicture = 0;   // DrillCommand.png
  int pillarPicture = 0;         // Sekichu.png, card 6's stone pillar
  int pillarFlashPicture = 0;    // its white silhouette
  int deathSmokePicture = 0;     // DeathSmoke.png
  int noDamagePicture = 0;       // NoDamageStar.png
  int powerMeterPicture = 0;     // PowerMater.png
  int yenPicture = 0;            // Yen.png
  int crossPicture = 0;          // Batsu.png, over an unusable command
  int leftPicture = 0;           // Left.png
  int replacePicture = 0;        // Replace.png
  int cardRotatePicture = 0;     // CardRotate.png
  int burstPicture = 0;          // Effect-BS.png
  int burstFadePicture = 0;      // Effect-BS2.png
  const char* commandNames[kCommandGroups * kCommandRows] = {};
  int menuWindowPicture = 0;     // MenuWindow.png
  int messageWindowPicture = 0;  // MessageWindow.png
  int loreWindowPicture = 0;     // MonoshiriWindow.png
  int battleWindowPicture = 0;   // BattleWindow.png
  int32_t sceneFrame = 0;
  int enemyTabPicture = 0;       // EnemyTab.png
  int firePictures[5] = {};      // Effect-Fire1 to 5
  int fireWallPictures[6] = {};  // FireWall 1, 2, 3, 4, 3, 2 (the Kaguya battles only)
  const char* leftCommandNames[kCommandRows] = {};
  int commandTabPictures[kCommandRows] = {};  // CommandTab1 to 4
};

// The partner's place and speed on the battle screen, kept beside the BattleScene.
struct PartnerBattleState {
  float partnerBattleX = 0, partnerBattleY = 0;
  float partnerBattleVx = 0, partnerBattleVy = 0;
  int16_t partnerHomeX = 0, partnerHomeY = 0;
  int16_t partnerGuardCount = 0;
  int16_t chargeBonus = 0;       // Yugi's stored punch bonus
};

extern BattleScene battleScene;
extern PartnerBattleState partnerBattle;

// A BattleScene as the program starts with it: the command names filled in
// (the heroine's row B "B射撃"), picture handles 0 and the frame counter 0.
BattleScene MakeBattleScene();

// The command name of a group (0 the heroine, partnerIndex + 1 a partner) and row.
const char* CommandName(int group, int row);

// Loads the battle's own pictures and sets the changing command names.
void LoadBattleGraphics();
// The end of every battle: EndBattleEffects, then frees every picture
// LoadBattleGraphics and the Kaguya set-up loaded.
void ReleaseBattleGraphics();
// Does nothing; the scripted battles' summon steps call it.
void EmptySceneStep(int32_t unused);

// The program-wide counters of the battle drawings, kept from battle to battle.
struct CloudPosition {
  float x = 0, y = 0;
};
struct BattleSceneStatics {
  CloudPosition sceneClouds;     // DrawBattleScene
  CloudPosition darkClouds;      // DrawBattleSceneDark
  CloudPosition shakenClouds;    // DrawShakenBattleScene
  CloudPosition zoomedClouds;    // DrawZoomedBackdrop
  int32_t blinkLevel = 255;      // the charged enemies' red pulse
  int32_t blinkStep = -4;
  int32_t resultsHeroineCounter = 0;
  int32_t resultsPartnerCounter = 0;
  int32_t mirroredPartnerCounter = 0;
  double talkBoxReveal = 0;      // DrawPartnerTalkBox
  double balloonReveal = 0;      // DrawBattleBalloon
};
extern BattleSceneStatics battleSceneStatics;

// Puts BattleState, the enemy slots, BattleScene, the partner's battle state,
// EnemyActions, the drawing counters, the enemy turn's record and the defeats'
// explosion places back to their program-start state.
void ResetBattleRecords();
