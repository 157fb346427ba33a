// The back buffer and the drawing of pictures: whole, part, rotated, stretched and on
// quads, through the blend mode, the brightness and the scale filter.
//
// Every picture draw is an affine map from picture pixels to the screen. The screen box
// it covers is clipped first; the picture is then sampled at the centre of each screen
// pixel through the inverse map (render_sampling.cpp), or, for the two triangles of a
// quad that is no parallelogram, by pixman through a coverage mask.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"

namespace kit {
namespace {

uint16_t g_screen[kScreenWidth * kScreenHeight];
// A clear asked for and not done yet: the next draw does it, or does without it when
// it writes every pixel of the screen anyway (a full-screen copy of the background).
bool g_clearPending = false;
DrawState g_state;

// The back buffer, with a pending clear done.
uint16_t* ClearedScreen() {
  if (g_clearPending) {
    memset(g_screen, 0, sizeof g_screen);
    g_clearPending = false;
  }
  return g_screen;
}

// screen = (a * px + b * py + e, c * px + d * py + f) for picture point (px, py).
struct Affine {
  double a, b, c, d, e, f;
};

struct Box {
  int x0, y0, x1, y1;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

Box Intersect(Box p, Box q) {
  return {std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)};
}

const Box kScreenBox = {0, 0, kScreenWidth, kScreenHeight};

// The screen box [x, x + w) x [y, y + h) clipped to the screen, without overflow.
Box ClampedBox(long long x, long long y, long long w, long long h) {
  auto clampX = [](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, kScreenWidth)); };
  auto clampY = [](long long v) { return static_cast<int>(std::clamp<long long>(v, 0, kScreenHeight)); };
  return {clampX(x), clampY(y), clampX(x + w), clampY(y + h)};
}

// The pixels of the screen the points cover: their bounds rounded outwards, clipped.
Box BoundsOf(const double* xs, const double* ys, int count) {
  double x0 = xs[0], x1 = xs[0], y0 = ys[0], y1 = ys[0];
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
    y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
  }
  if (!std::isfinite(x0 + x1 + y0 + y1)) return {0, 0, 0, 0};
  auto clip = [](double v, int high) { return static_cast<int>(std::clamp(v, 0.0, double(high))); };
  return {clip(std::floor(x0), kScreenWidth), clip(std::floor(y0), kScreenHeight),
          clip(std::ceil(x1), kScreenWidth), clip(std::ceil(y1), kScreenHeight)};
}

// A reusable premultiplied picture of at least w x h pixels.
pixman_image_t* Scratch(int w, int h) {
  static std::vector<uint32_t> pixels;
  pixels.resize(std::max<size_t>(pixels.size(), static_cast<size_t>(w) * h));
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4);
}

// A mask that multiplies each colour channel by the brightness (component alpha).
pixman_image_t* BrightnessMask() {
  const uint8_t* k = g_state.brightness;
  pixman_color_t colour = {static_cast<uint16_t>(k[0] * 257), static_cast<uint16_t>(k[1] * 257),
                           static_cast<uint16_t>(k[2] * 257), 0xffff};
  pixman_image_t* mask = pixman_image_create_solid_fill(&colour);
  pixman_image_set_component_alpha(mask, true);
  return mask;
}

// Composites `source` (sampled through its transform, if any, from (srcX, srcY)) onto
// the screen box, through the blend, the brightness and a coverage mask that already
// holds the opacity.
void Blit(pixman_image_t* source, int srcX, int srcY, Box box, pixman_image_t* mask) {
  if (BlendOpacity() == 0 || box.Empty()) return;
  pixman_op_t op = BlendOperator();
  int w = box.x1 - box.x0, h = box.y1 - box.y0;
  if (BrightnessIsWhite()) {
    pixman_image_composite32(op, source, mask, ScreenImage(), srcX, srcY, 0, 0, box.x0, box.y0, w, h);
    return;
  }
  // The source times the brightness into a scratch picture, then as usual.
  pixman_image_t* scratch = Scratch(w, h);
  pixman_image_t* brightness = BrightnessMask();
  pixman_image_composite32(PIXMAN_OP_SRC, source, brightness, scratch, srcX, srcY, 0, 0, 0, 0, w, h);
  pixman_image_unref(brightness);
  pixman_image_composite32(op, scratch, mask, ScreenImage(), 0, 0, 0, 0, box.x0, box.y0, w, h);
  pixman_image_unref(scratch);
}

