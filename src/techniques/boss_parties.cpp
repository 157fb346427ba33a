/*
 * Builds the fixed enemy parties of the scripted boss battles and animates the enemies that join
 * or merge during them. Each set-up writes kinds from slot 0 with SetParty, builds the battle,
 * then marks the summon slots absent, leaving the boss in the highest slot. A summon claims the
 * highest free slot among 0 to 2 through TakeFreeSlot, which reads the row and places the newcomer
 * left of its neighbour. It then flies the newcomer from the summoner to that home in blocking
 * frame loops that stop early once the battle window closes. bossTurns is cleared both by
 * ResetBossRecords and by the Suika set-up.
 */
#include "techniques/boss_parties.h"

#include <algorithm>
#include <string>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "battle/battle_overlays.h"
#include "battle/enemy_list.h"
#include "battle/enemy_turn.h"
#include "battle/picture_copies.h"
#include "core/enemy_kinds.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "techniques/battle_talk.h"
#include "techniques/boss_blow.h"

BossTurns bossTurns;

void ResetBossRecords() { bossTurns = BossTurns{}; }

namespace {

// Index of the boss slot; loops bounded by `< kLastSlot` touch only the summon slots 0 to 2.
constexpr int kLastSlot = 3;

// The transparent colour is set before every load so that it applies to the picture being loaded.
int Picture(const char* name) {
  KitSetTransparentColor(0, 123, 140);
  return KitLoadImage((std::string(".\\Graphic\\") + name).c_str(), 0);
}

// Fills slots from 0 upward in the order given and sets enemyCount to the number of kinds, e.g.
// four kinds give slots 0 to 3 and a count of 4; no other field is touched.
void SetParty(std::initializer_list<int16_t> kinds) {
  int slot = 0;
  for (int16_t kind : kinds) battleEnemies[slot++].kind = kind;
  battleState.enemyCount = slot;
}

// The heroine's side of every summon frame: the scene, the heroine standing and the
// partner.
void DrawSummonBackground() {
  DrawBattleScene();
  DrawHeroine(0);
  DrawPartner(0);
}

// Run at the end of each summon so that no enemy below enemyCount is left in an action pose.
void AllStanding() {
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i) battleEnemies[i].pose = 0;
}

// The first part of every summon: the free slot gets its kind and its row and is
// placed. -1 when no slot is free (the summoner strikes instead).
int TakeFreeSlot(int16_t kind, int gap) {
  // The kind is written before ReadEnemyRow because the row is looked up by kind, and placing
  // comes last because it needs the row's size. The slot is placed against slot + 1, which must
  // already stand in its place.
  const int slot = FreeSummonSlot();
  if (slot < 0) {
    EnemyStrike();
    return -1;
  }
  battleEnemies[slot].kind = kind;
  ReadEnemyRow(slot);
  EmptySceneStep(slot);
  PlaceSlot(slot, false, gap);
  return slot;
}

}  // namespace

// ---- rows, places and slots ---------------------------------------------------------------

void ReadEnemyRow(int slot) {
  // An out-of-range slot is ignored and nothing changes.
  if (slot < 0 || slot >= kBattleEnemySlots) return;
  BattleEnemy& e = battleEnemies[slot];
  ApplyEnemyStats(e, EnemyList().Row(e.kind));
  e.alive = 1;
  e.removed = 0;
  e.pose = 0;
  // HP is filled only after ApplyEnemyStats has set maxHp from the row; baseDefence keeps the
  // row's defence as the value to return to.
  e.hp = e.maxHp;
  e.baseDefence = e.defence;
  e.charged = 0;
  e.noReward = 0;
  e.statusEffects.clear();
  e.bSpawnFrames = BulletSpawnFrames(e.kind, false, difficulty);
  e.cSpawnFrames = BulletSpawnFrames(e.kind, true, difficulty);
  battleState.actionDamage[slot] = 0;
}

// Leaves HP, kind and place as they were; a summon rereads the whole row anyway.
void MakeAbsent(int slot) {
  battleEnemies[slot].alive = 0;
  battleEnemies[slot].removed = 1;
}

