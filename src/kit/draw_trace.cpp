// The trace: every drawing and sound call of a frame as a line of text, handed to the
// host at each flip. A picture is named by its file (or by how it was made and in which
// order), a font by its face and sizes, a sound by its file: never by a handle or an
// address, so that two runs of one build, or of two builds, write the same bytes.
// Numbers that are not whole are printed to four places.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"
#include "kit/render_state.h"

namespace kit {

bool g_tracing = false;

namespace {

struct TraceState {
  std::function<void(int frame, const std::string& calls)> frameEnd;
  std::string calls;  // this frame's lines
  // Names by handle, only of what was made while the trace records.
  std::map<int, std::string> pictures, pixelImages, fonts, sounds;
  int madePictures = 0, madePixelImages = 0;
};

TraceState& Trace() {
  static TraceState state;
  return state;
}

void AppendV(std::string& to, const char* format, va_list args) {
  char buffer[512];
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (length < 0) return;
  if (static_cast<size_t>(length) < sizeof buffer) {
    to.append(buffer, static_cast<size_t>(length));
    return;
  }
  std::string longer(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(longer.data(), longer.size(), format, args);
  to.append(longer.data(), static_cast<size_t>(length));
}

std::string Format(const char* format, va_list args) {
  std::string text;
  AppendV(text, format, args);
  return text;
}

const std::string& NameIn(const std::map<int, std::string>& names, int handle) {
  static const std::string unnamed = "(made before the trace)";
  auto found = names.find(handle);
  return found == names.end() ? unnamed : found->second;
}

// The drawing state a call draws under, where it is not the plain one: the blend, the
// brightness and (for pictures drawn turned or resized) the filter.
void AppendDrawState(std::string& to, bool resampled) {
  const DrawState& s = CurrentDrawState();
  char buffer[96];
  if (s.blendMode != 0) {
    std::snprintf(buffer, sizeof buffer, " blend=%d/%d", s.blendMode, s.blendParam);
    to += buffer;
  }
  if (s.brightness[0] != 255 || s.brightness[1] != 255 || s.brightness[2] != 255) {
    std::snprintf(buffer, sizeof buffer, " bright=%d,%d,%d", s.brightness[0], s.brightness[1], s.brightness[2]);
    to += buffer;
  }
  if (resampled) to += s.bilinear ? " smooth" : " nearest";
}

}  // namespace

std::string TraceNumber(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
  if (value == std::floor(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  std::string text = buffer;
  if (text == "-0.0000") text = "0.0000";
  return text;
}

std::string TraceColour(unsigned colour) {
  const unsigned r = (colour >> 11) & 31, g = (colour >> 5) & 63, b = colour & 31;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", (r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
  return buffer;
}

const std::string& TracePictureName(int image) { return NameIn(Trace().pictures, image); }

void TraceNamePicture(int image, const char* format, ...) {
  if (image <= 0) return;
  va_list args;
  va_start(args, format);
  Trace().pictures[image] = Format(format, args);
  va_end(args);
}

int TraceNextMadePicture() { return ++Trace().madePictures; }

void TraceForgetPicture(int image) { Trace().pictures.erase(image); }
void TraceForgetAllPictures() { Trace().pictures.clear(); }

const std::string& TracePixelImageName(int pixelImage) { return NameIn(Trace().pixelImages, pixelImage); }

void TraceNamePixelImage(int pixelImage, const std::string& name) {
  if (pixelImage > 0) Trace().pixelImages[pixelImage] = name;
}

int TraceNextMadePixelImage() { return ++Trace().madePixelImages; }

void TraceNameFont(int font, const std::string& name) {
  if (font > 0) Trace().fonts[font] = name;
}

const std::string& TraceFontName(int font) { return NameIn(Trace().fonts, font); }

void TraceNameSound(int sound, const std::string& name) {
  if (sound > 0) Trace().sounds[sound] = name;
}

const std::string& TraceSoundName(int sound) { return NameIn(Trace().sounds, sound); }

void TraceCall(bool drawn, bool resampled, const char* format, ...) {
  std::string& calls = Trace().calls;
  va_list args;
  va_start(args, format);
  AppendV(calls, format, args);
  va_end(args);
  if (drawn) AppendDrawState(calls, resampled);
  calls += '\n';
}

void TraceFrameEnd(int frame) {
  TraceState& t = Trace();
  if (t.frameEnd) t.frameEnd(frame, t.calls);
  t.calls.clear();
}

void TraceReset() {
  TraceState& t = Trace();
  t.calls.clear();
  t.pictures.clear();
  t.pixelImages.clear();
  t.fonts.clear();
  t.sounds.clear();
  t.madePictures = t.madePixelImages = 0;
}

void RecordTrace(std::function<void(int frame, const std::string& calls)> frameEnd) {
  TraceReset();
  Trace().frameEnd = std::move(frameEnd);
  g_tracing = static_cast<bool>(Trace().frameEnd);
}

}  // namespace kit
