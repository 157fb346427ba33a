// Drawing on the RGBA canvas and writing it as PNG, BMP or JPEG.
#include "canvas.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

#include "tiny_font.h"

// Each of the w*h pixels gets the fill colour and alpha; an alpha of 0 makes the see-through sheet
// DrawLabel draws on.
Canvas::Canvas(int w, int h, Rgb fill, uint8_t alpha) : width(w), height(h) {
  pixels.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = fill.r;
    pixels[i + 1] = fill.g;
    pixels[i + 2] = fill.b;
    pixels[i + 3] = alpha;
  }
}

// Points off the canvas are dropped silently, which lets FillEllipse and the mirrored label run
// past the edges.
void Canvas::Put(int x, int y, Rgb c, uint8_t alpha) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = alpha;
}

// No bounds check is made here; callers keep x and y within the canvas, as the writers' loops do.
Rgb Canvas::At(int x, int y) const {
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2]};
}

// The box is clamped to the canvas first; x0 = -5, x1 = 3 fills columns 0 to 2, and a box left
// empty or inverted draws nothing.
void Canvas::FillRect(int x0, int y0, int x1, int y1, Rgb c, uint8_t alpha) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y) {
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x0) * 4];
    for (int x = x0; x < x1; ++x, p += 4) {
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = alpha;
    }
  }
}

// Four strips `t` thick lie inside the box and overlap at the corners; they are always drawn
// opaque.
void Canvas::FrameRect(int x0, int y0, int x1, int y1, Rgb c, int t) {
  FillRect(x0, y0, x1, y0 + t, c);
  FillRect(x0, y1 - t, x1, y1, c);
  FillRect(x0, y0, x0 + t, y1, c);
  FillRect(x1 - t, y0, x1, y1, c);
}

void Canvas::FillGradient(int x0, int y0, int x1, int y1, Rgb top, Rgb bottom) {
  // (b - a) is computed as int, so a falling channel works; 0 to 100 over four rows gives 0, 25,
  // 50, 75. The last row stops one step short of `bottom`.
  auto mix = [](uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(a + (b - a) * t); };
  for (int y = y0; y < y1; ++y) {
    double t = static_cast<double>(y - y0) / std::max(1, y1 - y0);
    FillRect(x0, y, x1, y + 1, {mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t)});
  }
}

void Canvas::FillEllipse(int x0, int y0, int x1, int y1, Rgb c) {
  double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
  double rx = (x1 - x0) / 2.0, ry = (y1 - y0) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // Each pixel's centre is tested against the unit ellipse; a box of zero width or height
      // returned above.
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Put(x, y, c);
    }
}

void Canvas::DrawText(int x, int y, const std::string& text, int scale, Rgb c) {
  for (char ch : text) {
    const char* const* rows = TinyGlyph(ch);
    if (rows) {
      for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k)
          if (rows[r][k] == '#') FillRect(x + k * scale, y + r * scale, x + (k + 1) * scale, y + (r + 1) * scale, c);
    }
    // Every character advances five dots plus a one-dot gap, even one without a glyph, which
    // leaves a blank.
    x += 6 * scale;
  }
}

namespace {

// The words of a label: "Iku-HouseDoor" gives "IKU-", "HOUSE", "DOOR" (a hyphen stays
// with the word before it), "Rogo-Stage" "ROGO-", "STAGE", "CARD 3" "CARD", "3".
std::vector<std::string> LabelWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // Blanks and underscores only end a word and are dropped.
    if (ch == ' ' || ch == '_') {
      flush();
      continue;
    }
    const bool upper = std::isupper(static_cast<unsigned char>(ch)) != 0;
    const bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(text[i - 1])) != 0;
    const bool beforeLower = i + 1 < text.size() && std::islower(static_cast<unsigned char>(text[i + 1])) != 0;
    const bool afterUpper = i > 0 && std::isupper(static_cast<unsigned char>(text[i - 1])) != 0;
    // A capital after a small letter starts a word ("HouseDoor"), and so does the last
    // capital of a run before small letters ("SHammer": "S", "HAMMER").
    if (upper && (afterLower || (afterUpper && beforeLower))) flush();
    // A digit is neither case, so it never starts a word: "Card3" stays "CARD3".
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The hyphen is added before the flush, so it ends the word it follows.
    if (ch == '-') flush();
  }
  flush();
  return words;
}

// The words laid into lines of at most `width` characters; a word longer than that
// stands on its own line. Words on one line are joined by a blank, after a hyphen by nothing.
std::vector<std::string> LayLines(const std::vector<std::string>& words, size_t width) {
  std::vector<std::string> lines;
  for (const std::string& w : words) {
    if (!lines.empty()) {
      std::string& line = lines.back();
      // Lines hold only words, which are never empty, so back() is valid. At width 9, "IKU-" and
      // "HOUSE" make "IKU-HOUSE" (9), but adding " DOOR" would make 14, so "DOOR" starts a second
      // line.
      const std::string joined = line + (line.back() == '-' ? "" : " ") + w;
      if (joined.size() <= width) {
        line = joined;
        continue;
      }
    }
    lines.push_back(w);
  }
  return lines;
}

}  // namespace

void Canvas::MirrorRect(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  // Pairs are swapped from both ends inward, all four bytes each; the middle column of an odd
  // width stays put.
  for (int y = y0; y < y1; ++y)
    for (int a = x0, b = x1 - 1; a < b; ++a, --b)
      for (int k = 0; k < 4; ++k)
        std::swap(pixels[(static_cast<size_t>(y) * width + a) * 4 + k], pixels[(static_cast<size_t>(y) * width + b) * 4 + k]);
}

