/*
 * Plays the screens that end a battle. On a victory it computes the rewards from the enemy slots
 * and swaps the battle music for the victory music. It then zooms the backdrop with
 * ResultsZoom::Step while moving the heroine and partner, slides the reward texts in, and counts
 * the EXP over 100 frames, gaining levels as expToNext runs out. After adding the money it either
 * runs the level-up choice or walks the characters off under a darkening box. The level-up replays
 * the zoom backwards, lowers a panel of three pictures, takes a pad choice, applies it and refills
 * HP and spirit. The defeat zooms, shakes the heroine and fades music and screen. Every frame loop
 * checks BattleWindowOpen and abandons the sequence once it is false. All of them move the shared
 * playerState and partnerBattle positions.
 */
#include "battle/battle_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/battle_frame.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_windows.h"
#include "battle/scene_drawing.h"
#include "core/coming_pictures.h"
#include "core/enemy_kinds.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

// PlayZoom divides each distance by this, so the characters land on their targets on the last
// frame. RunLevelUp keeps one more rectangle than this, covering steps 0 to 20.
constexpr int kZoomFrames = 20;
// CountExpUp stops at this many steps, and Counted divides by it, so each step counts exp / 100.
constexpr int kCountFrames = 100;
constexpr int kResultsFont = 16;    // 44 pixels
constexpr int kLevelUpFont = 17;    // 32 pixels

// One choice on the level-up panel: its picture file, the label drawn under it, the two lines for
// DrawDescriptionBox, and the RGB colour of the label and value texts.
struct LevelUpRow {
  const char* picture;
  const char* label;
  const char* line1;
  const char* line2;
  int r, g, b;
};
// The index is the row of ApplyLevelUpChoice (0 HP, 1 BP, 2 deck). RunLevelUp's before/after
// values assume the same order and the same increases.
const LevelUpRow kLevelUpRows[3] = {
    {".\\Graphic\\LevelUp-HP.png", "HP", "HP最大値がアップする。", "戦闘に自信のない人にオススメ。", 255, 100, 100},
    {".\\Graphic\\LevelUp-Badge.png", "BP", "BP最大値がアップする。", "バッジをたくさん付けたい人にオススメ。", 100, 100, 255},
    {".\\Graphic\\LevelUp-Card.png", "デッキ最大枚数", "デッキ１つあたりに入れられるカード最大枚数がアップする。",
     "カードをたくさん使いたい人にオススメ。", 100, 255, 100},
};

// Clamped so the loops over battleEnemies stay inside the array, whatever enemyCount holds.
int SlotCount() { return std::clamp(static_cast<int>(battleState.enemyCount), 0, kBattleEnemySlots); }

// The callers add offsets, so the volume is clamped first: a bgmVolume of 230 plus 50 gives 255,
// and the defeat fade's negative volumes give 0.
void SetVolume(int sound, int volume) { KitSetSoundVolume(std::clamp(volume, 0, 255), sound); }

// The left edge of the backdrop rectangle is always 0. With partnerShown false the partner is
// skipped, which RunVictoryResults uses for Yuuka.
void DrawResults(const ResultsZoom& zoom, int heroineKind, bool walking, int heroineFrame, bool partnerVictory,
                 int partnerFrame, bool partnerShown = true) {
  DrawZoomedBackdrop(0, static_cast<int>(zoom.top), static_cast<int>(zoom.right), static_cast<int>(zoom.bottom));
  DrawResultsHeroine(static_cast<float>(zoom.scale), static_cast<uint8_t>(heroineKind), walking ? 1 : 0,
                     static_cast<uint8_t>(heroineFrame));
  if (partnerShown)
    DrawResultsPartner(static_cast<float>(zoom.scale), partnerVictory ? 1 : 0, static_cast<uint8_t>(partnerFrame));
}

// A full-screen 640×480 black box blended at alpha. Callers raise alpha frame by frame to fade
// out. The blend mode is reset so later drawing is opaque.
void DarkBox(int alpha) {
  KitSetBlendMode(1, std::clamp(alpha, 0, 255));
  KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
  KitSetBlendMode(0, 0);
}

