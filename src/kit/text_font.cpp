// Fonts on FreeType: faces opened from the files fontconfig names, glyphs
// rasterised once (thickened, hard or smooth, with or without an edge) and cached.
#include "kit/text_font.h"

#include "kit/font_memory.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_MODULE_H

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace kit {
namespace {

constexpr int kDefaultSize = 16;
constexpr int kMaxSize = 256;
// Share of the em box above the baseline in the Japanese fonts used here.
constexpr double kEmAscent = 0.88;

// The library with every module and the default properties, as FT_Init_FreeType makes
// it, working in the kit's font memory.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_New_Library(FontMemory(), &created) != 0) return static_cast<FT_Library>(nullptr);
    FT_Add_Default_Modules(created);
    FT_Set_Default_Properties(created);
    return created;
  }();
  return library;
}

// Pixels the outlines grow by for a thickness: up to 5 (and the default, -1) keep
// the face's own weight, as a bold face asked for thinly stays bold; each step
// above adds a share of the size, so the 44-pixel results font (8) gains a pixel.
double EmboldenPixels(int thickness, int size) {
  int steps = std::clamp(thickness, 0, 9) - 5;
  return steps > 0 ? steps * size / 128.0 : 0.0;
}

// The bitmap FreeType rendered as a coverage mask, in `mask`'s memory where it is large
// enough.
void MaskFromBitmap(const FT_Bitmap& bitmap, int left, int top, CoverageMask& mask) {
  mask.left = left;
  mask.top = top;
  mask.width = static_cast<int>(bitmap.width);
  mask.height = static_cast<int>(bitmap.rows);
  mask.pixels.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  for (int y = 0; y < mask.height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* out = mask.pixels.data() + static_cast<size_t>(y) * mask.width;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      for (int x = 0; x < mask.width; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      int levels = std::max(1, bitmap.num_grays - 1);
      for (int x = 0; x < mask.width; ++x) out[x] = static_cast<uint8_t>(row[x] * 255 / levels);
    }
  }
}

// Blocks of glyphs and of their masks' pixels, and the list's first room: a screen of
// text's glyphs fit the first blocks.
constexpr size_t kGlyphBlock = 64;
constexpr size_t kPixelBlock = size_t{16} << 10;
constexpr size_t kIndexRoom = 256;

}  // namespace

namespace {

// A font file mapped into memory once, however many faces (sizes) read it, so that
// the pages they read are held once. A mapping stays for the life of the process (a
// few font files): the fonts made again at every load of all the pictures find their
// pages in place rather than faulting them in anew.
struct MappedFile {
  void* data = nullptr;
  size_t size = 0;
  ~MappedFile() {
    if (data != nullptr) munmap(data, size);
  }
};

std::shared_ptr<MappedFile> MapFontFile(const std::string& path) {
  static std::map<std::string, std::shared_ptr<MappedFile>> mapped;
  if (auto held = mapped[path]) return held;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info;
  auto file = std::make_shared<MappedFile>();
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    void* data = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) file->data = data, file->size = static_cast<size_t>(info.st_size);
  }
  close(fd);
  if (file->data == nullptr) return nullptr;
  mapped[path] = file;
  return file;
}

}  // namespace

namespace {

// The glyph tables by what a glyph's pixels depend on: the file and face, the em size,
// the type, the emboldening and the edge.
using GlyphKey = std::tuple<std::string, int, int, int, int, int>;
std::map<GlyphKey, std::shared_ptr<GlyphTable>>& KeptGlyphs() {
  static std::map<GlyphKey, std::shared_ptr<GlyphTable>> kept;
  return kept;
}

}  // namespace

GlyphTable::GlyphTable() {
  index_.reserve(kIndexRoom);
  glyphBlocks_.push_back(std::make_unique<Glyph[]>(kGlyphBlock));
  pixelBlocks_.push_back(std::make_unique<uint8_t[]>(kPixelBlock));
  nextPixel_ = pixelBlocks_.back().get();
  pixelsLeft_ = kPixelBlock;
}

const Glyph* GlyphTable::Find(char32_t codePoint) const {
  auto at = std::lower_bound(index_.begin(), index_.end(), codePoint,
                             [](const auto& entry, char32_t c) { return entry.first < c; });
  return at != index_.end() && at->first == codePoint ? at->second : nullptr;
}

