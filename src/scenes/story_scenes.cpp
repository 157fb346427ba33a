// Placeholders: each scene is filled in (and moved to its own file) when it lands.
#include "scenes/story_scenes.h"


void RunUdongeJoinsScene() {}