// 20 zoom frames moving the heroine to (320, 320) and the partner to (200, partnerY).
bool PlayZoom(ResultsZoom& zoom, int heroineKind, double partnerY) {
  PlayerState& p = playerState;
  // Each step is the distance over 20 frames. For example, a heroX of 140 moves (320 - 140) / 20 =
  // 9 pixels a frame.
  const double hx = (320 - p.heroX) / kZoomFrames, hy = (320 - p.heroY) / kZoomFrames;
  const double px = (200 - partnerBattle.partnerBattleX) / kZoomFrames;
  const double py = (partnerY - partnerBattle.partnerBattleY) / kZoomFrames;
  for (int i = 0; i < kZoomFrames; ++i) {
    // A false result tells the caller to give up the whole sequence.
    if (!BattleWindowOpen()) return false;
    zoom.Step();
    p.heroX += hx;
    p.heroY += hy;
    partnerBattle.partnerBattleX += static_cast<float>(px);
    partnerBattle.partnerBattleY += static_cast<float>(py);
    DrawResults(zoom, heroineKind, false, 0, false, 0);
    KitFlip();
  }
  // Snaps the characters onto the exact targets, dropping any rounding left by 20 additions of
  // float steps.
  p.heroX = 320;
  p.heroY = 320;
  partnerBattle.partnerBattleX = 200;
  partnerBattle.partnerBattleY = static_cast<float>(partnerY);
  return true;
}

void DrawRewardTexts(int x, int exp, int money) {
  const unsigned colour = KitGetColor(200, 255, 0);
  KitDrawTextFormatted(x, 80, colour, Font(kResultsFont), "EXP　%d", exp);
  KitDrawTextFormatted(x, 130, colour, Font(kResultsFont), "お金　%d円", money);
}

// Centres by measured width. A 200-pixel text at cx 320 starts at x 220.
void DrawCentredText(int cx, int y, const char* text, unsigned colour, int font) {
  const int w = KitMeasureText(text, static_cast<int>(std::char_traits<char>::length(text)), font);
  KitDrawText(cx - w / 2, y, text, colour, font);
}

// Partner 1's hop during the count: from frame 5 of every 30 it jumps again.
struct PartnerHop {
  // An offset from partnerY and its speed. Each frame adds vy to y, then 1.5 to vy. Starting at
  // -18, the partner rises for 12 frames to 117 pixels above and then falls. Once vy passes 18 it
  // is turned upward again.
  double y = 0, vy = -18;
};

}  // namespace

// Moves each edge by its step and truncates toward zero, so the first top move is trunc(-12.5) =
// -12. Then the steps slow down: topStep goes from -12.5 to -2.5 over 20 steps and rightStep from
// 26 to 6. The scale grows from 0.25 to 0.4, the value RunLevelUp starts from.
void ResultsZoom::Step() {
  top = std::trunc(top + topStep);
  right = std::trunc(right + rightStep);
  bottom = std::trunc(bottom + bottomStep);
  topStep += 0.5;
  rightStep -= 1;
  bottomStep -= 0.5;
  scale += 0.0075;
}

VictoryRewards ComputeVictoryRewards(uint8_t rewardMode) {
  VictoryRewards r;
  const PlayerState& p = playerState;
  double exp = 0;
  for (int i = 0; i < SlotCount(); ++i) {
    const BattleEnemy& e = battleEnemies[i];
    if (e.noReward) continue;
    // The divisor is the level gap plus one, and never below 1. A level-5 heroine and a level-3
    // enemy give 3, so that enemy yields 3/3 = 1 EXP. An enemy at or above her level yields its
    // full level.
    const int d = std::max(1, p.level - e.level + 1);
    // Each enemy's share is rounded half up into the running total: 3/2 = 1.5 becomes trunc(2.0) =
    // 2.
    exp = std::trunc(exp + static_cast<double>(e.level) / d + 0.5);
    // 100 yen per enemy level, doubled while badge flag 24 is set.
    r.money += 100 * e.level * (BadgeFlag(24) ? 2 : 1);
    if (e.kind == kEnemyHina && e.charged) r.money += 1000;
  }
  // Modes 1 and 2 replace the enemies' EXP outright. The money still comes from the enemies.
  if (rewardMode == 1) exp = 20.0 * p.level;
  if (rewardMode == 2) exp = 10.0 * p.level;
  // Clamped into int16 range before narrowing, so a large sum cannot wrap.
  r.exp = static_cast<int16_t>(std::clamp(exp, 0.0, static_cast<double>(INT16_MAX)));
  return r;
}