// Scans from slot 2 downward so the slot beside the boss fills first: with slots 0 and 2 down it
// returns 2, and the next summon gets 0. It ignores enemyCount.
int FreeSummonSlot() {
  for (int slot = 2; slot >= 0; --slot)
    if (!battleEnemies[slot].alive) return slot;
  return -1;
}

// Bounded by enemyCount as well as the array, so with Kaguya alone (count 1) only slot 0 is looked
// at.
bool SomeSlotFree() {
  for (int i = 0; i < battleState.enemyCount && i < kBattleEnemySlots; ++i)
    if (!battleEnemies[i].alive) return true;
  return false;
}

bool AllSlotsAlive() { return !SomeSlotFree(); }

void PlaceSlot(int slot, bool rightmost, int gap) {
  if (slot < 0 || slot >= kBattleEnemySlots) return;
  BattleEnemy& e = battleEnemies[slot];
  int w = 0, h = 0;
  PlacementSize(slot, w, h);
  // Worked example: neighbour at x 540, own width 400, neighbour's width 480, gap 20 gives x = 540
  // - (50 + 60 + 20) = 410. Each slot reads slot + 1's x, so placing must run right to left.
  if (rightmost || slot + 1 >= kBattleEnemySlots) {
    e.x = 540;
  } else {
    int nextW = 0, nextH = 0;
    PlacementSize(slot + 1, nextW, nextH);
    e.x = battleEnemies[slot + 1].x - static_cast<float>(w / 8 + nextW / 8 + gap);
  }
  // A height of 640 gives y 280, lifted to 180 at altitude 2 and to 260 at altitude 1.
  float y = static_cast<float>(360 - h / 8);
  if (e.altitude == 2) y -= 100;
  if (e.altitude == 1) y -= 20;
  e.y = y;
  e.homeX = e.x;
  e.homeY = e.y;
}

// n 4 gives HP 40, strike power 10 and scale 0.85; n 1 gives 10, 4 and 0.4.
MergedSpirit MergedSpiritOf(int n) {
  return {static_cast<int16_t>(10 * n), 2 * n + 2, 0.25 + 0.15 * n};
}

// ---- the set-ups --------------------------------------------------------------------------

void SetUpBlackBoxParty() {
  SetParty({kEnemyGrimoire, kEnemyGrimoire, kEnemyGrimoire, kEnemyBlackBox});
  SetUpBattle();
  // The grimoires are made absent only after SetUpBattle has built them, so their slots wait,
  // built, for the box's summons.
  for (int i = 0; i < kLastSlot; ++i) MakeAbsent(i);
}

void SetUpKaguyaParty() {
  SetParty({kEnemyKaguya});
  SetUpBattle();
  // Frames 3 and 2 repeat after 4, so cycling through the six runs up and back down.
  static const char* const kWall[6] = {"FireWall1.png", "FireWall2.png", "FireWall3.png",
                                       "FireWall4.png", "FireWall3.png", "FireWall2.png"};
  for (int i = 0; i < 6; ++i) {
    // Each old picture is freed before its index is refilled.
    KitDeleteImage(battleScene.fireWallPictures[i], 0);
    battleScene.fireWallPictures[i] = Picture(kWall[i]);
  }
}

void SetUpSpiritParty() {
  SetParty({kEnemySpirit, kEnemySpirit, kEnemySpirit, kEnemySpirit});
  SetUpBattle();
  for (int i = 0; i < kLastSlot; ++i) MakeAbsent(i);
}

void SetUpSuikaParty() {
  SetParty({kEnemySuika, kEnemySuika, kEnemyGiantSuika});
  SetUpBattle();
  // Shifted after SetUpBattle has placed it; moving homeX too makes every move return to the
  // shifted spot.
  battleEnemies[2].x -= 50;
  battleEnemies[2].homeX -= 50;
  MakeAbsent(0);
  MakeAbsent(1);
  bossTurns = BossTurns{};
}

