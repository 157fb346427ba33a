#include "core/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/game_records.h"
#include "flow/game_reset.h"
#include "kit/audio_fixtures.h"
#include "kit/audio_state.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

std::set<int> SlotsOf(SoundGroup group) {
  std::set<int> slots;
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (SoundSlotGroup(slot) == group) slots.insert(slot);
  }
  return slots;
}

std::set<int> Range(int first, int last) {
  std::set<int> slots;
  for (int slot = first; slot <= last; ++slot) slots.insert(slot);
  return slots;
}

TEST(SoundBank, VolumeGroups) {
  // Every tune of the bank: the area's, the battle's, the shop's, the inn's, the
  // victory's and the rest tune.
  EXPECT_EQ(SlotsOf(SoundGroup::kMusic), (std::set<int>{0, 1, 2, 3, 4, 5, 41}));
  // Every effect: the get sound (17) and the footsteps (61) among them.
  std::set<int> effects = Range(7, 18);
  for (const std::set<int>& part : {Range(20, 40), Range(42, 70)}) {
    effects.insert(part.begin(), part.end());
  }
  EXPECT_EQ(SlotsOf(SoundGroup::kEffect), effects);
  // No group: only the slots never loaded.
  EXPECT_EQ(SlotsOf(SoundGroup::kNone), (std::set<int>{6, 19}));
}

TEST(SoundBank, SixtyFourFixedFiles) {
  int files = 0;
  for (int slot = 0; slot < kSoundSlots; ++slot) files += SoundSlotFile(slot) != nullptr;
  EXPECT_EQ(files, 64);
  EXPECT_STREQ(SoundSlotFile(kSeCancel), ".\\SE\\Cancel.ogg");
  EXPECT_STREQ(SoundSlotFile(kSeBom), ".\\SE\\Bom.ogg");
  EXPECT_STREQ(SoundSlotFile(kRestBgm), ".\\BGM\\Rest.mp3");
  EXPECT_STREQ(SoundSlotFile(kSeZuruzuru), ".\\SE\\Zuruzuru.wav");
  EXPECT_EQ(SoundSlotFile(kAreaBgm), nullptr);
  EXPECT_EQ(SoundSlotFile(kFootstepSe), nullptr);
  EXPECT_EQ(SoundSlotFile(-1), nullptr);
  EXPECT_EQ(SoundSlotFile(kSoundSlots), nullptr);
}

class SoundBankLoad : public mirte_test::HeadlessTest {
 protected:
  SoundBankLoad() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}
  void SetUp() override {
    std::vector<uint8_t> silence(400, 0);
    std::vector<uint8_t> wav = audio_fixtures::WavFile(1, 1, 8000, 16, silence);
    std::string bytes(wav.begin(), wav.end());
    // Every fixed slot's file, under its own name (Ogg and MP3 names hold WAV bytes,
    // which the kit reads by content).
    for (int slot = 0; slot < kSoundSlots; ++slot) {
      if (const char* file = SoundSlotFile(slot)) {
        std::string path = file + 2;  // past ".\"
        std::replace(path.begin(), path.end(), '\\', '/');
        folder_.Write(path, bytes);
      }
    }
    folder_.Write("SE/Start.wav", bytes);
    folder_.Write("BGM/Area.wav", bytes);
    HeadlessTest::SetUp();
  }
  int Volume(int slot) {
    kit::Sound* sound = kit::Audio().sounds.Get(soundBank.handles[slot]);
    return sound ? sound->volume : -1;
  }
};

TEST_F(SoundBankLoad, LoadsTheFixedFilesAndLeavesTheFieldSlotsEmpty) {
  LoadSoundBank();
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (SoundSlotFile(slot)) {
      EXPECT_GT(soundBank.handles[slot], 0) << slot;
    } else {
      EXPECT_EQ(soundBank.handles[slot], 0) << slot;
    }
  }
}

TEST_F(SoundBankLoad, EachVolumeGoesToItsOwnGroup) {
  LoadSoundBank();
  soundBank.handles[kAreaBgm] = KitLoadSound(".\\BGM\\Area.wav");
  soundBank.handles[kShopBgm] = KitLoadSound(".\\BGM\\Area.wav");
  soundBank.handles[kFootstepSe] = KitLoadSound(".\\BGM\\Area.wav");
  gameConfig = kDefaultGameConfig;
  gameConfig.bgmVolume = 90;
  gameConfig.seVolume = 120;
  ApplySeVolume();
  EXPECT_EQ(Volume(kSeSelect), 120);
  EXPECT_EQ(Volume(kSeZuruzuru), 120);
  EXPECT_EQ(Volume(kSeGetItem), 120);
  EXPECT_EQ(Volume(kFootstepSe), 120);
  EXPECT_EQ(Volume(kBattleBgm), 255);
  ApplyBgmVolume();
  EXPECT_EQ(Volume(kAreaBgm), 90);
  EXPECT_EQ(Volume(kBattleBgm), 90);
  EXPECT_EQ(Volume(kVictoryBgm), 90);
  EXPECT_EQ(Volume(kRestBgm), 90);
  EXPECT_EQ(Volume(kShopBgm), 90);
  EXPECT_EQ(Volume(kSeSelect), 120);
}

// The slots the field fills as places change come at their group's volume with every
// load: the area's, shop's and inn's tunes at the music volume; a place without the
// file leaves the slot silent.
TEST_F(SoundBankLoad, ASlotLoadedAgainTakesItsGroupsVolume) {
  gameConfig.bgmVolume = 70;
  for (int slot : {kAreaBgm, kShopBgm, kInnBgm}) {
    ReloadSlot(slot, ".\\BGM\\Area.wav");
    EXPECT_EQ(Volume(slot), 70) << slot;
    const int before = soundBank.handles[slot];
    ReloadSlot(slot, nullptr);
    EXPECT_EQ(Volume(slot), -1) << slot;
    EXPECT_EQ(soundBank.handles[slot], before);
    EXPECT_EQ(KitPlaySound(soundBank.handles[slot], 3, 1), -1);
  }
}

TEST_F(SoundBankLoad, PlayEffectFilePlaysAtTheEffectVolume) {
  gameConfig.seVolume = 40;
  int sound = PlayEffectFile(".\\SE\\Start.wav");
  ASSERT_GT(sound, 0);
  EXPECT_EQ(KitIsSoundPlaying(sound), 1);
  EXPECT_EQ(kit::Audio().sounds.Get(sound)->volume, 40);
  EXPECT_EQ(PlayEffectFile(".\\SE\\Missing.wav"), -1);
}

}  // namespace

namespace {

class SoundBankStandIn : public mirte_test::HeadlessTest {};

TEST_F(SoundBankStandIn, EveryFixedSlotLoadsFromTheGameFolder) {
  LoadSoundBank();
  for (int slot = 0; slot < kSoundSlots; ++slot) {
    if (SoundSlotFile(slot)) {
      EXPECT_GT(soundBank.handles[slot], 0) << SoundSlotFile(slot);
    }
  }
}

}  // namespace