namespace {

// The count of the results screen. After k of its 100 frames exp * k / 100 has been
// counted; working from that total (not from 100 small subtractions) keeps whole
// results whole.
struct ExpCount {
  int exp = 0;
  double base = 0;   // expToNext when the count started or the last level was gained
  int baseStep = 0;  // the frame of that moment
  // Set on a level gained during the count. FinishCount reports it and adds its own level only
  // when it is still false.
  bool gained = false;
  // Counted after k frames, e.g. exp 37 at k 50 gives 18.5.
  double Counted(int k) const { return exp * static_cast<double>(k) / kCountFrames; }
};

// Frame k (1 to 100) of the count.
void CountStep(ExpCount& count, double& expToNext, int32_t& level, int k) {
  // What was left before this frame. Once everything is counted, expToNext is no longer updated.
  const double remaining = count.exp - count.Counted(k - 1);
  if (remaining > 0) {
    // Recomputed from the total counted since baseStep rather than decremented, so rounding never
    // builds up. With exp 37 and base 10, frame 28 gives 10 - 10.36 = -0.36, and the level is
    // gained.
    expToNext = count.base - (count.Counted(k) - count.Counted(count.baseStep));
    // A coin plays whenever the whole part of the uncounted EXP changes. With exp 37, frame 1
    // leaves 36.63, and 36 differs from 37.
    if (static_cast<int>(count.exp - count.Counted(k)) != static_cast<int>(remaining)) PlaySlot(kSeCoin);
  }
  // Checked on every frame, so an expToNext already at 0 or below levels up on frame 1. At most
  // one level is gained per frame.
  if (expToNext <= 0) {
    ++level;
    expToNext = 20.0 * level;
    count.base = expToNext;
    count.baseStep = k;
    count.gained = true;
  }
}

// Truncates the leftover. When no level came during the count, a leftover such as 0.4, cut to 0,
// still gives one level.
bool FinishCount(double& expToNext, int32_t& level, bool gained) {
  expToNext = std::trunc(expToNext);
  if (expToNext <= 0 && !gained) {
    ++level;
    expToNext = 20.0 * level;
    gained = true;
  }
  return gained;
}

}  // namespace

// The count without its drawing (CountStep still plays the coin sound). Each step is exp / 100
// whatever frames is; frames only limits how many steps run, at most 100.
bool CountExpUp(double& expToNext, int32_t& level, int exp, int frames) {
  ExpCount count{exp, expToNext};
  for (int k = 1; k <= frames && k <= kCountFrames; ++k) CountStep(count, expToNext, level, k);
  return FinishCount(expToNext, level, count.gained);
}

// Any row other than 0 or 1 takes the deck increase.
void ApplyLevelUpChoice(int row) {
  PlayerState& p = playerState;
  switch (row) {
    case 0: p.maxHp += 5; break;
    case 1: p.bpMax += 3; break;
    default: p.deckMax += 2; break;
  }
}

