// Painting any picture of the manifest: its kind's painter, looked up in one table.
#pragma once
#include <string>

#include "canvas.h"
#include "manifest.h"

// The picture of one manifest entry.
Canvas PaintPicture(const ContentFile& file);

// The label written on a picture: its file name without folder and extension.
std::string PictureLabel(const std::string& path);

// Whether every kind has exactly one painter (the generator refuses to run otherwise).
bool EveryKindHasOnePainter();
