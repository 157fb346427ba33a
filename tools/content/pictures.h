// Painting the stand-in pictures of the manifest.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "manifest.h"

// The picture of one manifest entry (any look but the stage ones).
Canvas PaintPicture(const ContentFile& file);

// The label written on a picture: its file name without folder and extension.
std::string PictureLabel(const std::string& path);

// Shared by the looks.
// A numbered series' name without its number ("SaveBlock10" is "SaveBlock").
std::string SeriesStem(const std::string& label);
// The darker shade of a colour, for rims.
Rgb Darker(Rgb c);
// Fills a polygon given in fractions of the picture's size, with a rim of `rim` pixels
// in `edge`.
void FillShape(Canvas& c, const std::vector<std::pair<double, double>>& fractions, Rgb fill, Rgb edge, int rim);
// A star of `points` points about (cx, cy): radii rx, ry at the tips, `inner` of that
// between them; `rim` pixels of `edge` round it.
void StarShape(Canvas& c, double cx, double cy, double rx, double ry, int points, double inner, Rgb fill, Rgb edge,
               int rim);
