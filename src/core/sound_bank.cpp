// The sound bank: the fixed music and effect files, and the two volume groups.
#include "core/sound_bank.h"

#include <initializer_list>

#include "core/game_config.h"
#include "kit/kit.h"

namespace {

// One slot of the bank: the file loaded at start-up, if any, and the volume group whose setting
// the slot follows.
struct SlotEntry {
  const char* file;  // nullptr: filled by the field, or never loaded
  SoundGroup group;
};

using G = SoundGroup;

// Indexed by the same slot number as soundBank.handles and PlaySlot. A null file gets no handle
// from LoadSoundBank. A kNone group is never touched by the volume calls.
const SlotEntry kSlots[kSoundSlots] = {
    {nullptr, G::kMusic},                      // 0 area music
    {".\\BGM\\Battle.mp3", G::kMusic},         // 1
    {nullptr, G::kMusic},                      // 2 never loaded
    {nullptr, G::kMusic},                      // 3 shop music
    {nullptr, G::kMusic},                      // 4 inn music
    {".\\BGM\\Victory.mp3", G::kMusic},        // 5
    {nullptr, G::kNone},                       // 6
    {".\\SE\\Select.wav", G::kEffect},         // 7
    {".\\SE\\Cancel.ogg", G::kEffect},         // 8
    {".\\SE\\MoveCursor.wav", G::kEffect},     // 9
    {".\\SE\\Menu.wav", G::kEffect},           // 10
    {".\\SE\\Message.wav", G::kEffect},        // 11
    {".\\SE\\Bubu.wav", G::kEffect},           // 12
    {".\\SE\\Jump.wav", G::kEffect},           // 13
    {".\\SE\\Hammer.wav", G::kEffect},         // 14
    {".\\SE\\Sode.wav", G::kEffect},           // 15
    {".\\SE\\Aware.wav", G::kEffect},          // 16
    {".\\SE\\GetItem.wav", G::kEffect},        // 17
    {".\\SE\\Hit.wav", G::kEffect},            // 18
    {nullptr, G::kNone},                       // 19
    {".\\SE\\Drill.wav", G::kEffect},          // 20
    {".\\SE\\Pichun.wav", G::kEffect},         // 21
    {".\\SE\\NoDamage.wav", G::kEffect},       // 22
    {".\\SE\\Graze.wav", G::kEffect},          // 23
    {".\\SE\\Replace.wav", G::kEffect},        // 24
    {".\\SE\\Nice.wav", G::kEffect},           // 25
    {".\\SE\\Shot.wav", G::kEffect},           // 26
    {".\\SE\\LevelUp.wav", G::kEffect},        // 27
    {".\\SE\\Slash.wav", G::kEffect},          // 28
    {".\\SE\\Quake.wav", G::kEffect},          // 29
    {".\\SE\\Heal.wav", G::kEffect},           // 30
    {".\\SE\\UseItem.wav", G::kEffect},        // 31
    {".\\SE\\Parin.wav", G::kEffect},          // 32
    {".\\SE\\Sasen.wav", G::kEffect},          // 33
    {".\\SE\\Escape.wav", G::kEffect},         // 34
    {".\\SE\\Hiken.wav", G::kEffect},          // 35
    {".\\SE\\Dokan.wav", G::kEffect},          // 36
    {".\\SE\\Thunder.wav", G::kEffect},        // 37
    {".\\SE\\DoorOpen.wav", G::kEffect},       // 38
    {".\\SE\\DoorClose.wav", G::kEffect},      // 39
    {".\\SE\\BlockCrash.wav", G::kEffect},     // 40
    {".\\BGM\\Rest.mp3", G::kMusic},           // 41
    {".\\SE\\DrillCharge.wav", G::kEffect},    // 42
    {".\\SE\\Coin.wav", G::kEffect},           // 43
    {".\\SE\\Ikou.wav", G::kEffect},           // 44
    {".\\SE\\Save.wav", G::kEffect},           // 45
    {".\\SE\\HealBlock.wav", G::kEffect},      // 46
    {".\\SE\\Tumble.wav", G::kEffect},         // 47
    {".\\SE\\Bom.ogg", G::kEffect},            // 48
    {".\\SE\\Raser.wav", G::kEffect},          // 49
    {".\\SE\\JumpE1.wav", G::kEffect},         // 50
    {".\\SE\\Spell.wav", G::kEffect},          // 51
    {".\\SE\\HSlash.wav", G::kEffect},         // 52
    {".\\SE\\Throw.wav", G::kEffect},          // 53
    {".\\SE\\Hammer-Nice.wav", G::kEffect},    // 54
    {".\\SE\\power36.wav", G::kEffect},        // 55
    {".\\SE\\Switch.wav", G::kEffect},         // 56
    {".\\SE\\Goro.wav", G::kEffect},           // 57
    {".\\SE\\Paper.wav", G::kEffect},          // 58
    {".\\SE\\AliceA.wav", G::kEffect},         // 59
    {".\\SE\\Biri.wav", G::kEffect},           // 60
    {nullptr, G::kEffect},                     // 61 footsteps
    {".\\SE\\OnPeach.wav", G::kEffect},        // 62
    {".\\SE\\NiceHit.wav", G::kEffect},        // 63
    {".\\SE\\FUR.wav", G::kEffect},            // 64
    {".\\SE\\Zeppeki.wav", G::kEffect},        // 65
    {".\\SE\\nakama_change_IN.wav", G::kEffect},   // 66
    {".\\SE\\nakama_change_OUT.wav", G::kEffect},  // 67
    {".\\SE\\Solve.wav", G::kEffect},          // 68
    {".\\SE\\Boomelang.wav", G::kEffect},      // 69
    {".\\SE\\Zuruzuru.wav", G::kEffect},       // 70
};

}  // namespace

