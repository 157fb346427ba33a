// The fixed parties of the scripted battles and the enemies that join them during a
// boss battle: the set-ups, the reading of one enemy row into a slot, the placement
// from the right, the free slot of a summon, the four summons and the spirits' merge.
#pragma once

#include <cstdint>

// What the boss battles keep between turns: the Suika battle's heal count and the
// round of her last chains (both 0 at the start of each Suika battle), and whether
// the battle's one merge or talk has happened.
struct BossTurns {
  uint8_t suikaHealCount = 0;
  int32_t suikaChainsRound = 0;
  // The once-only events of the battle in progress.
  bool spiritsMerged = false;
  bool kaguyaTalkShown = false;
};
extern BossTurns bossTurns;
void ResetBossRecords();

// ---- the set-ups (each ends with the party placed and its graphics loaded) ---------------
// Three grimoires (absent) and the black box in slot 3.
void SetUpBlackBoxParty();
// Kaguya alone, with her six fire-wall pictures.
void SetUpKaguyaParty();
// Four spirits, slots 0 to 2 absent.
void SetUpSpiritParty();
// Two small Suikas (absent) and the big Suika in slot 2, 50 pixels further left.
void SetUpSuikaParty();
// Yugi alone, with her own standing, hit and silhouette pictures.
void SetUpYugiParty();
// The second party of the Alice battle: three dolls (absent) and Alice in slot 3, the
// battle's counters started afresh; the heroine's side stays as it is.
void SetUpAliceParty();

// ---- the summons (each acts for actingEnemy, the summoner) ------------------------------
// Each brings its newcomer into the free slot; with no free slot the summoner strikes
// instead (EnemyStrike).
void SummonBook();
void SummonDoll();
void SummonSpirit();
void SummonMiniSuika();
// The standing spirits rise out of sight and come down as one big spirit in slot 0.
void MergeSpirits();

// ---- rules, exposed for the tests --------------------------------------------------------
// Reads the row of the slot's kind from the enemy list into the slot and makes it a
// fresh, standing enemy: full HP, no status effects, no bullets, not charged, giving
// its reward. The bullet release frames of its kind are set.
void ReadEnemyRow(int slot);
// Makes a slot absent: built, but neither drawn nor acting (alive 0, removed 1).
void MakeAbsent(int slot);
// The slot a summon fills: the highest of 2, 1, 0 that is not alive; -1 when all three
// stand. Slot 3 is never filled.
int FreeSummonSlot();
// Places a slot left of its right neighbour (at x 540 when it is the rightmost,
// `rightmost`), `gap` pixels apart, at the height its size and altitude give; sets its
// home there.
void PlaceSlot(int slot, bool rightmost, int gap = 20);
// True when some slot below enemyCount is not alive.
bool SomeSlotFree();
// True when every slot below enemyCount is alive.
bool AllSlotsAlive();

// The merged spirit of n spirits.
struct MergedSpirit {
  int16_t hp = 0;
  int32_t strikePower = 0;
  double scale = 0;
};
MergedSpirit MergedSpiritOf(int n);