// Plain copies: rows (or their opaque runs) of ready-made screen words, each channel
// through the brightness. A picture with soft edges (alphas other than 0 and 255) is
// copied so only without a brightness, its runs as words and the pixels between them
// blended (an opaque pixel blends to its own colour: the same words). False when the
// draw needs blending.
bool CopyWords(const Picture& picture, bool transparent, int srcX, int srcY, Box box) {
  PixelStore& store = *picture.store();
  bool keyed = transparent && picture.hasAlpha();
  bool soft = keyed && !store.binaryAlpha;
  const bool white = BrightnessIsWhite();
  if (BlendOpacity() != 255 || BlendOperator() != PIXMAN_OP_OVER || (soft && !white)) return false;
  // A soft picture written between every two draws (a copy shrunk from a capture)
  // is blended rather than given words it would use once: the first draw after a
  // change is left to SamplePicture, which counts it.
  if (soft && store.words.empty() && store.sampledDraws == 0) return false;
  const Blend blend = CurrentBlend();  // fully opaque: the factors are the brightness
  auto copy = [&](uint16_t* to, const uint16_t* from, int count) {
    if (white) memcpy(to, from, count * 2);
    else TintRow(to, from, count, blend);
  };
  store.BuildWords();
  if (store.words.empty() || (!keyed && !store.EveryPixelWords())) return false;
  const uint32_t* spans = soft ? store.RowSpans() : nullptr;
  // Over a pending clear of the whole screen, the gaps between the runs are cleared
  // here instead, so that no pixel is written twice.
  bool clearGaps = !soft && g_clearPending && box.x0 == 0 && box.y0 == 0 &&
                   box.x1 == kScreenWidth && box.y1 == kScreenHeight;
  if (clearGaps) g_clearPending = false;
  uint16_t* screen = ClearedScreen();
  int left = picture.x() + srcX, width = box.x1 - box.x0;
  for (int y = box.y0; y < box.y1; ++y) {
    size_t row = static_cast<size_t>(picture.y() + srcY + (y - box.y0));
    uint16_t* to = screen + y * kScreenWidth + box.x0;
    if (!keyed) {
      copy(to, &store.words[row * store.width + left], width);
      continue;
    }
    // The soft pixels of [a, b), within the row's part that is not clear.
    auto blendGap = [&](int a, int b) {
      a = std::max<int>(a, spans[row * 2]), b = std::min<int>(b, spans[row * 2 + 1]);
      if (a < b) BlendRow(to + (a - left), &store.premul[row * store.width + a], b - a, blend);
    };
    int done = left;  // picture columns before this are on the screen
    for (uint32_t r = store.rowRuns[row]; r < store.rowRuns[row + 1]; r += 2) {
      int start = std::max<int>(store.runs[r], left);
      int end = std::min<int>(store.runs[r + 1], left + width);
      if (start >= end) continue;
      if (clearGaps && start > done) memset(to + (done - left), 0, (start - done) * 2);
      if (soft && start > done) blendGap(done, start);
      copy(to + (start - left), store.RunWord(row, r, start), end - start);
      done = end;
    }
    if (clearGaps && left + width > done) memset(to + (done - left), 0, (left + width - done) * 2);
    if (soft && left + width > done) blendGap(done, left + width);
  }
  return true;
}

bool IsInteger(double v) { return v == std::floor(v); }