GlyphMask GlyphTable::Keep(const CoverageMask& mask) {
  GlyphMask kept{mask.left, mask.top, mask.width, mask.height, {}};
  const size_t bytes = mask.pixels.size();
  if (bytes == 0) return kept;
  if (bytes > pixelsLeft_) {  // a new block, or a block of its own for a mask larger than one
    pixelBlocks_.push_back(std::make_unique<uint8_t[]>(std::max(bytes, kPixelBlock)));
    nextPixel_ = pixelBlocks_.back().get();
    pixelsLeft_ = std::max(bytes, kPixelBlock);
  }
  std::copy(mask.pixels.begin(), mask.pixels.end(), nextPixel_);
  kept.pixels = {nextPixel_, bytes};
  nextPixel_ += bytes;
  pixelsLeft_ -= bytes;
  return kept;
}

const Glyph& GlyphTable::Add(char32_t codePoint, int advance, const CoverageMask& body,
                             const CoverageMask& edge) {
  if (glyphsInLast_ == kGlyphBlock) {
    glyphBlocks_.push_back(std::make_unique<Glyph[]>(kGlyphBlock));
    glyphsInLast_ = 0;
  }
  Glyph& glyph = glyphBlocks_.back()[glyphsInLast_++];
  glyph = {advance, Keep(body), Keep(edge)};
  auto at = std::lower_bound(index_.begin(), index_.end(), codePoint,
                             [](const auto& entry, char32_t c) { return entry.first < c; });
  index_.insert(at, {codePoint, &glyph});
  return glyph;
}

struct Font::Face {
  std::shared_ptr<MappedFile> bytes;  // outlives the face, which reads it
  FT_Face face = nullptr;
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
  }
  static std::unique_ptr<Face> Open(const FontFile& file, int emPixels) {
    if (Library() == nullptr || file.path.empty()) return nullptr;
    auto opened = std::make_unique<Face>();
    opened->bytes = MapFontFile(file.path);
    if (opened->bytes == nullptr ||
        FT_New_Memory_Face(Library(), static_cast<const FT_Byte*>(opened->bytes->data),
                           static_cast<FT_Long>(opened->bytes->size), file.index,
                           &opened->face) != 0) {
      opened->face = nullptr;
      return nullptr;
    }
    FT_Select_Charmap(opened->face, FT_ENCODING_UNICODE);
    if (FT_Set_Pixel_Sizes(opened->face, 0, static_cast<FT_UInt>(emPixels)) != 0) return nullptr;
    return opened;
  }
};

std::unique_ptr<Font> Font::Create(const char* sjisFace, int size, int thickness, int type,
                                   int edgeSize) {
  std::unique_ptr<Font> font(new Font());
  font->size_ = size <= 0 ? kDefaultSize : std::min(size, kMaxSize);
  font->type_ = type;
  FontFile file;
  bool found = FindFontFile(sjisFace, file);
  font->emPixels_ = std::max(1, static_cast<int>(std::lround(font->size_ * file.emScale)));
  if (found) font->face_ = Face::Open(file, font->emPixels_);
  const FontFile* fallback = FallbackFontFile();
  if (font->face_ == nullptr && fallback != nullptr) {
    file = *fallback;
    font->emPixels_ = font->size_;
    font->face_ = Face::Open(file, font->emPixels_);
  }
  if (font->face_ == nullptr) return nullptr;
  font->file_ = file;
  // The face for the glyphs this one lacks, opened now rather than at the first such
  // glyph a frame draws.
  if (fallback != nullptr && (fallback->path != file.path || fallback->index != file.index))
    font->fallback_ = FallbackFace(*fallback, font->emPixels_);
  const double emboldenPixels =
      EmboldenPixels(thickness, font->size_) + file.extraWeight * font->emPixels_;
  font->emboldenUnits_ = static_cast<int>(std::lround(emboldenPixels * 64));
  if (type == kFontEdged) {
    font->edgeWidth_ = edgeSize > 0 ? std::min(edgeSize, 4) : (font->size_ >= 28 ? 2 : 1);
  }
  font->ascent_ = static_cast<int>(std::lround(font->emPixels_ * kEmAscent)) +
                  (font->size_ - font->emPixels_) / 2;
  std::shared_ptr<GlyphTable>& glyphs =
      KeptGlyphs()[{file.path, file.index, font->emPixels_, type, font->emboldenUnits_, font->edgeWidth_}];
  if (!glyphs) glyphs = std::make_shared<GlyphTable>();
  font->glyphs_ = glyphs;
  return font;
}

