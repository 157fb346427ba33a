#include "core/sprite_bank.h"

// Placeholders: filled in when the sprite bank lands.
void LoadAllGraphics() {}
void ResetGraphics() {}
void ClearMapRocks() {}