// Out-of-range slots give nullptr, the same answer as a slot with no fixed file.
const char* SoundSlotFile(int slot) {
  if (slot < 0 || slot >= kSoundSlots) return nullptr;
  return kSlots[slot].file;
}

SoundGroup SoundSlotGroup(int slot) {
  // kNone for an out-of-range slot makes VolumeOf, and so GroupVolume, give -1.
  if (slot < 0 || slot >= kSoundSlots) return SoundGroup::kNone;
  return kSlots[slot].group;
}

void LoadSoundBank() {
  for (int i = 0; i < 3; ++i) KitProcessMessages();
  // Only slots with a fixed file are loaded here; the others keep what soundBank holds until
  // ReloadSlot fills them. No volume is set, so loaded sounds stay at the kit's level until
  // ApplyVolumes runs.
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (kSlots[slot].file) soundBank.handles[slot] = KitLoadSound(kSlots[slot].file, 3, -1);
  }
}

namespace {

// The volume a group takes from GameConfig, -1 for no group.
int VolumeOf(SoundGroup group) {
  // gameConfig is read on each call, so a changed setting reaches the sounds on the next Apply
  // call.
  switch (group) {
    case SoundGroup::kMusic: return gameConfig.bgmVolume;
    case SoundGroup::kEffect: return gameConfig.seVolume;
    case SoundGroup::kNone: break;
  }
  // Both kNone and an unknown group value end here; LoadGroupSound then leaves the volume alone.
  return -1;
}

int GroupVolume(int slot) { return VolumeOf(SoundSlotGroup(slot)); }

void ApplyGroupVolume(SoundGroup group) {
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    // Null-file slots of the group are included, so music reloaded into slots 0, 3 and 4 also
    // follows the setting.
    if (kSlots[slot].group == group) KitSetSoundVolume(GroupVolume(slot), soundBank.handles[slot]);
  }
}

}  // namespace

void ApplyBgmVolume() { ApplyGroupVolume(SoundGroup::kMusic); }

void ApplySeVolume() { ApplyGroupVolume(SoundGroup::kEffect); }

void ApplyVolumes() {
  ApplyBgmVolume();
  ApplySeVolume();
}

// Out-of-range slots do nothing. The old sound is stopped and deleted before the new load, so it
// cannot keep playing under the replaced handle.
void ReloadSlot(int slot, const char* path) {
  if (slot < 0 || slot >= kSoundSlots) return;
  int& handle = soundBank.handles[slot];
  KitStopSound(handle);
  KitDeleteSound(handle);
  // A place without the file keeps the deleted handle: playing it does nothing.
  if (path) handle = LoadGroupSound(SoundSlotGroup(slot), path);
}

void StopPlaceMusic() {
  // Only the handles named here are stopped; other music slots keep playing.
  for (int slot : {kAreaBgm, kShopBgm, kInnBgm}) KitStopSound(soundBank.handles[slot]);
}

// The handle is returned as the kit gives it and is not stored in the bank; the caller keeps it.
int LoadGroupSound(SoundGroup group, const char* path) {
  const int sound = KitLoadSound(path, 3, -1);
  const int volume = VolumeOf(group);
  if (volume >= 0) KitSetSoundVolume(volume, sound);
  return sound;
}

// Each call loads a fresh sound at the effect volume and plays it at once. The returned handle is
// not kept by the bank, so repeated calls make new handles.
int PlayEffectFile(const char* path) {
  const int sound = LoadGroupSound(SoundGroup::kEffect, path);
  KitPlaySound(sound, 1, 1);
  return sound;
}

void PlaySlot(int slot, int type, int fromStart) {
  // Out-of-range slots are ignored; type and fromStart are passed to KitPlaySound unchanged.
  if (slot < 0 || slot >= kSoundSlots) return;
  KitPlaySound(soundBank.handles[slot], type, fromStart);
}
