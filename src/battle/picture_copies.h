// Pictures made pixel by pixel from a picture file: a grey copy, a white
// silhouette, and the greyed badge icons made from them.
#pragma once

#include "core/item_data.h"

// The grey value of a colour: 0.298912 r + 0.586611 g + 0.114478 b, truncated.
int GreyValue(int r, int g, int b);
// A grey copy: the key colours (0, 123, 140) and (0, 91, 103), compared as packed
// screen colours, and fully transparent pixels become transparent; the rest grey and
// opaque. -1 when the file cannot be read.
int MakeGreyPicture(const char* path);
// A white silhouette: the key (0, 123, 140) and transparent pixels stay transparent,
// every other pixel becomes opaque white. -1 when the file cannot be read.
int MakeSilhouettePicture(const char* path);
// The picture stem of a badge id ("Gatsun" for 1); nullptr outside 1 to 31.
const char* BadgePictureStem(int badgeId);
// Sets the badge's greyed icon from ".\Graphic\Badge-<stem>.png"; a badge id
// outside 1 to 31 leaves it unchanged.
void LoadBadgePicture(Badge& badge);
