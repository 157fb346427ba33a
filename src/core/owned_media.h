// Pictures, sounds and fonts a loop loads for itself, freed when they go out of scope, so
// that every way out of the loop (a choice, a cancel, a closing window) frees them.
//
//   OwnedPicture window(".\\Graphic\\BattleWindow.png");
//   OwnedSound jingle(SoundGroup::kMusic, ".\\BGM\\nakama.mp3");
//   KitDrawImage(20, 60, window.Handle(), 1);
//   KitPlaySound(jingle.Handle(), 1, 1);
#pragma once

#include "core/sound_bank.h"

// A picture loaded under the key colour (0, 123, 140).
class OwnedPicture {
 public:
  OwnedPicture() = default;  // holds nothing (the handle -1 draws nothing)
  explicit OwnedPicture(const char* path);
  ~OwnedPicture();
  OwnedPicture(const OwnedPicture&) = delete;
  OwnedPicture& operator=(const OwnedPicture&) = delete;

  int Handle() const { return handle_; }
  // Frees the picture held and loads another.
  void Load(const char* path);
  // The same under another key colour; the key goes back to (0, 123, 140) after.
  void LoadKeyed(const char* path, int r, int g, int b);
  // Frees the picture held and takes charge of a handle made elsewhere (a derived
  // picture, a silhouette).
  void Adopt(int handle);
  // Frees the picture held; the object then holds nothing.
  void Free();

 private:
  void Prepare() const;

  int handle_ = -1;
};

// A sound loaded at its group's volume (LoadGroupSound).
class OwnedSound {
 public:
  OwnedSound() = default;  // holds nothing (the handle -1 plays nothing)
  OwnedSound(SoundGroup group, const char* path);
  ~OwnedSound();
  OwnedSound(const OwnedSound&) = delete;
  OwnedSound& operator=(const OwnedSound&) = delete;

  int Handle() const { return handle_; }
  // Frees the sound held and loads another.
  void Load(SoundGroup group, const char* path);
  // Frees the sound held and takes charge of a handle loaded elsewhere (the one
  // PlayEffectFile returns).
  void Adopt(int handle);
  // Frees the sound held; the object then holds nothing.
  void Free();

 private:
  int handle_ = -1;
};

// A font made with CreateFontToHandle for one loop's own text.
class OwnedFont {
 public:
  OwnedFont(const char* face, int size, int thickness, int type);
  ~OwnedFont();
  OwnedFont(const OwnedFont&) = delete;
  OwnedFont& operator=(const OwnedFont&) = delete;

  int Handle() const { return handle_; }

 private:
  int handle_ = -1;
};
