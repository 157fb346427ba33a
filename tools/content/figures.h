// Characters and creatures: one figure a character, in the pose its picture's name gives.
#pragma once
#include <string>
#include <vector>

#include "figure_marks.h"
#include "shapes.h"

// What a picture of a character shows, read from the pose in its name: "Mirte-Damage",
// "kedama-A1", "Iku-Victory2", "Mirte-BShot-1". A name without a pose ("kedama2",
// "Stand-Mirte") or with one of its own ("Walk3", "Angry") is standing. A B shot or a
// throw is a shot, a C shot a volley.


Pose PoseOf(const std::string& label);

// The frame of an animation a picture is: the number its name ends in ("Mirte-Walk3" is
// 3, "Kien0" 0), 1 without one. Each frame bobs to its own place.
int FrameOf(const std::string& label);

// The figure: a rounded body in `body` with an eye toward +x, placed and marked by its
// pose, and its name: `name`, or else the one its picture's label gives.
void PaintFigure(Canvas& c, Rgb body, const std::string& label, const std::string& name = "", bool turned = false);

// The thrown hammer, turning as it flies: the hammer alone on the key colour.
void PaintThrownHammer(Canvas& c);

// The painters of the characters' kinds.
const std::vector<KindPainter>& CharacterPainters();
