/*
 * Each class holds one handle, with -1 meaning none, and deletes it before storing a replacement
 * or when destroyed. Pictures are loaded under the key colour (0, 123, 140), which is set again
 * before each plain load and put back after a keyed load, and are then handed to KitPrepareImage.
 * Sounds are loaded through LoadGroupSound at their group's volume. A font is made once in the
 * constructor and has no way to be replaced.
 */
#include "core/owned_media.h"

#include "kit/kit.h"

OwnedPicture::OwnedPicture(const char* path) { Load(path); }

OwnedPicture::~OwnedPicture() { Free(); }

void OwnedPicture::Free() {
  if (handle_ != -1) KitDeleteImage(handle_);
  handle_ = -1;
}

void OwnedPicture::Load(const char* path) {
  Free();
  // The key is set here too, so a plain load never inherits the colour of an earlier keyed load.
  KitSetTransparentColor(0, 123, 140);
  handle_ = KitLoadImage(path);
  Prepare();
}

void OwnedPicture::LoadKeyed(const char* path, int r, int g, int b) {
  // handle_ is overwritten just below, so it is not reset to -1 here.
  if (handle_ != -1) KitDeleteImage(handle_);
  KitSetTransparentColor(r, g, b);
  handle_ = KitLoadImage(path);
  KitSetTransparentColor(0, 123, 140);
  Prepare();
}

// A loop draws what it loads at once: the pixels are decoded on a worker while it
// loads the rest.
void OwnedPicture::Prepare() const {
  // An empty holder has nothing to prepare.
  if (handle_ != -1) KitPrepareImage(handle_, 0);
}

void OwnedPicture::Adopt(int handle) {
  // The adopted handle is deleted with this object from now on.
  if (handle_ != -1) KitDeleteImage(handle_);
  handle_ = handle;
}

OwnedSound::OwnedSound(SoundGroup group, const char* path) { Load(group, path); }

OwnedSound::~OwnedSound() { Free(); }

void OwnedSound::Free() {
  if (handle_ != -1) KitDeleteSound(handle_);
  handle_ = -1;
}

void OwnedSound::Load(SoundGroup group, const char* path) {
  Free();
  handle_ = LoadGroupSound(group, path);
}

void OwnedSound::Adopt(int handle) {
  if (handle_ != -1) KitDeleteSound(handle_);
  handle_ = handle;
}

// Having no Free or Load, the font lives exactly as long as the object.
OwnedFont::OwnedFont(const char* face, int size, int thickness, int type)
    : handle_(CreateFontToHandle(face, size, thickness, type)) {}

OwnedFont::~OwnedFont() {
  if (handle_ != -1) KitDeleteFont(handle_);
}
