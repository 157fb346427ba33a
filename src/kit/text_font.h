// One created font: its FreeType faces, its style and its cache of rasterised glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/fonts.h"

namespace kit {

// Font types as the game numbers them.
enum FontType : int {
  kFontPlain = 0,        // hard-edged glyphs
  kFontAntialiased = 2,  // smooth glyphs
  kFontEdged = 3,        // smooth glyphs ringed in the edge colour
};

// A coverage mask (0..255) placed relative to the pen on the baseline.
struct CoverageMask {
  int left = 0;  // from the pen to the mask's left column
  int top = 0;   // from the baseline up to the mask's top row
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height, row after row
};

struct Glyph {
  int advance = 0;    // pixels to the next pen position
  CoverageMask body;
  CoverageMask edge;  // edged fonts only: the body grown by the edge width
};

class Font {
 public:
  // Null when no font file can be opened. `edgeSize` above 0 sets an edged font's
  // edge width in pixels; otherwise it follows the size (1, or 2 from 28 pixels).
  static std::unique_ptr<Font> Create(const char* sjisFace, int size, int thickness, int type,
                                      int edgeSize = -1);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The glyph of a code point, rasterised on first use and kept.
  const Glyph& GetGlyph(char32_t codePoint);
  // True when the font's own face or its fallback has the code point.
  bool HasGlyph(char32_t codePoint);

  int Size() const { return size_; }
  int Type() const { return type_; }
  bool Edged() const { return type_ == kFontEdged; }
  int EdgeWidth() const { return edgeWidth_; }
  // Pixels from the top of a line of text down to its baseline.
  int Ascent() const { return ascent_; }
  const FontFile& File() const { return file_; }
  size_t CachedGlyphs() const { return glyphs_->size(); }
  // Forgets the glyphs kept for fonts that went (see glyphs_), for a fresh start.
  static void ForgetKeptGlyphs();

 private:
  struct Face;
  Font() = default;
  Glyph Rasterise(char32_t codePoint);
  Face* FaceFor(char32_t codePoint, unsigned& glyphIndex);
  static std::shared_ptr<Face> FallbackFace(const FontFile& fallback, int emPixels);

  FontFile file_;
  std::unique_ptr<Face> face_;
  std::shared_ptr<Face> fallback_;  // for the glyphs the face lacks, when it is another font
  int size_ = 16;
  int type_ = kFontPlain;
  int emPixels_ = 16;
  int emboldenUnits_ = 0;  // 26.6 pixels the outlines grow by
  int edgeWidth_ = 0;
  int ascent_ = 0;
  // The glyphs, shared by every font made with the same file, size and style and kept
  // after they go: a screen that makes its font anew each time it opens (a technique's
  // button letters, the title) finds its glyphs rasterised already.
  using GlyphTable = std::unordered_map<char32_t, Glyph>;
  std::shared_ptr<GlyphTable> glyphs_;
};

// Grows a mask by `radius` pixels in every direction (a round brush): the edge of
// an edged glyph. The result is `radius` larger on every side.
CoverageMask GrowMask(const CoverageMask& mask, int radius);

}  // namespace kit
