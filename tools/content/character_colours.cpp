#include "character_colours.h"

#include <map>

namespace {

// Each figure, body, rim, eye and name together, is at least 30 (ΔE*ab) in mean colour
// from that of every character it meets: the heroine's violet, Iku's red, Udonge's
// green, Mokou's pink, Shanghai's sky blue and Yugi's gold against every enemy and every
// person of the town; Alice's light blue against them and her Goliath's olive; the
// enemies of one battle or scene against each other. Each is clear of the key colours,
// bright enough for its rim and eye, far from the grey behind the pictures, and reads
// its name at 4.5:1 in white or the dark ink. A character whose name names a colour
// wears it: the red, green and blue Suikas a dark crimson (Iku's red is bright), a deep
// green (Udonge's is light) and a clear blue (between the heroine's violet and Shanghai's
// sky blue), the monochrome Suika a light grey, and the black curtain Kuromaku and the
// black box a charcoal that still shows the eye.
const std::map<std::string, Rgb>& Table() {
  static const std::map<std::string, Rgb> table = {
      // The heroine and her partners.
      {"mirte", {92, 50, 220}}, {"iku", {240, 50, 50}}, {"udon", {70, 220, 64}},
      {"moko", {240, 50, 143}}, {"shanhai", {70, 180, 220}}, {"yugi", {240, 200, 60}},
      // The enemies and bosses, in the order of their kinds, and Alice's big dolls.
      {"kedama", {110, 250, 20}}, {"pixi", {220, 100, 110}}, {"wisp", {170, 220, 40}},
      {"onmyoudama", {100, 220, 210}}, {"kedamaking", {210, 230, 0}}, {"maru", {240, 140, 50}},
      {"kuromaku", {50, 50, 50}}, {"bakegasa", {160, 40, 60}}, {"book", {190, 10, 210}},
      {"shanhaie", {180, 10, 240}}, {"blackbox", {50, 50, 50}}, {"goriate", {150, 190, 10}},
      {"alice", {130, 150, 255}}, {"hotal", {240, 130, 100}}, {"suzume", {240, 110, 20}},
      {"usagi", {110, 10, 240}}, {"hina", {90, 140, 220}}, {"hkedama", {80, 180, 150}},
      {"husagi", {180, 110, 10}}, {"kaguya", {70, 220, 183}}, {"yamikedama", {70, 117, 220}},
      {"spector", {160, 240, 10}}, {"tsuchigumo", {250, 90, 220}}, {"onmyoudaman", {230, 140, 30}},
      {"ichimokuren", {240, 20, 250}}, {"suika", {180, 80, 100}},
      // あかすいか, みどりすいか, あおすいか and モノクロすいか.
      {"suikar", {120, 0, 10}}, {"suikag", {0, 130, 50}}, {"suikab", {0, 110, 230}}, {"suikam", {215, 215, 215}},
      {"bsuika", {150, 0, 160}}, {"bigshanhai", {130, 40, 160}},
      // Yugi fought in the underground is the Yugi who joins.
      {"yugie", {240, 200, 60}},
      // The people of the town.
      {"rumia", {150, 230, 190}}, {"erin", {180, 120, 60}}, {"paru", {180, 220, 90}},
      {"nitori", {250, 170, 120}},
  };
  return table;
}

}  // namespace

Rgb CharacterColour(const std::string& character, Rgb otherwise) {
  const auto found = Table().find(character);
  return found == Table().end() ? otherwise : found->second;
}
