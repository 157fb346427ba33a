// The kit's text operations: font handles, the default font, drawing and measuring
// Shift-JIS texts. Glyphs reach the back buffer through the renderer's coverage
// blitter, so blend mode and brightness apply to text as to pictures.
#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/sjis.h"
#include "kit/text.h"

namespace kit {
namespace {

struct DefaultFontSettings {
  std::string face = "ＭＳ ゴシック";
  int size = 16;
  int type = kFontPlain;
};

// A default font made for some settings, kept for when they come back: a screen that
// draws in two sizes every frame (the puzzle's counters and its countdown) switches
// between two fonts rather than making one anew at each switch.
struct KeptDefaultFont {
  DefaultFontSettings settings;
  std::unique_ptr<Font> font;
};
constexpr size_t kKeptDefaultFonts = 4;

struct TextState {
  HandleTable<Font> fonts;
  DefaultFontSettings defaults;
  Font* defaultFont = nullptr;  // found or made on first use after a setting changes
  std::vector<KeptDefaultFont> kept;  // the most recently used last
  std::function<void(const DrawnText&)> watch;
  // The boxes named (KitBeginTextBox), the innermost last; deeper ones are counted only.
  TextBox boxes[8];
  int boxDepth = 0;
};

TextState& State() {
  static TextState state;
  return state;
}

Font* DefaultFont() {
  TextState& state = State();
  if (state.defaultFont != nullptr) return state.defaultFont;
  const DefaultFontSettings& d = state.defaults;
  auto same = [&d](const KeptDefaultFont& k) {
    return k.settings.size == d.size && k.settings.type == d.type && k.settings.face == d.face;
  };
  auto found = std::find_if(state.kept.begin(), state.kept.end(), same);
  if (found == state.kept.end()) {
    std::unique_ptr<Font> font = Font::Create(d.face.c_str(), d.size, -1, d.type);
    if (font == nullptr) return nullptr;
    if (state.kept.size() == kKeptDefaultFonts) state.kept.erase(state.kept.begin());
    state.kept.push_back({d, std::move(font)});
  } else {
    std::rotate(found, found + 1, state.kept.end());
  }
  state.defaultFont = state.kept.back().font.get();
  return state.defaultFont;
}

struct Rgb {
  uint8_t r, g, b;
};

// A 5-6-5 colour word widened to 8 bits a channel (full white stays 255).
Rgb ExpandColour(unsigned colour) {
  unsigned r = (colour >> 11) & 31, g = (colour >> 5) & 63, b = colour & 31;
  return {static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
          static_cast<uint8_t>((b << 3) | (b >> 2))};
}

// The formatted text in a buffer kept for the next one, so that a text drawn every
// frame allocates nothing once the buffer has grown to its length. Valid until the
// next call.
const char* FormatText(const char* format, va_list args) {
  static std::vector<char> buffer(512);
  if (format == nullptr) return "";
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
  va_end(copy);
  if (length < 0) return "";
  if (static_cast<size_t>(length) >= buffer.size()) {
    buffer.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
  }
  return buffer.data();
}

void BlitMask(const GlyphMask& mask, int penX, int baseline, Rgb colour) {
  if (mask.width == 0 || mask.height == 0) return;
  BlitCoverage(penX + mask.left, baseline - mask.top, mask.pixels.data(), mask.width,
               mask.height, mask.width, colour.r, colour.g, colour.b);
}

// The glyphs of a text, in a list kept for the next text (valid until then).
const std::vector<const Glyph*>& GlyphsOf(Font* font, const char* text) {
  static std::vector<const Glyph*> glyphs;
  glyphs.clear();
  const size_t length = std::strlen(text);
  for (size_t at = 0; at < length;) {
    char32_t codePoint;
    at += DecodeSjisChar(text + at, length - at, codePoint);
    glyphs.push_back(&font->GetGlyph(codePoint));
  }
  return glyphs;
}

// Hands the watch a text as placed at (x, y), in the box named around it.
void Report(Font* font, int x, int y, const char* text, const std::vector<const Glyph*>& glyphs, bool shown) {
  TextState& state = State();
  int inkRight = x, pen = x;
  for (const Glyph* glyph : glyphs) {
    for (const GlyphMask* mask : {&glyph->body, &glyph->edge})
      if (mask->width > 0) inkRight = std::max(inkRight, pen + mask->left + mask->width);
    pen += glyph->advance;
  }
  const int depth = std::min(state.boxDepth, static_cast<int>(std::size(state.boxes)));
  state.watch({x, y, pen, inkRight, font->Size(), text, depth > 0 ? state.boxes[depth - 1] : TextBox{}, shown});
}

int DrawWith(Font* font, int x, int y, const char* text, unsigned colour, unsigned edgeColour) {
  if (font == nullptr) return -1;
  if (text == nullptr) return 0;
  // The glyphs first, so that the edges of the whole line go under every body.
  const std::vector<const Glyph*>& glyphs = GlyphsOf(font, text);
  const int baseline = y + font->Ascent();
  if (font->Edged()) {
    Rgb edge = ExpandColour(edgeColour);
    int pen = x;
    for (const Glyph* glyph : glyphs) {
      BlitMask(glyph->edge, pen, baseline, edge);
      pen += glyph->advance;
    }
  }
  Rgb body = ExpandColour(colour);
  int pen = x;
  for (const Glyph* glyph : glyphs) {
    BlitMask(glyph->body, pen, baseline, body);
    pen += glyph->advance;
  }
  if (State().watch) Report(font, x, y, text, glyphs, true);
  return 0;
}

// The width of the first `byteLength` bytes, up to the terminating NUL; a
// two-byte character cut by the limit does not count.
int MeasureWith(Font* font, const char* text, int byteLength) {
  if (font == nullptr) return -1;
  if (text == nullptr || byteLength <= 0) return 0;
  const size_t length = strnlen(text, static_cast<size_t>(byteLength));
  int width = 0;
  for (size_t at = 0; at < length;) {
    if (IsSjisLeadByte(static_cast<uint8_t>(text[at])) && at + 1 == length &&
        length == static_cast<size_t>(byteLength)) {
      break;
    }
    char32_t codePoint;
    at += DecodeSjisChar(text + at, length - at, codePoint);
    width += font->GetGlyph(codePoint).advance;
  }
  return width;
}

// The trace's line of a text drawn in the font behind `handle` (kDefaultFontHandle: the
// default font), with its edge's colour where the font has an edge.
constexpr int kDefaultFontHandle = 0;

std::string FontTraceName(const char* face, int size, int type) {
  return SjisToUtf8(face ? face : "", face ? std::strlen(face) : 0) + " " + std::to_string(size) + " type " +
         std::to_string(type);
}

void TraceText(int x, int y, const char* text, unsigned colour, int handle, unsigned edgeColour) {
  Font* font = handle == kDefaultFontHandle ? DefaultFont() : State().fonts.Get(handle);
  if (font == nullptr || text == nullptr) return;
  const DefaultFontSettings& d = State().defaults;
  const std::string name = handle == kDefaultFontHandle ? "default " + FontTraceName(d.face.c_str(), d.size, d.type)
                                                        : TraceFontName(handle);
  const std::string edge = font->Edged() ? " edge " + TraceColour(edgeColour) : "";
  TraceCall(true, false, "text %d %d %s font %s%s \"%s\"", x, y, TraceColour(colour).c_str(), name.c_str(),
            edge.c_str(), SjisToUtf8(text, std::strlen(text)).c_str());
}

int MeasureWhole(Font* font, const char* text) {
  return MeasureWith(font, text, static_cast<int>(std::strlen(text)));
}

}  // namespace

void TextReset() {
  TextState& state = State();
  state.fonts.Clear();
  state.defaults = DefaultFontSettings();
  state.defaultFont = nullptr;
  state.kept.clear();
  state.watch = nullptr;
  state.boxDepth = 0;
  Font::ForgetKeptGlyphs();
}

void WatchDrawnTexts(std::function<void(const DrawnText&)> watch) { State().watch = std::move(watch); }

// For the tests: the font behind a handle, and the default font.
Font* FontForHandle(int font) { return State().fonts.Get(font); }
Font* CurrentDefaultFont() { return DefaultFont(); }

}  // namespace kit

