// What every painter of the stand-in pictures shares: the painter's call, the colour a
// picture gets from its name, and the flat shapes. Painter files include this and the
// lower files (canvas, palette, manifest) only; the dispatch (paint.h) includes the painters.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "manifest.h"

// One picture to paint: its manifest entry, the text written on it and its colour (given
// by design, or from its name).
struct PictureToPaint {
  const ContentFile& file;
  std::string label;
  Rgb colour;
};

// Paints one picture onto its canvas (the canvas starts as the key colour, or the picture's
// ground when it has no key).
using Painter = void (*)(Canvas& c, const PictureToPaint& picture);

// A kind and its painter; each painter file lists its kinds' painters.
struct KindPainter {
  Look look;
  Painter paint;
};

// A numbered series' name without its number ("SaveBlock10" is "SaveBlock").
std::string SeriesStem(const std::string& label);
// A picture's place in its numbered series, from 0: "Bakuhatsu3" is 2, "Effect-BS2" 1;
// a name without a number is the first (0).
int SeriesIndex(const std::string& label);
// The length of the series a picture belongs to: the manifest's frames, or for a pair
// whose first has no number ("Effect-BS", "Effect-BS2") as far as its number reaches.
int SeriesLength(const PictureToPaint& picture);

// Whose picture a label is: "Mirte-Walk3", "mirte-kaname" and "Stand-Mirte" are the
// heroine's ("mirte"), "kedama2" and "kedama-A1" the kedama's. Every frame of a character
// gets its colour from this, so that nothing flickers as the frames change.
std::string CharacterOf(const std::string& label);

// A lively colour from a name, clear of the key colours.
Rgb ShapeColour(const std::string& name);

// The darker shade of a colour, for rims.
Rgb Darker(Rgb c);
// The lighter shade of a colour, for lit edges.
Rgb Lighter(Rgb c);
// A framed block of `colour` filling the picture, its top and left edges lit.
void BlockBody(Canvas& c, Rgb colour);

// Fills a polygon given in fractions of the picture's size, with a rim of `rim` pixels
// in `edge`.
void FillShape(Canvas& c, const std::vector<std::pair<double, double>>& fractions, Rgb fill, Rgb edge, int rim);

// A star of `points` points about (cx, cy): radii rx, ry at the tips, `inner` of that
// between them; `rim` pixels of `edge` round it.
void StarShape(Canvas& c, double cx, double cy, double rx, double ry, int points, double inner, Rgb fill, Rgb edge,
               int rim);

// A stroke of `thickness` from (x0, y0) to (x1, y1).
void Stroke(Canvas& c, double x0, double y0, double x1, double y1, double thickness, Rgb colour);
