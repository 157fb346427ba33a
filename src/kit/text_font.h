// One created font: its FreeType faces, its style and its cache of rasterised glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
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

// A coverage mask as a glyph keeps it: its pixels lie in the memory of the table of
// glyphs it belongs to.
struct GlyphMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::span<const uint8_t> pixels;  // width * height, row after row
};

struct Glyph {
  int advance = 0;  // pixels to the next pen position
  GlyphMask body;
  GlyphMask edge;  // edged fonts only: the body grown by the edge width
};

// The glyphs of one font file, size and style, each kept where it was put (a glyph
// found stays valid while others are added). The glyphs and their masks' pixels lie in
// blocks, a few ready from the table's making, so that rasterising a glyph takes no
// memory of its own; they are found through a list sorted by code point.
class GlyphTable {
 public:
  GlyphTable();
  const Glyph* Find(char32_t codePoint) const;
  // Keeps a glyph, its masks' pixels copied in.
  const Glyph& Add(char32_t codePoint, int advance, const CoverageMask& body, const CoverageMask& edge);
  size_t size() const { return index_.size(); }

 private:
  GlyphMask Keep(const CoverageMask& mask);
  std::vector<std::pair<char32_t, const Glyph*>> index_;  // by code point
  std::vector<std::unique_ptr<Glyph[]>> glyphBlocks_;
  size_t glyphsInLast_ = 0;
  std::vector<std::unique_ptr<uint8_t[]>> pixelBlocks_;
  size_t pixelsLeft_ = 0;  // bytes free at the end of the last pixel block
  uint8_t* nextPixel_ = nullptr;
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
  const Glyph& Rasterise(char32_t codePoint);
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
  std::shared_ptr<GlyphTable> glyphs_;
};

// Grows a mask by `radius` pixels in every direction (a round brush): the edge of
// an edged glyph. The result is `radius` larger on every side.
CoverageMask GrowMask(const CoverageMask& mask, int radius);
// The same into `grown`, in its memory where that is large enough.
void GrowMask(const CoverageMask& mask, int radius, CoverageMask& grown);

}  // namespace kit
