// Placeholders: each scene is filled in (and moved to its own file) when it lands.
#include "scenes/story_scenes.h"


void RunShanghaiJoinsScene() {}
void RunMagicForestScene() {}
void RunUdongeJoinsScene() {}
void RunEienteiScene1() {}
void RunMokouJoinsScene() {}
void RunErinScene() {}
void RunEienteiScene2() {}
void RunSpiritAmbush() {}


void RunBlackBoxScene() {}
void OpenHammerChest() {}
void OpenBootsChest() {}