// Draws the picture under the map, limited to `limit`; with a triangle (screen corners),
// only the pixels inside it.
void DrawAffine(const Picture& picture, bool transparent, const Affine& m, Box limit,
                const double* triangleX = nullptr, const double* triangleY = nullptr,
                bool mayShrink = true) {
  double w = picture.width(), h = picture.height();
  double xs[4] = {m.e, m.a * w + m.e, m.a * w + m.b * h + m.e, m.b * h + m.e};
  double ys[4] = {m.f, m.c * w + m.f, m.c * w + m.d * h + m.f, m.d * h + m.f};
  Box box = Intersect(limit, BoundsOf(xs, ys, 4));
  if (triangleX) box = Intersect(box, BoundsOf(triangleX, triangleY, 3));
  if (box.Empty()) return;
  if (!picture.store()->EnsureDecoded()) return;  // a file's pixels, at their first draw
  double det = m.a * m.d - m.b * m.c;
  if (!std::isfinite(det) || std::fabs(det) < 1e-9) return;
  // Much smaller under the bilinear filter: draw a copy shrunk once to about this size
  // (characters are stored at four times their size and drawn at a quarter every frame).
  // The scale is rounded so that a turning picture keeps finding its copy.
  double sx = std::round(std::hypot(m.a, m.c) * 4096) / 4096;
  double sy = std::round(std::hypot(m.b, m.d) * 4096) / 4096;
  if (mayShrink && g_state.bilinear && !triangleX && sx < 0.75 && sy < 0.75) {
    // A copy drawn mirrored at whole pixels is kept mirrored, so that it is laid down
    // as it is (the same pixels).
    auto size = [&](double picture, double copy) { return picture / std::max(1L, std::lround(picture * copy)); };
    double kx = size(w, sx), ky = size(h, sy);
    Affine shrunk = {m.a * kx, m.b * ky, m.c * kx, m.d * ky, m.e, m.f};
    bool mirrored = shrunk.a == -1 && shrunk.b == 0 && shrunk.c == 0 &&
                    std::fabs(shrunk.d) == 1 && IsInteger(m.e) && IsInteger(m.f);
    if (const Picture* small = picture.ScaledCopy(sx, sy, transparent, mirrored)) {
      if (mirrored) shrunk = {1, 0, 0, shrunk.d, m.e - small->width(), m.f};
      DrawAffine(*small, true, shrunk, limit, nullptr, nullptr, false);
      return;
    }
  }

  bool unitScale = m.b == 0 && m.c == 0 && std::fabs(m.a) == 1 && std::fabs(m.d) == 1 &&
                   IsInteger(m.e) && IsInteger(m.f);
  pixman_image_t* coverage = nullptr;
  if (triangleX) {
    int alpha = BlendOpacity();
    coverage = pixman_image_create_bits(PIXMAN_a8, box.x1 - box.x0, box.y1 - box.y0, nullptr, 0);
    if (!coverage) return;
    uint8_t* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(coverage));
    int stride = pixman_image_get_stride(coverage);
    ForTriangleSpans(triangleX, triangleY, box.x0, box.y0, box.x1, box.y1,
                     [&](int y, int x0, int x1) {
                       memset(bits + (y - box.y0) * stride + (x0 - box.x0), alpha, x1 - x0);
                     });
  }
  // An upright copy at whole pixels: the box's top-left corner shows picture pixel (srcX, srcY).
  bool upright = unitScale && m.a == 1 && m.d == 1;
  int srcX = upright ? box.x0 - static_cast<int>(m.e) : 0;
  int srcY = upright ? box.y0 - static_cast<int>(m.f) : 0;
  pixman_image_t* source = coverage ? picture.View(transparent) : nullptr;
  if (coverage && !source) {
    pixman_image_unref(coverage);
    return;
  }
  if (!coverage) {
    if (upright && CopyWords(picture, transparent, srcX, srcY, box)) return;
    // Screen point (x, y) shows picture point inverse * (x - e, y - f).
    double inverse[6] = {m.d / det, -m.b / det, 0, -m.c / det, m.a / det, 0};
    inverse[2] = -(inverse[0] * m.e + inverse[1] * m.f);
    inverse[5] = -(inverse[3] * m.e + inverse[4] * m.f);
    SamplePicture(picture, transparent, inverse, box.x0, box.y0, box.x1, box.y1,
                  g_state.bilinear && !unitScale);
  } else if (upright) {
    Blit(source, srcX, srcY, box, coverage);
  } else {
    // Screen pixel (box.x0 + u, box.y0 + v) shows picture point inverse(u + box.x0, v + box.y0).
    pixman_f_transform inverse;
    inverse.m[0][0] = m.d / det, inverse.m[0][1] = -m.b / det;
    inverse.m[1][0] = -m.c / det, inverse.m[1][1] = m.a / det;
    double ox = box.x0 - m.e, oy = box.y0 - m.f;
    inverse.m[0][2] = inverse.m[0][0] * ox + inverse.m[0][1] * oy;
    inverse.m[1][2] = inverse.m[1][0] * ox + inverse.m[1][1] * oy;
    inverse.m[2][0] = inverse.m[2][1] = 0, inverse.m[2][2] = 1;
    // Every screen pixel of the box must map within pixman's fixed-point range.
    double far = std::fabs(inverse.m[0][2]) + std::fabs(inverse.m[1][2]) +
                 (box.x1 - box.x0 + box.y1 - box.y0) *
                     (std::fabs(inverse.m[0][0]) + std::fabs(inverse.m[0][1]) +
                      std::fabs(inverse.m[1][0]) + std::fabs(inverse.m[1][1]));
    pixman_transform_t fixed;
    if (far < 30000 && pixman_transform_from_pixman_f_transform(&fixed, &inverse)) {
      pixman_image_set_transform(source, &fixed);
      bool smooth = g_state.bilinear && !unitScale;
      pixman_image_set_filter(source, smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                              nullptr, 0);
      Blit(source, 0, 0, box, coverage);
      pixman_image_set_transform(source, nullptr);
      pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
  }
  if (coverage) pixman_image_unref(coverage);
}

