// The 71 sound handles every part of the game plays directly.
#pragma once

#include <cstdint>

constexpr int kSoundSlots = 71;

// Slot numbers, named by the file or role loaded into them.
enum SoundSlot : int {
  kAreaBgm = 0,         // the current area's music (the field loads it)
  kBattleBgm = 1,       // BGM\Battle.mp3
  kSlot2Unused = 2,     // not loaded, only ever stopped
  kShopBgm = 3,         // the shop's music (town only; the field loads it)
  kInnBgm = 4,          // the inn's music (town only; the field loads it)
  kVictoryBgm = 5,      // BGM\Victory.mp3
  kSlot6Unused = 6,
  kSeSelect = 7,
  kSeCancel = 8,        // Cancel.ogg
  kSeMoveCursor = 9,
  kSeMenu = 10,
  kSeMessage = 11,
  kSeBubu = 12,
  kSeJump = 13,
  kSeHammer = 14,
  kSeSode = 15,
  kSeAware = 16,
  kSeGetItem = 17,
  kSeHit = 18,
  kSlot19Unused = 19,
  kSeDrill = 20,
  kSePichun = 21,
  kSeNoDamage = 22,
  kSeGraze = 23,
  kSeReplace = 24,
  kSeNice = 25,
  kSeShot = 26,
  kSeLevelUp = 27,
  kSeSlash = 28,
  kSeQuake = 29,
  kSeHeal = 30,
  kSeUseItem = 31,
  kSeParin = 32,
  kSeSasen = 33,
  kSeEscape = 34,
  kSeHiken = 35,
  kSeDokan = 36,
  kSeThunder = 37,
  kSeDoorOpen = 38,
  kSeDoorClose = 39,
  kSeBlockCrash = 40,
  kRestBgm = 41,        // BGM\Rest.mp3, played waiting for its end
  kSeDrillCharge = 42,
  kSeCoin = 43,
  kSeIkou = 44,
  kSeSave = 45,
  kSeHealBlock = 46,
  kSeTumble = 47,
  kSeBom = 48,          // Bom.ogg
  kSeRaser = 49,
  kSeJumpE1 = 50,
  kSeSpell = 51,
  kSeHSlash = 52,
  kSeThrow = 53,
  kSeHammerNice = 54,
  kSePower36 = 55,
  kSeSwitch = 56,
  kSeGoro = 57,
  kSePaper = 58,
  kSeAliceA = 59,
  kSeBiri = 60,
  kFootstepSe = 61,     // the current area's footsteps (the field loads it)
  kSeOnPeach = 62,
  kSeNiceHit = 63,
  kSeFur = 64,
  kSeZeppeki = 65,
  kSeNakamaChangeIn = 66,
  kSeNakamaChangeOut = 67,
  kSeSolve = 68,
  kSeBoomelang = 69,
  kSeZuruzuru = 70,
};

// Which volume a sound takes from GameConfig: every tune the music volume, every effect
// the effect volume. A slot of the bank takes it whenever the volumes are applied and
// whenever the field loads the slot again; a sound loaded outside the bank takes it as
// it is loaded (LoadGroupSound). Only the slots never loaded belong to no group.
enum class SoundGroup { kNone, kMusic, kEffect };

struct SoundBank {
  int handles[kSoundSlots] = {};
};

// Plain data: zero until LoadSoundBank fills the fixed slots.
extern SoundBank soundBank;

// The file loaded into a fixed slot, or nullptr for the slots the field fills and
// the ones never loaded.
const char* SoundSlotFile(int slot);
SoundGroup SoundSlotGroup(int slot);

// Loads the 64 fixed files into their slots (pumping messages three times first).
void LoadSoundBank();
// bgmVolume to every music slot: the area, battle, shop, inn, victory and rest music.
void ApplyBgmVolume();
// seVolume to every effect slot, the get sound and the footsteps among them.
void ApplySeVolume();
// Both, as the volumes are read at start: every sound of the bank is heard at its
// volume from the first frame on.
void ApplyVolumes();
// Stops and deletes the sound of a slot the field fills as places change (the area,
// shop and inn music) and loads `path` into it (nothing for nullptr) at its group's
// volume.
void ReloadSlot(int slot, const char* path);
// Stops the music of the place, whichever room she is in: the area's, the shop's and
// the inn's.
void StopPlaceMusic();
// Loads a sound (3 play buffers) at its group's volume and returns its handle: every
// sound the game loads for itself, outside the bank's fixed files, comes through here.
int LoadGroupSound(SoundGroup group, const char* path);
// Loads an effect outside the bank at the effect volume, plays it once in the
// background from the start and returns its handle (freed with all sounds at the end).
int PlayEffectFile(const char* path);
// Plays a slot: type 1 once in the background, 3 looped, 0 waiting for its end.
void PlaySlot(int slot, int type = 1, int fromStart = 1);
