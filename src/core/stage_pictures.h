// The pictures that belong to the current area: its stage objects, its pick-ups,
// its backdrops and its standing characters. The graphics loader and the area
// loader both use these tables.
#pragma once

#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/sprite_bank.h"

// The picture names (in ".\Graphic\") of a MapObject of `kind`, in frame order.
// `position` is the object's place in the mapObjects list (the town's doors go by
// it), `flagSet` its objectFlags entry; stage and area pick the doors.
std::vector<std::string> MapObjectPictureNames(int kind, int param, int position, bool flagSet,
                                               int stage, int area);
// Empties an object's picture list and loads its pictures for the current place.
void LoadMapObjectPictures(MapObject& object, int position);

// Gives every FieldItem its picture by kind.
void LoadFieldItemPictures();

// The backdrops of a place: sky and clouds (or none), far background, back picture
// and water overlay (or none).
struct BackdropNames {
  bool skyAndClouds = false;
  std::string farBackground;
  std::string backPicture;
  std::string waterOverlay;
};
BackdropNames StageBackdropNames(int stage, int area);
// The backdrop files of a place, each with the key colour it is loaded under.
struct BackdropFile {
  std::string name;
  uint8_t key[3];
};
std::vector<BackdropFile> StageBackdropFiles(int stage, int area);
// Deletes the five backdrop pictures and the water overlay and loads those of the
// current place ("Back01.png" under its own key colour).
void LoadStageBackdrops(SpriteBank& bank);

// The six frames of the standing character of a place (the town and stage 3 area
// 15); empty elsewhere.
std::vector<std::string> NpcPictureNames(int stage, int area);
// Deletes the pictures of the listed character sets; where the place has a standing
// character, its six-frame set becomes the only one.
void LoadNpcPictureSets(SpriteBank& bank);
