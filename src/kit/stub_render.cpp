// Placeholder render: every operation does nothing until the module is written.
#include "kit/kit.h"
#include "kit/kit_internal.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

// The draw and set calls report 0 for any arguments, while the calls that load, make or derive an
// image report -1 as their handle.
int KitClearScreen() { return 0; }
int KitSetTransparentColor(int r, int g, int b) { return 0; }
int KitLoadImage(const char* path, int unused) { return -1; }
int KitLoadImageAlpha(const char* path) { return -1; }
// `width` and `height` are left unwritten, so callers must set them before reading.
int KitGetImageSize(int image, int* width, int* height) { return 0; }
int KitMakeImage(int width, int height, int unused) { return -1; }
int KitCaptureScreen(int x1, int y1, int x2, int y2, int image, int unused) { return 0; }
int KitDeriveImage(int x, int y, int width, int height, int source) { return -1; }
int KitDeleteImage(int image, int unused) { return 0; }
int KitDeleteAllImages(int unused) { return 0; }
int KitLoadPixelImage(const char* path) { return -1; }
int KitMakePixelImage(int width, int height) { return -1; }
int KitGetPixelImageSize(int pixelImage, int* width, int* height) { return 0; }
// None of `r`, `g`, `b` or `a` is written, so callers must set them before reading.
int KitGetPixel(int pixelImage, int x, int y, int* r, int* g, int* b, int* a) { return 0; }
int KitSetPixel(int pixelImage, int x, int y, int r, int g, int b, int a) { return 0; }
int KitImageFromPixels(int pixelImage) { return -1; }
int KitDeletePixelImage(int pixelImage) { return 0; }
// Every colour maps to 0.
unsigned KitGetColor(int r, int g, int b) { return 0; }
int KitDrawImage(int x, int y, int image, int transparent) { return 0; }
int KitDrawImageRotated(int x, int y, double scale, double angle, int image, int transparent, int mirror) { return 0; }
int KitDrawImagePart(int x, int y, int srcX, int srcY, int width, int height, int image, int transparent, int mirror) { return 0; }
int KitDrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image, int transparent) { return 0; }
int KitDrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) { return 0; }
int KitDrawBox(int x1, int y1, int x2, int y2, unsigned colour, int fill) { return 0; }
int KitDrawLine(int x1, int y1, int x2, int y2, unsigned colour, int thickness) { return 0; }
int KitDrawCircle(int cx, int cy, int radius, unsigned colour, int fill) { return 0; }
int KitDrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned colour, int fill) { return 0; }
int KitDrawEllipse(int cx, int cy, int rx, int ry, unsigned colour, int fill) { return 0; }
int KitSetBlendMode(int mode, int param) { return 0; }
int KitSetDrawBrightness(int r, int g, int b) { return 0; }
int KitSetScaleFilter(int mode) { return 0; }

namespace kit {
void RenderReset() {}
// No PNG is written, and every call reports failure, as WritePng565 below does.
bool SaveBackBufferPng(const std::string&) { return false; }
// A static array, so it starts all zero, and nothing here writes to it. It holds one 16-bit value
// for each pixel of a kScreenWidth by kScreenHeight screen.
static uint16_t g_blank[kScreenWidth * kScreenHeight];
// Every call returns the same all-zero screen, so any reader sees a blank frame of full screen
// size.
const uint16_t* BackBuffer() { return g_blank; }
// Coverage masks are dropped, so text or shapes blitted through here never reach BackBuffer.
void BlitCoverage(int, int, const uint8_t*, int, int, int, uint8_t, uint8_t, uint8_t) {}
bool WritePng565(const std::string&, const uint16_t*, int, int) { return false; }
}  // namespace kit
