// Each place has its own music and footsteps; the three stage title cards.
#include "field/area_music.h"

#include <algorithm>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/silhouettes.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

// Stage 0 areas not listed (such as 0, 2, 3 and 4) and any unknown stage return nullptr. Stage 2
// areas 1–2 share the Stage0 tune.
const char* AreaMusicFile(int stage, int area) {
  switch (stage) {
    case 0:
      if (area == 1 || area == 5 || area == 7) return ".\\BGM\\Stage0.mp3";
      if (area == 6) return ".\\BGM\\Cave.mp3";
      if (area == 8) return ".\\BGM\\Town.mp3";
      return nullptr;
    case 1: return ".\\BGM\\Cave.mp3";
    case 2: return area <= 2 ? ".\\BGM\\Stage0.mp3" : ".\\BGM\\Forest.mp3";
    case 3: return area <= 5 ? ".\\BGM\\Chikurin.mp3" : ".\\BGM\\Eientei.mp3";
    case 4: return area <= 1 ? ".\\BGM\\Stage0.mp3" : ".\\BGM\\stage3_titei2.mp3";
    default: return nullptr;
  }
}

// Stage 4 and any other stage return nullptr, so no footsteps play there.
const char* FootstepFile(int stage, int area) {
  switch (stage) {
    case 0: return (area == 6 || area == 8) ? ".\\SE\\Walk_Stone.wav" : ".\\SE\\Walk_Ground.wav";
    case 1: return ".\\SE\\Walk_Stone.wav";
    case 2: return ".\\SE\\Walk_Ground.wav";
    case 3: return area <= 5 ? ".\\SE\\Walk_Stone.wav" : ".\\SE\\Walk_Room.wav";
    default: return nullptr;
  }
}

namespace {

// Returns a reference, so callers can both read a handle and store a new one.
int& Slot(int slot) { return soundBank.handles[slot]; }

void StopAndDelete(int slot) {
  KitStopSound(Slot(slot));
  KitDeleteSound(Slot(slot));
}

}  // namespace

// The music is reloaded before SetFootstepSound. The shop and inn slots get a file only in the
// town and nullptr elsewhere.
void PlayAreaMusic() {
  FieldState& f = fieldState;
  const bool town = IsTown();
  ReloadSlot(kAreaBgm, AreaMusicFile(f.stage, f.area));
  ReloadSlot(kShopBgm, town ? ".\\BGM\\Shop.mp3" : nullptr);
  ReloadSlot(kInnBgm, town ? ".\\BGM\\Paru.mp3" : nullptr);
  KitPlaySound(Slot(kAreaBgm), 3, 1);
  // A new tune starts at the music volume: a fade-in left from a battle was the old
  // tune's.
  f.bgmFadeStep = 0;
  SetFootstepSound();
}

// Acts only while bgmFadeStep is above 0, which ReturnFromBattle sets to 1. It then sets the
// place's music slot to the full music volume.
void FinishMusicFadeIn() {
  FieldState& f = fieldState;
  if (f.bgmFadeStep <= 0) return;
  KitSetSoundVolume(gameConfig.bgmVolume, Slot(PlaceMusicSlot()));
  f.bgmFadeStep = 0;
}

// The old footstep sound is stopped and deleted before the new one loads. A place with no
// footsteps stores -1.
void SetFootstepSound() {
  StopAndDelete(kFootstepSe);
  const char* steps = FootstepFile(fieldState.stage, fieldState.area);
  Slot(kFootstepSe) = steps ? LoadGroupSound(SoundSlotGroup(kFootstepSe), steps) : -1;
}

// ---- stage title cards ---------------------------------------------------------------