// The fallback font's face at an em size, opened once and shared by every font of that
// size (a font lacks few glyphs; the faces stay for the life of the process, as the
// font files' mappings do).
std::shared_ptr<Font::Face> Font::FallbackFace(const FontFile& fallback, int emPixels) {
  static std::map<int, std::shared_ptr<Face>> faces;
  std::shared_ptr<Face>& face = faces[emPixels];
  if (face == nullptr) face = Face::Open(fallback, emPixels);
  return face;
}

void Font::ForgetKeptGlyphs() { KeptGlyphs().clear(); }

Font::~Font() = default;

Font::Face* Font::FaceFor(char32_t codePoint, unsigned& glyphIndex) {
  glyphIndex = FT_Get_Char_Index(face_->face, codePoint);
  if (glyphIndex != 0) return face_.get();
  if (fallback_ != nullptr) {
    glyphIndex = FT_Get_Char_Index(fallback_->face, codePoint);
    if (glyphIndex != 0) return fallback_.get();
  }
  glyphIndex = 0;  // the face's own "missing" box
  return face_.get();
}

bool Font::HasGlyph(char32_t codePoint) {
  unsigned glyphIndex = 0;
  FaceFor(codePoint, glyphIndex);
  return glyphIndex != 0;
}

const Glyph& Font::Rasterise(char32_t codePoint) {
  // The masks every font's glyphs are rasterised into before their table keeps them,
  // their memory kept for the next glyph (fonts are made anew as screens open).
  static CoverageMask body, edge;
  for (CoverageMask* mask : {&body, &edge}) {  // emptied, their memory kept
    mask->left = mask->top = mask->width = mask->height = 0;
    mask->pixels.clear();
  }
  auto keep = [&](int advance) -> const Glyph& { return glyphs_->Add(codePoint, advance, body, edge); };
  if (codePoint < 0x20 || codePoint == 0x7F) return keep(0);  // control codes take no room
  unsigned glyphIndex = 0;
  FT_Face face = FaceFor(codePoint, glyphIndex)->face;
  bool smooth = type_ == kFontAntialiased || type_ == kFontEdged;
  FT_Int32 flags = FT_LOAD_NO_BITMAP | (smooth ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
  if (FT_Load_Glyph(face, glyphIndex, flags) != 0) return keep(0);
  FT_GlyphSlot slot = face->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE && emboldenUnits_ > 0) {
    FT_Outline_Embolden(&slot->outline, emboldenUnits_);
  }
  if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
    return keep(0);
  }
  const int advance = static_cast<int>((slot->advance.x + emboldenUnits_ + 32) >> 6);
  MaskFromBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top, body);
  if (edgeWidth_ > 0) {
    GrowMask(body, edgeWidth_, edge);
    // The body is drawn over the edge: where it covers fully the edge need not be drawn.
    for (int y = 0; y < body.height; ++y) {
      const uint8_t* in = body.pixels.data() + static_cast<size_t>(y) * body.width;
      uint8_t* out = edge.pixels.data() + static_cast<size_t>(y + edgeWidth_) * edge.width + edgeWidth_;
      for (int x = 0; x < body.width; ++x) {
        if (in[x] == 255) out[x] = 0;
      }
    }
  }
  return keep(advance);
}

const Glyph& Font::GetGlyph(char32_t codePoint) {
  if (const Glyph* found = glyphs_->Find(codePoint)) return *found;
  return Rasterise(codePoint);
}

CoverageMask GrowMask(const CoverageMask& mask, int radius) {
  CoverageMask grown;
  GrowMask(mask, radius, grown);
  return grown;
}

void GrowMask(const CoverageMask& mask, int radius, CoverageMask& grown) {
  grown.left = mask.left - radius;
  grown.top = mask.top + radius;
  grown.width = mask.width + 2 * radius;
  grown.height = mask.height + 2 * radius;
  grown.pixels.assign(static_cast<size_t>(grown.width) * grown.height, 0);
  if (mask.width == 0 || mask.height == 0) return;
  // A round brush: offsets within radius + a half pixel of the centre.
  const double reach = (radius + 0.5) * (radius + 0.5);
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      if (dx * dx + dy * dy > reach) continue;
      for (int y = 0; y < mask.height; ++y) {
        const uint8_t* in = mask.pixels.data() + static_cast<size_t>(y) * mask.width;
        uint8_t* out = grown.pixels.data() +
                       static_cast<size_t>(y + radius + dy) * grown.width + radius + dx;
        for (int x = 0; x < mask.width; ++x) out[x] = std::max(out[x], in[x]);
      }
    }
  }
}

}  // namespace kit
