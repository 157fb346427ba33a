// The heroine's and the partners' picture lists.
#pragma once

#include <string>

#include "core/sprite_bank.h"

// ".\Graphic\<name>".
std::string GraphicPath(const std::string& name);
// Loads ".\Graphic\<name>" under the current key colour.
int LoadGraphic(const std::string& name);

// Empties and loads the heroine's 12 pose lists, 20 action rows (the hammer row by
// hammerGrade: 0 the plain frames, 1 the upgraded ones) and her victory list.
void LoadHeroinePictures(SpriteBank& bank, int hammerGrade);
// Empties every partner list and loads those of kinds 0 to 4 and their victory lists.
void LoadPartnerPictures(SpriteBank& bank);
