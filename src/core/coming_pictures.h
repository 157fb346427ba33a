// Pictures made ready before their first draw. A picture not drawn for a while gives
// its pixels back (the kit's idle drop) and is decoded again at the next draw that
// needs it: in the middle of play that is a hitch. These calls start the decoding on
// worker threads while something else plays (a battle's entry animation, the victory
// results, a loading screen), so that the first frame that draws finds the pixels.
//
//   PrepareBattlePictures({kind});  // as the entry animation starts
//   ... the battle ...
//   PrepareFieldPictures();       // as its results start; the field is drawn next
//   ReleaseBattlePictures();      // when it has ended
#pragma once

#include <initializer_list>

// The holds that keep pictures from the idle drop until they are let go.
enum class PictureHold : int {
  kBattle = 1,    // what a battle's first frames draw, for the battle's length
  kOutdoors = 2,  // the area's layers while the party is inside a building
};

// The pictures a battle's first frames draw: the entry animation's mask, the backdrop,
// the heroine and her partner standing, and the enemy kinds given standing (those the
// caller knows of: the field enemy met; the rest are left to their first draw). Held
// from the idle drop until ReleaseBattlePictures.
void PrepareBattlePictures(std::initializer_list<int> enemyKinds);
// Lets the idle drop have the battle's pictures again.
void ReleaseBattlePictures();

// The area's layers, held while the party is inside a building, so that stepping out
// draws them at once; and let go again.
void HoldOutdoorPictures();
void ReleaseOutdoorPictures();

// The pictures of the building the party is in (none outdoors), where they were
// dropped.
void PrepareRoomPictures();

// The field's layers (the backdrop, the map with its rocks and pick-ups, the water
// while it is up) or the room the party is in, where they were dropped: the largest
// pictures the field draws, which a battle or a load left undecoded.
void PrepareFieldPictures();