std::function<void(const DrawnPicture&)> g_pictureWatch;

// Tells the picture watch where the opaque part of a picture drawn under `m` lands.
void NotePicture(int image, const Picture& picture, bool transparent, const Affine& m, Box limit) {
  if (!g_pictureWatch) return;
  int left = 0, top = 0, right = picture.width(), bottom = picture.height();
  if (transparent) {
    PixelStore& store = *picture.store();
    if (!store.EnsureDecoded()) return;
    const uint32_t* spans = store.RowSpans();
    left = right, top = bottom, right = 0, bottom = 0;
    for (int y = 0; y < picture.height(); ++y) {
      const size_t row = static_cast<size_t>(picture.y() + y);
      const int a = std::max<int>(spans[row * 2], picture.x()) - picture.x();
      const int b = std::min<int>(spans[row * 2 + 1], picture.x() + picture.width()) - picture.x();
      if (a >= b) continue;
      left = std::min(left, a), right = std::max(right, b);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
    if (left >= right) return;
  }
  const double px[4] = {double(left), double(right), double(right), double(left)};
  const double py[4] = {double(top), double(top), double(bottom), double(bottom)};
  double xs[4], ys[4];
  for (int k = 0; k < 4; ++k) {
    xs[k] = m.a * px[k] + m.b * py[k] + m.e;
    ys[k] = m.c * px[k] + m.d * py[k] + m.f;
  }
  const Box box = Intersect(limit, BoundsOf(xs, ys, 4));
  if (!box.Empty()) g_pictureWatch(DrawnPicture{box.x0, box.y0, box.x1, box.y1, image});
}

Affine Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }

const char* Keyed(int transparent) { return transparent ? " keyed" : ""; }

}  // namespace

DrawState& CurrentDrawState() { return g_state; }
uint16_t* Screen() { return ClearedScreen(); }
uint16_t* OverwrittenScreen() {
  g_clearPending = false;
  return g_screen;
}
pixman_image_t* ScreenImage() {
  static pixman_image_t* image = pixman_image_create_bits(
      PIXMAN_r5g6b5, kScreenWidth, kScreenHeight, reinterpret_cast<uint32_t*>(g_screen),
      kScreenWidth * 2);
  ClearedScreen();
  return image;
}
const uint16_t* BackBuffer() { return ClearedScreen(); }

bool BrightnessIsWhite() {
  const uint8_t* k = g_state.brightness;
  return k[0] == 255 && k[1] == 255 && k[2] == 255;
}

pixman_op_t BlendOperator() {
  return g_state.blendMode == 11 ? PIXMAN_OP_MULTIPLY : PIXMAN_OP_OVER;
}

