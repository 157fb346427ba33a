// Painting the stand-in pictures of the manifest.
#pragma once
#include "canvas.h"
#include "manifest.h"

// The picture of one manifest entry (any look but the stage ones).
Canvas PaintPicture(const ContentFile& file);

// The label written on a picture: its file name without folder and extension.
std::string PictureLabel(const std::string& path);