void RunVictoryResults(uint8_t rewardMode) {
  PrepareFieldPictures();  // drawn again once the results are over
  PlayerState& p = playerState;
  int pw = 0, ph = 0;
  // The partner's victory picture height sets its resting place: a picture 160 pixels tall gives
  // partnerY 410 - 40 = 370.
  KitGetImageSize(PictureAt(spriteBank.partnerVictory[std::clamp(p.partnerIndex, 0, kPartnerListKinds - 1)], 0), &pw,
                  &ph);
  const double partnerY = 410 - ph / 4;
  battleState.shotImmune = 0;

  // Read while the enemy slots still hold the finished battle.
  const VictoryRewards rewards = ComputeVictoryRewards(rewardMode);

  KitStopSound(soundBank.handles[kBattleBgm]);
  KitStopSound(soundBank.handles[kSlot2Unused]);
  const int victory = soundBank.handles[kVictoryBgm];
  // The victory music plays at 48000 Hz and 50 above the configured BGM volume (clamped by
  // SetVolume).
  KitSetSoundFrequency(48000, victory);
  SetVolume(victory, gameConfig.bgmVolume + 50);
  KitPlaySound(victory, 1, 1);

  ResultsZoom zoom;
  // RunLevelUp starts its rectangles from this same 10.5, so its backward zoom retraces this one.
  zoom.bottomStep = 10.5;
  if (!PlayZoom(zoom, 0, partnerY)) return;

  // The texts start off-screen at -300 and hold still for 20 frames. Then they slide 30 pixels a
  // frame, clamping at x 40 on the 12th frame, and stay there.
  int textX = -300;
  for (int i = 0; i < 20; ++i) {
    if (!BattleWindowOpen()) return;
    DrawResults(zoom, 0, false, 0, false, 0);
    DrawRewardTexts(textX, rewards.exp, rewards.money);
    KitFlip();
  }
  for (int i = 0; i < 60; ++i) {
    if (!BattleWindowOpen()) return;
    textX = std::min(textX + 30, 40);
    DrawResults(zoom, 0, false, 0, false, 0);
    DrawRewardTexts(textX, rewards.exp, rewards.money);
    KitFlip();
  }

  // The count starts from the heroine's current expToNext. CountStep is given frames 1 to 100.
  ExpCount count{rewards.exp, p.expToNext};
  PartnerHop hop;
  const bool partnerShown = p.partnerIndex != kPartnerYuuka;
  for (int frame = 0; frame < kCountFrames; ++frame) {
    if (!BattleWindowOpen()) return;
    CountStep(count, p.expToNext, p.level, frame + 1);
    if (frame < 60) {
      // Shanghai hops only in frames 5–29 and 35–59 of the first 60. Each hop restarts from y 0 at
      // frame 5 of its 30.
      if (p.partnerIndex == kPartnerShanghai && frame % 30 >= 5) {
        if (frame % 30 == 5) hop = PartnerHop{};
        hop.y += hop.vy;
        hop.vy += 1.5;
        if (hop.vy > 18) hop.vy = -hop.vy;
        partnerBattle.partnerBattleY = static_cast<float>(partnerY + hop.y);
      }
      // Yugi shows frame 0 until frame 20 and frame 1 after it. The other partners get the frame
      // number itself.
      const int partnerFrame = p.partnerIndex == kPartnerYugi ? (frame > 20 ? 1 : 0) : frame;
      DrawResults(zoom, 1, false, frame, true, partnerFrame, partnerShown);
    } else {
      // For the last 40 frames the partner returns to 320 and the texts slide right 40 pixels a
      // frame, from 40 to 1640, off the screen.
      partnerBattle.partnerBattleY = 320;
      textX += 40;
      DrawResults(zoom, 0, false, 0, true, 60, partnerShown);
    }
    DrawRewardTexts(textX, rewards.exp, rewards.money);
    KitFlip();
  }
  // The count is finished before the money is added, so a leftover of 0 or below still becomes a
  // level.
  const bool gained = FinishCount(p.expToNext, p.level, count.gained);
  p.heroVx = 0;
  p.money = AddHeld(p.money, rewards.money);

  // A gained level hands over to RunLevelUp, which replaces the walk-off.
  if (gained) {
    RunLevelUp();
    return;
  }
  // Both characters walk off 12 pixels a frame. The darkness of 5 × frame reaches 255 at frame 51
  // and stays there through DarkBox's clamp.
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    p.heroX += 12;
    partnerBattle.partnerBattleX += 12;
    DrawResults(zoom, 0, true, frame, false, 0, partnerShown);
    DarkBox(5 * frame);
    KitFlip();
  }
}