int BlendOpacity() {
  return g_state.blendMode == 0 ? 255 : std::clamp(g_state.blendParam, 0, 255);
}

Blend CurrentBlend() {
  Blend blend;
  blend.alpha = BlendOpacity();
  blend.red = MulDiv255(g_state.brightness[0], blend.alpha);
  blend.green = MulDiv255(g_state.brightness[1], blend.alpha);
  blend.blue = MulDiv255(g_state.brightness[2], blend.alpha);
  blend.multiply = BlendOperator() == PIXMAN_OP_MULTIPLY;
  return blend;
}

void WatchDrawnPictures(std::function<void(const DrawnPicture&)> watch) { g_pictureWatch = std::move(watch); }

namespace {
std::function<void(const DrawnBox&)> g_boxWatch;
}  // namespace

void WatchDrawnBoxes(std::function<void(const DrawnBox&)> watch) { g_boxWatch = std::move(watch); }

void NoteFilledBox(long long x1, long long y1, long long x2, long long y2) {
  if (!g_boxWatch) return;
  // Wide enough for any shape's bounds (a centre plus a radius), then cut to the screen.
  const long long x0 = std::max(x1, 0LL), y0 = std::max(y1, 0LL);
  const long long xe = std::min<long long>(x2, kScreenWidth), ye = std::min<long long>(y2, kScreenHeight);
  if (x0 < xe && y0 < ye) g_boxWatch(DrawnBox{int(x0), int(y0), int(xe), int(ye)});
}

void RenderReset() {
  g_pictureWatch = {};
  g_boxWatch = {};
  memset(g_screen, 0, sizeof g_screen);
  g_clearPending = false;
  g_state = DrawState();
  ImagesReset();
}

bool SaveBackBufferPng(const std::string& path) {
  return WritePng565(path, ClearedScreen(), kScreenWidth, kScreenHeight);
}

}  // namespace kit

using kit::Affine;

int KitClearScreen() {
  if (kit::g_tracing) [[unlikely]] kit::TraceCall(false, false, "clear");
  kit::g_clearPending = true;
  return 0;
}

unsigned KitGetColor(int r, int g, int b) {
  return kit::Pack565(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

int KitSetBlendMode(int mode, int param) {
  kit::g_state.blendMode = mode;
  kit::g_state.blendParam = param;
  return 0;
}

int KitSetDrawBrightness(int r, int g, int b) {
  uint8_t* k = kit::g_state.brightness;
  k[0] = static_cast<uint8_t>(std::clamp(r, 0, 255));
  k[1] = static_cast<uint8_t>(std::clamp(g, 0, 255));
  k[2] = static_cast<uint8_t>(std::clamp(b, 0, 255));
  return 0;
}

int KitSetScaleFilter(int mode) {
  kit::g_state.bilinear = mode == 1;
  return 0;
}

int KitDrawImage(int x, int y, int image, int transparent) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, false, "picture %s %d %d%s", kit::TracePictureName(image).c_str(), x, y, kit::Keyed(transparent));
  kit::NotePicture(image, *picture, transparent != 0, kit::Translation(x, y), kit::kScreenBox);
  kit::DrawAffine(*picture, transparent != 0, kit::Translation(x, y), kit::kScreenBox);
  return 0;
}

int KitDrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                        int mirror) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, true, "turned %s %d %d scale %s angle %s%s%s", kit::TracePictureName(image).c_str(), x, y,
                   kit::TraceNumber(scale).c_str(), kit::TraceNumber(angle).c_str(), kit::Keyed(transparent),
                   mirror ? " mirrored" : "");
  if (!std::isfinite(scale) || !std::isfinite(angle) || std::fabs(scale) > 1e4) return 0;
  // Centre the picture on the origin, mirror, scale, turn clockwise, move to (x, y).
  double sx = mirror ? -scale : scale, cs = std::cos(angle), sn = std::sin(angle);
  double cx = picture->width() / 2.0, cy = picture->height() / 2.0;
  Affine m = {sx * cs, -scale * sn, sx * sn, scale * cs, 0, 0};
  m.e = x - (m.a * cx + m.b * cy);
  m.f = y - (m.c * cx + m.d * cy);
  kit::NotePicture(image, *picture, transparent != 0, m, kit::kScreenBox);
  kit::DrawAffine(*picture, transparent != 0, m, kit::kScreenBox);
  return 0;
}

int KitDrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image,
                     int transparent, int mirror) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  if (width <= 0 || height <= 0) return 0;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, false, "part %s %d %d of %d,%d %dx%d%s%s", kit::TracePictureName(image).c_str(), x, y, srcX,
                   srcY, width, height, kit::Keyed(transparent), mirror ? " mirrored" : "");
  // Screen x shows source x (or, mirrored, the source row read from its right end).
  Affine m = mirror ? Affine{-1, 0, 0, 1, double(x) + srcX + width, double(y) - srcY}
                    : kit::Translation(double(x) - srcX, double(y) - srcY);
  kit::NotePicture(image, *picture, transparent != 0, m, kit::ClampedBox(x, y, width, height));
  kit::DrawAffine(*picture, transparent != 0, m, kit::ClampedBox(x, y, width, height));
  return 0;
}

int KitDrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, true, "stretched %s %d %d %d %d%s", kit::TracePictureName(image).c_str(), x1, y1, x2, y2,
                   kit::Keyed(transparent));
  Affine m = {double(x2 - 1.0 * x1) / picture->width(), 0, 0,
              double(y2 - 1.0 * y1) / picture->height(), double(x1), double(y1)};
  kit::NotePicture(image, *picture, transparent != 0, m, kit::kScreenBox);
  kit::DrawAffine(*picture, transparent != 0, m, kit::kScreenBox);
  return 0;
}

int KitDrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                     int transparent) {
  const kit::Picture* picture = kit::FindPicture(image);
  if (!picture) return -1;
  if (kit::g_tracing) [[unlikely]]
    kit::TraceCall(true, true, "quad %s %d,%d %d,%d %d,%d %d,%d%s", kit::TracePictureName(image).c_str(), x1, y1, x2,
                   y2, x3, y3, x4, y4, kit::Keyed(transparent));
  double w = picture->width(), h = picture->height();
  double X[4] = {double(x1), double(x2), double(x3), double(x4)};
  double Y[4] = {double(y1), double(y2), double(y3), double(y4)};
  if (X[0] + X[2] == X[1] + X[3] && Y[0] + Y[2] == Y[1] + Y[3]) {  // a parallelogram
    Affine m = {(X[1] - X[0]) / w, (X[3] - X[0]) / h, (Y[1] - Y[0]) / w, (Y[3] - Y[0]) / h,
                X[0], Y[0]};
    kit::NotePicture(image, *picture, transparent != 0, m, kit::kScreenBox);
    kit::DrawAffine(*picture, transparent != 0, m, kit::kScreenBox);
    return 0;
  }
  // Two affine triangles: top-left, top-right, bottom-right and top-left, bottom-right,
  // bottom-left, each mapping its half of the picture.
  Affine upper = {(X[1] - X[0]) / w, (X[2] - X[1]) / h, (Y[1] - Y[0]) / w, (Y[2] - Y[1]) / h,
                  X[0], Y[0]};
  Affine lower = {(X[2] - X[3]) / w, (X[3] - X[0]) / h, (Y[2] - Y[3]) / w, (Y[3] - Y[0]) / h,
                  X[0], Y[0]};
  double ux[3] = {X[0], X[1], X[2]}, uy[3] = {Y[0], Y[1], Y[2]};
  double lx[3] = {X[0], X[2], X[3]}, ly[3] = {Y[0], Y[2], Y[3]};
  kit::NotePicture(image, *picture, transparent != 0, upper, kit::Intersect(kit::kScreenBox, kit::BoundsOf(ux, uy, 3)));
  kit::NotePicture(image, *picture, transparent != 0, lower, kit::Intersect(kit::kScreenBox, kit::BoundsOf(lx, ly, 3)));
  kit::DrawAffine(*picture, transparent != 0, upper, kit::kScreenBox, ux, uy);
  kit::DrawAffine(*picture, transparent != 0, lower, kit::kScreenBox, lx, ly);
  return 0;
}
