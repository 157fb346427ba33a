// Kaguya as the Eientei scenes draw her in her room: no field character, a figure the
// scene places itself, standing in her six-frame animation or shown in one of the
// scene's pictures.
#pragma once

#include "scenes/scene_framework.h"

constexpr double kKaguyaX = 480;

struct KaguyaFigure {
  double x = kKaguyaX;
  double y = 0;
  int picture = -1;  // the scene's picture, or -1: her standing frames
  int counter = 0;   // the animation counter, one a drawn frame

  // Her picture at a quarter size, centred on her place; the animation moves on.
  void Draw();
  // The exclamation mark over her head.
  void MarkNoticed() const;
  Tail At() const { return AtMapPoint(x, y); }
};
