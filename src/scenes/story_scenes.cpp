// Placeholders: each scene is filled in (and moved to its own file) when it lands.
#include "scenes/story_scenes.h"


void RunShanghaiJoinsScene() {}
void RunEienteiScene1() {}
void RunMokouJoinsScene() {}
void RunErinScene() {}
void RunEienteiScene2() {}
void RunUndergroundFinale() {}
void RunSpiritAmbush() {}

void RunDarkAreaTutorial() {}
void RunWaterTutorial() {}
void RunYugiJoinsScene() {}

void RunBlackBoxScene() {}
void OpenHammerChest() {}
void OpenBootsChest() {}
