// Placeholders: each scene is filled in (and moved to its own file) when it lands.
#include "scenes/story_scenes.h"

void RunPrologue() {}
void RunIkuJoinsScene() {}
void RunWhereNextTalk() {}

void RunKedamaKingScene() {}
void RunShanghaiJoinsScene() {}
void RunMagicForestScene() {}
void RunUdongeJoinsScene() {}
void RunEienteiScene1() {}
void RunMokouJoinsScene() {}
void RunErinScene() {}
void RunEienteiScene2() {}
void RunUndergroundFinale() {}
void RunSpiritAmbush() {}
void RunTurnBackTalk() {}

void RunRunawayPeachScene() {}
void RunDarkAreaTutorial() {}
void RunWaterTutorial() {}
void RunYugiJoinsScene() {}

void TalkToTownNpc() {}
void RunBlackBoxScene() {}
void OpenHammerChest() {}
void OpenBootsChest() {}
