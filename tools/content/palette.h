// Colours a player tells apart: measured as the eye sees them (CIE L*a*b* differences,
// and text contrast as the web's accessibility guidelines measure it), and the fixed sets
// the stand-ins give such pictures.
#pragma once
#include <vector>

#include "canvas.h"

// The CIE 1976 colour difference (ΔE*ab) of two sRGB colours.
double ColourDifference(Rgb a, Rgb b);

// The contrast ratio of two colours, 1 to 21.
double ContrastRatio(Rgb a, Rgb b);

// Whether a colour is too near one of the key colours (a shape in it could turn
// transparent, or count as key when silhouettes are made).
bool NearKeyColour(Rgb c);

// The ink of a label on `ground`: near-black or white, whichever reads better.
Rgb InkFor(Rgb ground);

// The puzzle's five block colours, in the order of its picture table: red, green, blue,
// yellow and purple.
// The red is deep: the game-over's "GameOver" in pure red (255, 0, 0) reads over it at 3:1.
inline constexpr Rgb kPuzzleRed{110, 0, 12};
inline constexpr Rgb kPuzzleGreen{40, 160, 60};
inline constexpr Rgb kPuzzleBlue{40, 80, 225};
inline constexpr Rgb kPuzzleYellow{245, 215, 40};
inline constexpr Rgb kPuzzlePurple{145, 50, 190};

// The colours a picture's name gives it (the switches', the lever's, the black box's),
// each far from the others and from the blocks beside them.
inline constexpr Rgb kNamedBlue{30, 90, 235};
inline constexpr Rgb kNamedRed{215, 40, 40};
inline constexpr Rgb kNamedGreen{40, 165, 60};
inline constexpr Rgb kNamedPurple{160, 50, 180};
inline constexpr Rgb kNamedBlack{34, 34, 40};

// `count` colours that white text reads on (4.5:1 or better), each pair at least
// `leastDifference` apart, picked greedily from a fixed grid: the same every run.
std::vector<Rgb> DistinctDarkColours(int count, double leastDifference);