void RunLevelUp() {
  PlayerState& p = playerState;
  KitSetScaleFilter(1);
  // The transparent colour is set before the three pictures load.
  KitSetTransparentColor(0, 123, 140);
  int pictures[3];
  for (int i = 0; i < 3; ++i) pictures[i] = KitLoadImage(kLevelUpRows[i].picture);
  PlaySlot(kSeLevelUp, 3);
  // Every exit calls this, including the early returns when the window closes: it restores the
  // scale filter, stops the level-up sound and frees the pictures.
  auto finish = [&]() {
    KitSetScaleFilter(0);
    KitStopSound(soundBank.handles[kSeLevelUp]);
    for (int picture : pictures) KitDeleteImage(picture);
  };

  // The victory zoom played backwards, the characters going home.
  ResultsZoom rects[kZoomFrames + 1];
  // rects[i] is the victory zoom after i steps. Playing indices 19 down to 0 undoes it.
  rects[0].bottomStep = 10.5;
  for (int i = 1; i <= kZoomFrames; ++i) {
    rects[i] = rects[i - 1];
    rects[i].Step();
  }
  // The characters cross from the results place to their home places in 20 steps.
  const double hx = (p.homeX - p.heroX) / kZoomFrames, hy = (p.homeY - p.heroY) / kZoomFrames;
  const double px = (partnerBattle.partnerHomeX - partnerBattle.partnerBattleX) / kZoomFrames;
  const double py = (partnerBattle.partnerHomeY - partnerBattle.partnerBattleY) / kZoomFrames;
  // 0.4 is where 20 victory steps of 0.0075 from 0.25 end, and it shrinks at the same rate.
  double scale = 0.4;
  for (int i = kZoomFrames - 1; i >= 0; --i) {
    if (!BattleWindowOpen()) return finish();
    ResultsZoom z = rects[i];
    z.scale = scale;
    scale -= 0.0075;
    p.heroX += hx;
    p.heroY += hy;
    partnerBattle.partnerBattleX += static_cast<float>(px);
    partnerBattle.partnerBattleY += static_cast<float>(py);
    DrawResults(z, 0, false, 0, false, 0);
    KitFlip();
  }
  // The same home place ResetHeroine gives her. The partner's X is left where its steps ended.
  p.heroX = 140;
  p.heroY = 314;
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;

  const unsigned titleColour = KitGetColor(255, 255, 100);
  // The battle under the panel; with a chosen row, its light falls from the top of the
  // screen onto its picture's top corners, under the pictures and the title.
  auto drawScene = [&](int y, int lightRow) {
    DrawBattleSceneDark();
    DrawHeroine(0);
    DrawPartner(0);
    DrawEnemies();
    if (lightRow < 0) return;
    KitSetBlendMode(1, 200);
    // The light's apex is above the screen at (320, -20). Its base runs 60 pixels on each side of
    // the chosen picture's centre, 60 pixels above that centre.
    KitDrawTriangle(320, -20, 140 + 120 * lightRow, y - 60, 260 + 120 * lightRow, y - 60,
                    KitGetColor(255, 255, 230), 1);
    KitSetBlendMode(0, 0);
  };
  auto drawPicture = [&](int y, int row, bool lit) {
    // Pictures that are not lit are drawn at brightness 160. Brightness is restored at once so
    // later drawing is not dimmed.
    if (!lit) KitSetDrawBrightness(160, 160, 160);
    KitDrawImageRotated(200 + 120 * row, y, 1.0, 0.0, pictures[row], 1, 0);
    KitSetDrawBrightness(255, 255, 255);
  };
  auto drawOthers = [&](int y, int chosen) {
    for (int other = 0; other < 3; ++other)
      if (other != chosen) drawPicture(y, other, false);
  };
  auto drawTitle = [&](int y) { DrawCentredText(320, y - 150, "レベルアップ！", titleColour, Font(kResultsFont)); };

  // Each frame adds speed to y and then lowers speed by one: 30 + 29 + … + 24 = 189 after 7 frames
  // passes 180. That last frame breaks before KitFlip, so the selection loop draws the panel at
  // rest.
  int y = 0, speed = 30;
  for (;;) {
    if (!BattleWindowOpen()) return finish();
    y += speed--;
    drawScene(y, -1);
    for (int row = 0; row < 3; ++row) drawPicture(y, row, true);
    drawTitle(y);
    if (y > 180) break;
    KitFlip();
  }

  int row = 0;
  PadEdges pad = PadEdges::Settled();
  for (;;) {
    if (!BattleWindowOpen()) return finish();
    const LevelUpRow& r = kLevelUpRows[row];
    drawScene(y, row);
    drawPicture(y, row, true);
    const unsigned colour = KitGetColor(r.r, r.g, r.b);
    DrawCentredText(200 + 120 * row, y + 75, r.label, colour, Font(kLevelUpFont));
    // Shows the current value and the value after ApplyLevelUpChoice's increase (5, 3 or 2), so
    // the two must change together.
    const int before = row == 0 ? p.maxHp : row == 1 ? p.bpMax : p.deckMax;
    const int after = before + (row == 0 ? 5 : row == 1 ? 3 : 2);
    char values[32];
    std::snprintf(values, sizeof values, "%2d → %2d", before, after);
    DrawCentredText(200 + 120 * row, y + 125, values, colour, Font(kLevelUpFont));
    drawOthers(y, row);
    drawTitle(y);
    DrawDescriptionBox(r.line1, r.line2);
    // The result is tested as a bit mask of newly pressed buttons: right, then left, then the
    // configured A button.
    const int newly = pad.Step();
    if (newly & kPadRight) {
      PlaySlot(kSeMoveCursor);
      row = (row + 1) % 3;
    } else if (newly & kPadLeft) {
      PlaySlot(kSeMoveCursor);
      // Adding 2 modulo 3 steps one row left, with 0 wrapping to 2.
      row = (row + 2) % 3;
    } else if (newly & gameConfig.padA) {
      PlaySlot(kSeSelect);
      break;
    }
    KitFlip();
  }

  PlaySlot(kSeHealBlock);
  ApplyLevelUpChoice(row);
  p.spirit = p.maxSpirit;
  // HP rises by one a frame. The loop lasts at least 60 frames and until HP is full. The darkness
  // of 4.3 × frame clamps at 255 from frame 60.
  for (int frame = 1; BattleWindowOpen(); ++frame) {
    if (p.hp < p.maxHp) ++p.hp;
    // The chosen picture blinks with its light: lit on even eighths, dimmed on odd ones.
    const bool lit = (frame / 8) % 2 == 0;
    drawScene(y, lit ? row : -1);
    drawPicture(y, row, lit);
    drawOthers(y, row);
    drawTitle(y);
    DarkBox(static_cast<int>(4.3 * frame));
    KitFlip();
    if (frame >= 60 && p.hp >= p.maxHp) break;
  }
  // Set again because a closed window can end the loop before HP is full.
  p.spirit = p.maxSpirit;
  p.hp = p.maxHp;
  finish();
}