void SetUpYugiParty() {
  // lists refers to Yugi's lists in the sprite bank, so the changes below replace what is drawn
  // for her; each of the four poses is freed and emptied before it is refilled.
  PictureList(&lists)[kEnemyLists] = spriteBank.enemyA[kEnemyYugi];
  for (int pose : {0, 1, 6, 10}) {
    for (int picture : lists[pose]) KitDeleteImage(picture, 0);
    lists[pose].clear();
  }
  // Thirteen frames rising from E1 to E4 and back down to E2, so the cycle runs up and back.
  static const char* const kStanding[13] = {"YugiE1.png", "YugiE1.png", "YugiE1.png", "YugiE1.png", "YugiE1.png",
                                            "YugiE2.png", "YugiE3.png", "YugiE4.png", "YugiE4.png", "YugiE4.png",
                                            "YugiE4.png", "YugiE3.png", "YugiE2.png"};
  for (const char* name : kStanding) lists[0].push_back(Picture(name));
  lists[1].push_back(Picture("Yugi-Damage.png"));
  lists[6].push_back(MakeSilhouettePicture(".\\Graphic\\Yugi-Damage.png"));
  lists[10].push_back(MakeSilhouettePicture(".\\Graphic\\Yugi-Damage.png"));
  SetParty({kEnemyYugi});
  SetUpBattle();
}

// No SetUpBattle here. All four rows are read directly, and slots are placed from 3 down so that
// each right neighbour already has its x.
void SetUpAliceParty() {
  StartBattleCounters();
  SetParty({kEnemyDoll, kEnemyDoll, kEnemyDoll, kEnemyAlice});
  for (int i = 0; i <= kLastSlot; ++i) ReadEnemyRow(i);
  for (int i = 0; i < kLastSlot; ++i) MakeAbsent(i);
  for (int i = kLastSlot; i >= 0; --i) PlaceSlot(i, i == kLastSlot);
}

// ---- the summons --------------------------------------------------------------------------

void SummonBook() {
  // Three phases: 30 frames of the open box, a 20-frame flight from 10 pixels above the box to the
  // newcomer's home, then 30 still frames.
  const int box = battleState.actingEnemy;
  if (box >= kBattleEnemySlots) return;
  OwnedPicture open(".\\Graphic\\BlackBox-Open.png");
  OwnedPicture book(".\\Graphic\\Book1.png");
  auto drawBox = [&] {
    const BattleEnemy& b = battleEnemies[box];
    DrawCentred(b.x, b.y, 0.25, open.Handle());
  };
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    DrawSummonBackground();
    drawBox();
    DrawOtherEnemies(box);
    KitFlip();
  }
  // With no free slot the box has already struck inside TakeFreeSlot; the pictures are freed as
  // they leave scope.
  const int slot = TakeFreeSlot(kEnemyGrimoire, 20);
  if (slot < 0) return;
  BattleEnemy& e = battleEnemies[slot];
  const float startX = battleEnemies[box].x, startY = battleEnemies[box].y - 10;
  // A twentieth of the distance per frame lands the book on home after 20 frames, e.g. home 100
  // pixels left gives vx -5.
  e.vx = (e.homeX - startX) / 20;
  e.vy = (e.homeY - startY) / 20;
  e.x = startX;
  e.y = startY;
  for (int f = 0; f < 20 && BattleWindowOpen(); ++f) {
    e.x += e.vx;
    e.y += e.vy;
    DrawSummonBackground();
    drawBox();
    DrawOtherEnemies(box, slot);
    // The book grows from nothing to 0.2375 of its size as f runs to 19.
    DrawCentred(e.x, e.y, 0.0125 * f, book.Handle());
    KitFlip();
  }
  // Snapped home, as the loop may stop early when the window closes.
  e.x = e.homeX;
  e.y = e.homeY;
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    DrawSummonBackground();
    drawBox();
    DrawOtherEnemies(box);
    KitFlip();
  }
  AllStanding();
}