void Canvas::DrawLabel(int x0, int y0, int x1, int y1, const std::string& text, Rgb c, bool mirrored, int scaleLimit) {
  if (mirrored) {
    // Drawn on a see-through sheet the size of the box, then laid on flipped.
    Canvas sheet(x1 - x0, y1 - y0, {0, 0, 0}, 0);
    // The sheet gets the same least dot, so the flipped label is left out exactly when the plain
    // one would be.
    sheet.leastLabelDot = leastLabelDot;
    sheet.DrawLabel(0, 0, sheet.width, sheet.height, text, c, false, scaleLimit);
    sheet.MirrorRect(0, 0, sheet.width, sheet.height);
    for (int y = 0; y < sheet.height; ++y)
      for (int x = 0; x < sheet.width; ++x)
        if (sheet.pixels[(static_cast<size_t>(y) * sheet.width + x) * 4 + 3] != 0) Put(x0 + x, y0 + y, c);
    return;
  }
  // A pixel of margin on each side; one glyph at one dot per pixel needs 5 by 7.
  int boxW = x1 - x0 - 2, boxH = y1 - y0 - 2;
  if (text.empty() || boxW < 5 || boxH < 7) return;
  // The line width (in characters) that gives the largest letters in at most four lines.
  const std::vector<std::string> words = LabelWords(text);
  // `total` counts each word plus one blank, enough for the one-line layout, and `widest` is the
  // least width that breaks no word.
  size_t total = 0, widest = 0;
  for (const std::string& w : words) {
    total += w.size() + 1;
    widest = std::max(widest, w.size());
  }
  int bestScale = 0;
  std::vector<std::string> best;
  for (size_t width = widest; width <= total; ++width) {
    std::vector<std::string> lines = LayLines(words, width);
    if (lines.size() > 4) continue;
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    // A line of n characters is 6n*s - s wide and L lines are 9L*s - 2s tall, hence these bounds.
    // In a 120 by 60 inner box, "IKU-HOUSE DOOR" on one line gets min(121/84, 62/9) = 1, and on
    // two lines min(121/54, 62/18) = 2.
    const int scale = std::min((boxW + 1) / static_cast<int>(longest * 6), (boxH + 2) / static_cast<int>(lines.size() * 9));
    // The strict test keeps the narrowest width among equal scales.
    if (scale > bestScale) {
      bestScale = scale;
      best = lines;
    }
  }
  // Nothing is drawn when even the best fit is under the least dot, or when the cap forbids
  // reaching it.
  if (bestScale < std::max(1, leastLabelDot) || scaleLimit < leastLabelDot) return;
  const int scale = std::min(bestScale, scaleLimit);
  const int totalH = static_cast<int>(best.size()) * 9 * scale - 2 * scale;
  // The block is centred in the whole box, margin included, as is each line below, measured
  // without its trailing gap.
  int y = y0 + (y1 - y0 - totalH) / 2;
  for (const auto& line : best) {
    const int w = static_cast<int>(line.size()) * 6 * scale - scale;
    DrawText(x0 + (x1 - x0 - w) / 2, y, line, scale, c);
    y += 9 * scale;
  }
}

bool WritePng(const std::string& path, const Canvas& canvas, bool withAlpha) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // On any libpng error, control jumps back here, the structures are freed and the file closed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 1);  // flat pictures pack well at the quickest level
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, canvas.width, canvas.height, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Sized for RGBA; RGB rows use only the first 3 * width bytes.
  std::vector<uint8_t> row(static_cast<size_t>(canvas.width) * 4);
  for (int y = 0; y < canvas.height; ++y) {
    const uint8_t* src = &canvas.pixels[static_cast<size_t>(y) * canvas.width * 4];
    if (withAlpha) {
      std::copy(src, src + canvas.width * 4, row.begin());
    } else {
      for (int x = 0; x < canvas.width; ++x)
        for (int k = 0; k < 3; ++k) row[x * 3 + k] = src[x * 4 + k];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& canvas) {
  // Rows are padded to a multiple of four bytes: a width of 5 gives 15, rounded up to 16.
  int rowBytes = (canvas.width * 3 + 3) & ~3;
  uint32_t imageBytes = static_cast<uint32_t>(rowBytes) * canvas.height;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + imageBytes, 4);
  PutLe(out, 0, 4);
  // Pixel data starts after the 14-byte file header and the 40-byte info header.
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, canvas.width, 4);
  PutLe(out, canvas.height, 4);  // bottom-up rows
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, imageBytes, 4);
  // 2835 pixels per metre is about 72 dots per inch.
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // Rows are written last first to match the bottom-up height, each pixel stored as blue, green,
  // red.
  for (int y = canvas.height - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width; ++x) {
      Rgb c = canvas.At(x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (int pad = canvas.width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  return std::fclose(f) == 0 && ok;
}

bool WriteJpeg(const std::string& path, const Canvas& canvas, int quality) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // libjpeg's standard error manager ends the process on a fatal error, so no error path returns
  // here.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(canvas.width);
  cinfo.image_height = static_cast<JDIMENSION>(canvas.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // TRUE keeps the quantisation tables within baseline JPEG limits.
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(canvas.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < canvas.width; ++x) {
      Rgb c = canvas.At(x, y);
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    JSAMPROW rows[1] = {row.data()};
    // Each write advances next_scanline, which drives the loop; alpha is not written.
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}