void RunDefeatSequence() {
  PlayerState& p = playerState;
  ResultsZoom zoom;
  // Heroine kind 2 during the zoom. The partner is aimed at y 320.
  if (!PlayZoom(zoom, 2, 320)) return;
  for (int frame = 0; frame < 90; ++frame) {
    if (!BattleWindowOpen()) return;
    // The heroine shakes by 3 pixels, alternating every other frame: frame 0 is +3, frame 2 is -3,
    // and so on.
    if (frame % 2 == 0) p.heroY += (frame / 2) % 2 == 0 ? 3 : -3;
    DrawResults(zoom, 2, false, 0, false, 0);
    KitFlip();
  }
  PlaySlot(kSePichun);
  for (int frame = 0; frame < 30; ++frame) {
    if (!BattleWindowOpen()) return;
    DrawResults(zoom, 3, false, 0, false, 0);
    KitFlip();
  }
  const int music = soundBank.handles[kBattleBgm];
  int alpha = 0;
  // Volume falls from 160 in steps of 3 to -17, which is 60 frames. SetVolume clamps the negatives
  // to 0 while the box darkens to full.
  for (int volume = 160; volume > -20 && BattleWindowOpen(); volume -= 3) {
    SetVolume(music, volume);
    DrawResults(zoom, 3, false, 0, false, 0);
    DarkBox(alpha);
    alpha += 5;
    KitFlip();
  }
  KitStopSound(music);
}