namespace {

struct Silhouette {
  const char* file;
  int x, y;
  double scale;
};

// storyPoint is both the gate (the card shows only below it) and the value written once the card
// ends.
struct TitleCard {
  int storyPoint;
  const char* logo;
  const char* portrait;
  std::vector<Silhouette> silhouettes;
  const char* caption;
};

// The table is built on the first call. card must be 0, 1 or 2; the callers check this.
const TitleCard& Card(int card) {
  static const TitleCard cards[3] = {
      {kStoryMagicForestEntered, ".\\Graphic\\Rogo-Stage1.png", ".\\Graphic\\Mirte-Angry2.png",
       {{".\\Graphic\\Goriate1.png", 400, 270, 0.5}, {".\\Graphic\\Alice1.png", 580, 377, 0.25}},
       "しがない人形遣い"},
      {kStoryBambooForestEntered, ".\\Graphic\\Rogo-Stage2.png", ".\\Graphic\\Mirte-Angry2.png",
       {{".\\Graphic\\Kaguya1.png", 480, 377, 0.25}},
       "ふじみのニート"},
      {kStoryUndergroundEntered, ".\\Graphic\\Rogo-Stage3.png", ".\\Graphic\\Mirte-AngryS2.png",
       {{".\\Graphic\\Suika5.png", 290, 380, 0.25},
        {".\\Graphic\\Suika4.png", 360, 380, 0.25},
        {".\\Graphic\\Suika3.png", 430, 380, 0.25},
        {".\\Graphic\\Suika2.png", 500, 380, 0.25},
        {".\\Graphic\\Suika1.png", 570, 380, 0.25}},
       "一鬼当千"},
  };
  return cards[card];
}

struct CardPictures {
  int logo = -1, portrait = -1;
  std::vector<int> silhouettes;
};

// The whole card; with an opacity of 0 or more the silhouettes and the caption (and
// with fadeAll the logo and the portrait too) are blended at it.
void DrawCard(const TitleCard& card, const CardPictures& pictures, int opacity, bool fadeAll) {
  // An opacity of -1 draws everything opaque. With fadeAll false, the logo and portrait stay
  // opaque while the silhouettes and caption fade. std::min keeps the blend at 255 or below.
  KitClearScreen();
  if (opacity >= 0 && fadeAll) KitSetBlendMode(1, std::min(opacity, 255));
  KitDrawImage(40, 40, pictures.logo, 1);
  KitDrawImageRotated(120, 374, 0.25, 0.0, pictures.portrait, 1);
  if (opacity >= 0) KitSetBlendMode(1, std::min(opacity, 255));
  for (size_t k = 0; k < card.silhouettes.size(); ++k) {
    const Silhouette& s = card.silhouettes[k];
    KitDrawImageRotated(s.x, s.y, s.scale, 0.0, pictures.silhouettes[k], 1);
  }
  KitDrawText(40, 140, card.caption, KitGetColor(255, 255, 255), Font(4), 0);
  // The blend is reset so that later drawing is not blended.
  if (opacity >= 0) KitSetBlendMode(0, 0);
}

}  // namespace

// Returns kStoryStart (0) for any number outside 0..2.
int TitleCardStoryPoint(int card) { return card >= 0 && card <= 2 ? Card(card).storyPoint : kStoryStart; }

void ShowStageTitleCard(int card) {
  FieldState& f = fieldState;
  if (card < 0 || card > 2) return;
  const TitleCard& c = Card(card);
  // After a showing, storyProgress equals the card's point, so a second call returns here. A later
  // story point skips the card too.
  if (f.storyProgress >= c.storyPoint) return;

  KitWait(500);
  KitStopSound(Slot(kAreaBgm));
  int jingle = LoadGroupSound(SoundGroup::kMusic, ".\\BGM\\stage_logo_short.mp3");
  KitPlaySound(jingle, 1, 1);
  CardPictures pictures;
  pictures.logo = KitLoadImage(c.logo);
  int w = 0, h = 0;
  // The logo's width drives the wipe: at i = 60 the left half is drawn, and at i = 120 all of it.
  KitGetImageSize(pictures.logo, &w, &h);
  pictures.portrait = KitLoadImage(c.portrait);
  for (const Silhouette& s : c.silhouettes) pictures.silhouettes.push_back(MakeWhiteSilhouette(s.file));

  // Once the window closes, every later phase is skipped, but story progress is still raised and
  // the pictures and jingle are freed.
  bool open = true;
  // The logo is wiped in from the left over the last picture of the menu.
  for (int i = 0; i <= 120 && open; ++i) {
    if (KitProcessMessages() != 0) {
      open = false;
      break;
    }
    KitDrawImagePart(40, 40, 0, 0, (i * w) / 120, h, pictures.logo, 1);
    KitDrawImageRotated(120, 374, 0.25, 0.0, pictures.portrait, 1);
    KitFlip();
  }
  if (open) KitWait(500);
  for (int i = 0; i < 120 && open; ++i) {
    if (KitProcessMessages() != 0) {
      open = false;
      break;
    }
    // The opacity rises by 2.2 a frame: 0 at i = 0 and 261 at i = 119, which DrawCard caps at 255.
    DrawCard(c, pictures, static_cast<int>(2.2 * i), false);
    KitFlip();
  }
  while (open) {
    if (KitProcessMessages() != 0) {
      open = false;
      break;
    }
    DrawCard(c, pictures, -1, false);
    f.pad.Read();
    // The card holds until pad A is pressed or the window closes.
    if (f.pad.Pressed(gameConfig.padA)) {
      f.pad.Settle();
      break;
    }
    f.pad.Roll();
    KitFlip();
  }
  for (int i = 0; i < 120 && open; ++i) {
    if (KitProcessMessages() != 0) break;
    // Fades from 255: at i = 119, 255 − 261.8 truncates to -6, and std::max makes it 0.
    DrawCard(c, pictures, std::max(0, static_cast<int>(255 - 2.2 * i)), true);
    KitFlip();
  }

  f.storyProgress = static_cast<int16_t>(c.storyPoint);
  for (int s : pictures.silhouettes) KitDeleteImage(s);
  KitDeleteImage(pictures.portrait);
  KitDeleteImage(pictures.logo);
  KitDeleteSound(jingle);
}
