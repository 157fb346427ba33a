// Reading the words the stand-in generator writes on its pictures: letters of its 5x7
// label font, each dot a square of whole pixels, in one ink.
#pragma once
#include <string>
#include <vector>

#include "content/game_folder.h"

namespace content_test {

// The texts written on a picture, each a run of letters of one ink and size on one line
// (a space where a letter's width is left blank), top to bottom, then left to right. A
// run next to ink of its colour that does not read (mirror writing, letters cut by a
// shape drawn over them) is left out.
std::vector<std::string> ReadLabels(const Rgb8Picture& picture);

// A text's letters and digits in capitals, everything else left out ("Rogo-Stage1" is
// "ROGOSTAGE1").
std::string Letters(const std::string& text);

}  // namespace content_test
