#include "field/area_music.h"

// Placeholder: filled in when the area music lands.
void PlayAreaMusic() {}
