// BMP, PNG and JPEG through the picture loader: the input loaded as a picture (with
// and without the key colour), with its alpha and as a pixel image, drawn, and freed.
#include <cstdint>

#include "fuzz_support.h"
#include "kit/kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mirte_fuzz::WriteGameFile("Picture.png", data, size);
  const int pictures[] = {KitLoadImage("Picture.png"), KitLoadImageAlpha("Picture.png")};
  for (int picture : pictures) {
    int width = 0, height = 0;
    KitGetImageSize(picture, &width, &height);
    KitDrawImage(0, 0, picture, 1);
    KitDrawImageRotated(320, 240, 0.5, 1.0, picture, 1, 1);
    KitDeleteImage(picture);
  }
  const int pixels = KitLoadPixelImage("Picture.png");
  int r = 0, g = 0, b = 0, a = 0;
  KitGetPixel(pixels, 0, 0, &r, &g, &b, &a);
  KitDeletePixelImage(pixels);
  KitFlip();  // the picture's pixels are let go at the flip after its last picture
  return 0;
}