using kit::DefaultFont;
using kit::State;

int CreateFontToHandle(const char* face, int size, int thickness, int type, int charSet,
                       int edgeSize, int italic, int handle, int unused) {
  const int font = State().fonts.Add(kit::Font::Create(face, size, thickness, type, edgeSize));
  if (kit::g_tracing) [[unlikely]]
    kit::TraceNameFont(font, kit::FontTraceName(face, size, type) + " thickness " + std::to_string(thickness) +
                                 " edge " + std::to_string(edgeSize));
  return font;
}

int KitDeleteFont(int font) { return State().fonts.Remove(font) ? 0 : -1; }

int KitResetFonts() {
  State().fonts.Clear();
  State().defaultFont = nullptr;
  State().kept.clear();
  return DefaultFont() != nullptr ? 0 : -1;
}

int KitDrawText(int x, int y, const char* text, unsigned colour, int font, unsigned edgeColour,
                int vertical) {
  if (kit::g_tracing) [[unlikely]] kit::TraceText(x, y, text, colour, font, edgeColour);
  return kit::DrawWith(State().fonts.Get(font), x, y, text, colour, edgeColour);
}

int KitDrawTextFormatted(int x, int y, unsigned colour, int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = kit::FormatText(format, args);
  va_end(args);
  if (kit::g_tracing) [[unlikely]] kit::TraceText(x, y, text, colour, font, 0);
  return kit::DrawWith(State().fonts.Get(font), x, y, text, colour, 0);
}

