// Placeholders: each scene is filled in (and moved to its own file) when it lands.
#include "scenes/story_scenes.h"


void RunMagicForestScene() {}
void RunUdongeJoinsScene() {}
void RunEienteiScene1() {}
void RunMokouJoinsScene() {}
void RunErinScene() {}
void RunEienteiScene2() {}
void RunUndergroundFinale() {}

void RunDarkAreaTutorial() {}
void RunWaterTutorial() {}
void RunYugiJoinsScene() {}

