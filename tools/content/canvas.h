// An RGBA drawing surface for the stand-in pictures, and the file writers for it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA, row by row
  // The smallest font dot a label may have: one that small on screen is not drawn (the
  // picture is then told by its shape and colour).
  int leastLabelDot = 1;

  Canvas(int w, int h, Rgb fill, uint8_t alpha = 255);
  void Put(int x, int y, Rgb c, uint8_t alpha = 255);
  Rgb At(int x, int y) const;
  void FillRect(int x0, int y0, int x1, int y1, Rgb c, uint8_t alpha = 255);  // [x0,x1) x [y0,y1)
  void FrameRect(int x0, int y0, int x1, int y1, Rgb c, int thickness);
  void FillEllipse(int x0, int y0, int x1, int y1, Rgb c);
  // Rows blending from `top` at y0 to `bottom` at y1.
  void FillGradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom);
  // Text in the built-in 5x7 font, `scale` pixels a font dot, top-left at (x, y).
  void DrawText(int x, int y, const std::string& text, int scale, Rgb c);
  // A label centred in the box, shrunk or wrapped to fit, its lines broken only between
  // words (at blanks, hyphens and where a capital starts a word: "IkuHouse" reads
  // "IKU HOUSE"); nothing when it cannot fit. `mirrored` draws it as a mirror shows it: a
  // picture drawn flipped then reads it. `scaleLimit` caps the font dot.
  void DrawLabel(int x0, int y0, int x1, int y1, const std::string& text, Rgb c, bool mirrored = false,
                 int scaleLimit = 6);
  // Flips the pixels of the box left to right.
  void MirrorRect(int x0, int y0, int x1, int y1);
};

bool WritePng(const std::string& path, const Canvas& canvas, bool withAlpha);
bool WriteBmp(const std::string& path, const Canvas& canvas);
bool WriteJpeg(const std::string& path, const Canvas& canvas, int quality);