void SummonDoll() {
  const int alice = battleState.actingEnemy;
  if (alice >= kBattleEnemySlots) return;
  // The doll starts 20 pixels left of Alice and covers a tenth of the distance per frame, reaching
  // home in 10 frames.
  const int slot = TakeFreeSlot(kEnemyDoll, 20);
  if (slot < 0) return;
  OwnedPicture summoning(".\\Graphic\\Alice-B.png");
  OwnedPicture doll(".\\Graphic\\ShanhaiE1.png");
  BattleEnemy& e = battleEnemies[slot];
  const BattleEnemy& a = battleEnemies[alice];
  e.x = a.x - 20;
  e.y = a.y;
  e.vx = (e.homeX - e.x) / 10;
  e.vy = (e.homeY - e.y) / 10;
  auto frame = [&](bool flying) {
    DrawSummonBackground();
    DrawCentred(a.x, a.y, 0.25, summoning.Handle());
    if (flying) {
      DrawOtherEnemies(alice, slot);
      DrawCentred(e.x, e.y, 0.25, doll.Handle());
    } else {
      DrawOtherEnemies(alice);
    }
    KitFlip();
  };
  for (int f = 0; f < 10 && BattleWindowOpen(); ++f) {
    e.x += e.vx;
    e.y += e.vy;
    frame(true);
  }
  e.x = e.homeX;
  e.y = e.homeY;
  for (int f = 0; f < 10 && BattleWindowOpen(); ++f) frame(false);
  AllStanding();
}

void SummonSpirit() {
  const int summoner = battleState.actingEnemy;
  if (summoner >= kBattleEnemySlots) return;
  BattleEnemy& s = battleEnemies[summoner];
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    // Shakes the summoner on even frames, alternately 2 pixels right and 2 left.
    if (f % 2 == 0) s.x += (f / 2) % 2 == 0 ? 2.0f : -2.0f;
    DrawSummonBackground();
    DrawEnemyAction(static_cast<uint8_t>(summoner), 0, 0);
    DrawOtherEnemies(summoner);
    KitFlip();
  }
  const int slot = TakeFreeSlot(kEnemySpirit, 20);
  if (slot < 0) return;
  BattleEnemy& e = battleEnemies[slot];
  const float startX = s.x;
  e.x = s.x;
  e.y = s.y;
  for (int f = 0; f < 20 && BattleWindowOpen(); ++f) {
    // The sideways step is fixed from the start, 20 equal steps; the vertical step runs from -10
    // to 9, an arc that ends 10 pixels above its start.
    e.x += (e.homeX - startX) / 20;
    e.y += static_cast<float>(f - 10);
    DrawSummonBackground();
    DrawEnemies();
    KitFlip();
  }
  // The landing height comes from slot 3's y.
  e.y = battleEnemies[kLastSlot].y;
  for (int f = 0; f < 10 && BattleWindowOpen(); ++f) {
    DrawSummonBackground();
    DrawEnemies();
    KitFlip();
  }
  AllStanding();
}

void SummonMiniSuika() {
  const int suika = battleState.actingEnemy;
  if (suika >= kBattleEnemySlots) return;
  // Played before the slot is taken, so it is heard even when Suika strikes instead.
  PlaySlot(kSeNakamaChangeOut);
  const int slot = TakeFreeSlot(kEnemySuika, 0);
  if (slot < 0) return;
  OwnedPicture summoning(".\\Graphic\\Suika-Summon.png");
  OwnedPicture mini(".\\Graphic\\Suika3.png");
  BattleEnemy& e = battleEnemies[slot];
  // The mini starts 40 pixels left of slot 2.
  const BattleEnemy& big = battleEnemies[2];
  const float startX = big.x - 40;
  e.x = startX;
  e.y = big.y;
  e.vy = 0;
  auto draw = [&](bool flying) {
    DrawSummonBackground();
    DrawCentred(battleEnemies[suika].x, battleEnemies[suika].y, 1.0, summoning.Handle());
    DrawOtherEnemies(suika, flying ? slot : -1);
    if (flying) DrawCentred(e.x, e.y, 0.25, mini.Handle());
    KitFlip();
  };
  for (int f = 0; f < 40 && BattleWindowOpen(); ++f) {
    // Falls with speed growing 0.2 per frame from 0, stopped at homeY by the min: after f frames
    // it has dropped 0.1 f (f - 1), 156 after 40.
    e.x += (e.homeX - startX) / 40;
    e.y = std::min(e.y + e.vy, e.homeY);
    e.vy += 0.2f;
    draw(true);
  }
  e.x = e.homeX;
  e.y = e.homeY;
  for (int f = 0; f < 15 && BattleWindowOpen(); ++f) draw(false);
  AllStanding();
}

