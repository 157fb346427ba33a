// Which installed font file stands for a face name the game asks for.
//
// The game asks for Windows face names in Shift-JIS ("ＭＳ Ｐゴシック",
// "HGP創英角ﾎﾟｯﾌﾟ体"...). Fontconfig knows none of them, so a table maps each to
// the closest Japanese font of the Debian font packages; any other name is asked of
// fontconfig as a family, and a face nothing matches gets the Japanese fallback.
#pragma once

#include <string>

namespace kit {

struct FontFile {
  std::string path;
  int index = 0;          // face index inside a collection
  std::string family;     // as fontconfig names it
  double emScale = 1.0;   // the em height as a share of the font's pixel size
  double extraWeight = 0; // strokes grown by this share of the em: a light stand-in
                          // for a heavier face
};

// The font for a Shift-JIS face name. False only when fontconfig finds no font at all.
bool FindFontFile(const char* sjisFace, FontFile& file);
// A font with Japanese glyphs (or, on a machine without any, the default font):
// missing glyphs are drawn from it. Fontconfig is asked once, at the first call; null
// when it finds no font at all.
const FontFile* FallbackFontFile();

}  // namespace kit
