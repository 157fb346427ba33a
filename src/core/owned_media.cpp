#include "core/owned_media.h"

#include "kit/kit.h"

OwnedPicture::OwnedPicture(const char* path) { Load(path); }

OwnedPicture::~OwnedPicture() {
  if (handle_ != -1) KitDeleteImage(handle_);
}

void OwnedPicture::Load(const char* path) {
  if (handle_ != -1) KitDeleteImage(handle_);
  KitSetTransparentColor(0, 123, 140);
  handle_ = KitLoadImage(path);
}

OwnedSound::OwnedSound(const char* path, int buffers) { Load(path, buffers); }

OwnedSound::~OwnedSound() {
  if (handle_ != -1) KitDeleteSound(handle_);
}

void OwnedSound::Load(const char* path, int buffers) {
  if (handle_ != -1) KitDeleteSound(handle_);
  handle_ = KitLoadSound(path, buffers);
}

OwnedFont::OwnedFont(const char* face, int size, int thickness, int type)
    : handle_(CreateFontToHandle(face, size, thickness, type)) {}

OwnedFont::~OwnedFont() {
  if (handle_ != -1) KitDeleteFont(handle_);
}
