// Placeholders: each scene is filled in (and moved to its own file) when it lands.
#include "scenes/story_scenes.h"


void RunShanghaiJoinsScene() {}
void RunUdongeJoinsScene() {}
void RunSpiritAmbush() {}


void RunBlackBoxScene() {}
void OpenHammerChest() {}
void OpenBootsChest() {}