// ---- the merge -----------------------------------------------------------------------------

namespace {

void DrawMergeFrame(bool allSpirits) {
  DrawBattleScene();
  DrawHeroine(playerState.heroinePose);
  for (int i = 0; i <= kLastSlot; ++i) {
    if (!battleEnemies[i].alive) continue;
    // With allSpirits every standing slot takes its action pose; otherwise only slot 3, the
    // speaker, does.
    if (allSpirits || i == kLastSlot)
      DrawEnemyAction(static_cast<uint8_t>(i), 0, 0);
    else
      DrawEnemy(static_cast<int8_t>(i), 0);
  }
  DrawPartner(0);
}

}  // namespace

void MergeSpirits() {
  BattleState& b = battleState;
  const BattleEnemy& speaker = battleEnemies[kLastSlot];
  BattleTalk talk([] { DrawMergeFrame(false); });
  // A line is shown only when Step returned true for the line before it.
  if (talk.Step({"ウウ……　ウラメシヤ……　"}, speaker.x, speaker.y, true) &&
      talk.Step({"ナマイキナ　ヤツメ……　"}, speaker.x, speaker.y))
    talk.Step({"コウナッタラ　ミンナデ　ヒトツニ　ナッテ　", "オマエヲ　タベテヤル……！　"}, speaker.x, speaker.y);
  // Drift of slots 0 to 3 toward the middle: over 40 frames that is 80 or 40 pixels sideways and
  // 400 up.
  static const float kDx[4] = {2, 1, -1, -2};
  for (int f = 0; f < 40 && BattleWindowOpen(); ++f) {
    for (int i = 0; i <= kLastSlot; ++i) {
      battleEnemies[i].x += kDx[i];
      battleEnemies[i].y -= 10;
    }
    DrawMergeFrame(true);
    KitFlip();
  }
  // Counts the standing spirits, then clears every slot, so only slot 0 comes back.
  int n = 0;
  for (int i = 0; i <= kLastSlot; ++i) {
    n += battleEnemies[i].alive != 0;
    battleEnemies[i].alive = 0;
  }
  const MergedSpirit merged = MergedSpiritOf(n);
  BattleEnemy& e = battleEnemies[0];
  b.enemyCount = 1;
  e.x = e.homeX = 480;
  e.hp = e.maxHp = merged.hp;
  e.strikePower = merged.strikePower;
  // Its own defence, which a round start gives back when a break or a robe ends.
  e.defence = e.baseDefence = 2;
  e.removed = 0;
  e.alive = 1;
  e.cPower = n;
  int w = 0, h = 0;
  GetEnemyPictureSize(0, &w, &h);
  // Height from slot 0's picture size and the merged scale: h 400 with four spirits (scale 0.85)
  // gives 360 - 170 - 20 = 170.
  e.homeY = static_cast<float>(360 - h * merged.scale / 2 - 20);
  // Starts above the screen, waits 70 frames, then falls 25 pixels a frame; from -400 it reaches
  // 170 on the 23rd frame.
  e.y = -400;
  auto frame = [] {
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawEnemyAction(0, 0, 0);
    DrawPartner(0);
    KitFlip();
  };
  for (int f = 0; f < 70 && BattleWindowOpen(); ++f) frame();
  for (int f = 0; f < 60 && BattleWindowOpen(); ++f) {
    e.y = std::min(e.y + 25, e.homeY);
    frame();
  }
  e.y = e.homeY;
}
