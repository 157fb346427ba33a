// The kit's busy frame against the same draw list through SDL2's own software
// renderer, in one program, the two taking turns frame by frame; the "ratio" counter
// is the kit's time over SDL's.
//
// SDL's side: a renderer made by SDL_CreateSoftwareRenderer on a 640 x 480 RGB565
// surface, linear scaling, the same pixels as textures, blended fills, and the capture
// read back with SDL_RenderReadPixels into a texture that is drawn stretched. SDL is
// given what the kit prepares once for itself: the background as an RGB565 texture
// (copied as it is, like the kit's screen words), and each character as the kit's own
// copy shrunk once to its drawn size (so both draw the same 50 x 60 pixels, turned
// for the last 20). What still differs: the scenery is an ARGB texture with its key
// pixels at alpha 0, and SDL, having no runs of key pixels to skip, blends every pixel
// of it where the kit copies the opaque runs; the capture goes through ARGB8888 on
// SDL's side (read back, uploaded) where the kit captures screen words; SDL's alpha
// opacity and the kit's rounding differ by a step here and there, so the two frames
// are alike, not equal.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "busy_scene.h"
#include "kit/render_state.h"

namespace {

using namespace busy_scene;

struct SdlScene {
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture *stage = nullptr, *back = nullptr, *sprite = nullptr, *capture = nullptr;
  SDL_Texture* characters[kCharacters] = {};
  std::vector<uint32_t> captured = std::vector<uint32_t>(640 * 480);
};

template <typename Shade>
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, Shade shade) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int c[4];
      shade(x, y, c);
      bool key = c[0] == 0 && c[1] == 123 && c[2] == 140;
      uint32_t a = key ? 0 : c[3];
      pixels[y * w + x] = (a << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
    }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

// An opaque picture as an RGB565 texture, the screen's own format.
template <typename Shade>
SDL_Texture* MakeOpaqueTexture(SDL_Renderer* renderer, int w, int h, Shade shade) {
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int c[4];
      shade(x, y, c);
      pixels[y * w + x] = static_cast<uint16_t>(((c[0] >> 3) << 11) | ((c[1] >> 2) << 5) | (c[2] >> 3));
    }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 2);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

// The copy the kit shrinks once from a character and draws at a quarter of its size,
// as an ARGB texture (the kit's pixels are premultiplied, SDL's are not).
SDL_Texture* KitShrunkTexture(SDL_Renderer* renderer, int picture) {
  const kit::Picture* small = kit::FindPicture(picture)->ScaledCopy(0.25, 0.25, true);
  const int w = small->width(), h = small->height();
  const uint32_t* from = small->Pixels(true);
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t p = from[y * small->stride() + x], a = p >> 24;
      auto plain = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
      pixels[y * w + x] = (a << 24) | (plain(p >> 16 & 255) << 16) | (plain(p >> 8 & 255) << 8) | plain(p & 255);
    }
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SdlScene& BuildSdlScene(const Scene& kitScene) {
  static SdlScene scene = [&kitScene] {
    SdlScene s;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    s.target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565);
    s.renderer = SDL_CreateSoftwareRenderer(s.target);
    s.stage = MakeTexture(s.renderer, kStageW, kStageH, StagePixel);
    s.back = MakeOpaqueTexture(s.renderer, kBackW, kBackH, BackPixel);
    for (int i = 0; i < kCharacters; ++i) s.characters[i] = KitShrunkTexture(s.renderer, kitScene.characters[i]);
    s.sprite = MakeTexture(s.renderer, kSpriteW, kSpriteH, SpritePixel);
    s.capture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, 640, 480);
    SDL_SetTextureScaleMode(s.capture, SDL_ScaleModeLinear);
    return s;
  }();
  return scene;
}

void DrawSdlFrame(SdlScene& s, int frame) {
  SDL_Renderer* r = s.renderer;
  SDL_Rect screen = {0, 0, 640, 480};
  SDL_Rect backPart = {(frame * 3) % 300, 100, 640, 480};
  SDL_RenderCopy(r, s.back, &backPart, &screen);
  SDL_Rect stagePart = {(frame * 7) % 960, 200, 640, 480};
  SDL_RenderCopy(r, s.stage, &stagePart, &screen);
  for (int i = 0; i < 60; ++i) {
    int x, y;
    double angle;
    CharacterPlace(i, frame, x, y, angle);
    int w = kCharacterW / 4, h = kCharacterH / 4;
    SDL_Rect to = {x - w / 2, y - h / 2, w, h};
    SDL_RenderCopyEx(r, s.characters[i % kCharacters], nullptr, &to, angle * 180 / 3.14159265358979323846, nullptr,
                     i % 2 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 128);
  SDL_SetTextureAlphaMod(s.sprite, 128);
  for (int i = 0; i < 20; ++i) {
    SDL_Rect box = {20 * i, 300 + i * 3, 120, 30};
    SDL_RenderFillRect(r, &box);
    SDL_Rect at = {(i * 131) % 600, (i * 71) % 440, kSpriteW, kSpriteH};
    SDL_RenderCopy(r, s.sprite, nullptr, &at);
  }
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s.captured.data(), 640 * 4);
  SDL_UpdateTexture(s.capture, nullptr, s.captured.data(), 640 * 4);
  SDL_Rect small = {400, 20, 160, 120};
  SDL_RenderCopy(r, s.capture, nullptr, &small);
  SDL_RenderFlush(r);
}

// The time this thread ran (a shared machine lets wall time wander); <chrono> does
// not build under the game's Shift-JIS execution character set.
double NowMicroseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

void BM_BusyFrameVersusSdl(benchmark::State& state) {
  const Scene& kitScene = BuildScene();
  SdlScene& sdlScene = BuildSdlScene(kitScene);
  double kitTotal = 0, sdlTotal = 0;
  int frame = 0;
  for (auto _ : state) {
    // The order changes every frame, so that neither always finds the caches warm.
    for (int turn = 0; turn < 2; ++turn) {
      bool kitNow = (turn == 0) == (frame % 2 == 0);
      double start = NowMicroseconds();
      if (kitNow) DrawBusyFrame(kitScene, frame);
      else DrawSdlFrame(sdlScene, frame);
      double spent = NowMicroseconds() - start;
      (kitNow ? kitTotal : sdlTotal) += spent;
    }
    ++frame;
  }
  state.counters["kit_us"] = kitTotal / frame;
  state.counters["sdl_us"] = sdlTotal / frame;
  state.counters["ratio"] = sdlTotal > 0 ? kitTotal / sdlTotal : 0;
}
BENCHMARK(BM_BusyFrameVersusSdl)->Unit(benchmark::kMicrosecond)->Iterations(500);

}  // namespace