int KitDrawTextDefault(int x, int y, const char* text, unsigned colour, unsigned edgeColour) {
  if (kit::g_tracing) [[unlikely]] kit::TraceText(x, y, text, colour, kit::kDefaultFontHandle, edgeColour);
  return kit::DrawWith(DefaultFont(), x, y, text, colour, edgeColour);
}

int KitDrawTextFormattedDefault(int x, int y, unsigned colour, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = kit::FormatText(format, args);
  va_end(args);
  if (kit::g_tracing) [[unlikely]] kit::TraceText(x, y, text, colour, kit::kDefaultFontHandle, 0);
  return kit::DrawWith(DefaultFont(), x, y, text, colour, 0);
}

void KitBeginTextBox(int x1, int y1, int x2, int y2, const char* name) {
  kit::TextState& state = State();
  if (state.boxDepth < static_cast<int>(std::size(state.boxes))) state.boxes[state.boxDepth] = {x1, y1, x2, y2, name};
  ++state.boxDepth;
}

void KitNoteTextToCome(int x, int y, const char* text, int font) {
  kit::TextState& state = State();
  if (!state.watch || text == nullptr) return;  // nothing to do unless a host watches
  kit::Font* f = state.fonts.Get(font);
  if (f == nullptr) return;
  kit::Report(f, x, y, text, kit::GlyphsOf(f, text), false);
}

void KitEndTextBox() {
  if (State().boxDepth > 0) --State().boxDepth;
}

int KitMeasureText(const char* text, int byteLength, int font, int vertical) {
  return kit::MeasureWith(State().fonts.Get(font), text, byteLength);
}

int KitMeasureTextFormatted(int font, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = kit::FormatText(format, args);
  va_end(args);
  return kit::MeasureWhole(State().fonts.Get(font), text);
}

int KitMeasureTextFormattedDefault(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* text = kit::FormatText(format, args);
  va_end(args);
  return kit::MeasureWhole(DefaultFont(), text);
}

int KitSetDefaultFontSize(int size) {
  State().defaults.size = size > 0 ? size : 16;
  State().defaultFont = nullptr;
  return 0;
}

int KitSetDefaultFontFace(const char* face, int charSet) {
  State().defaults.face = face != nullptr ? face : kit::DefaultFontSettings().face;
  State().defaultFont = nullptr;
  return 0;
}

int KitSetDefaultFontType(int type) {
  State().defaults.type = type;
  State().defaultFont = nullptr;
  return 0;
}
