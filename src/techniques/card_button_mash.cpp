// Card 17, the button mash: every enemy has its own button (A, B, C, D by slot) whose
// presses fill its gauge; after the banner a curtain falls on each enemy in turn and
// the gauge decides its damage.
#include <algorithm>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/enemy_defeats.h"
#include "battle/scene_drawing.h"
#include "battle/turn_handover.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/card_button_mash_rules.h"
#include "techniques/card_effects.h"
#include "techniques/card_steps.h"
#include "techniques/technique_frame.h"

namespace {

// The prompt shown in the target choice and the message bar while mashing.
constexpr const char* kMashText = "敵に対応したボタンを連打しろ！";
// One button per slot; any slot from 4 on keeps its starting gauge, so it rates 0.
constexpr int kButtons = 4;
// Frames the judged results stay on screen after the last curtain.
constexpr int kResultFrames = 30;

struct SlotButton {
  int r, g, b;
  const char* letter;
};
// Indexed by slot: circle colour and letter drawn above that enemy.
constexpr SlotButton kSlotButtons[kButtons] = {
    {0, 255, 0, "A"}, {255, 0, 0, "B"}, {0, 0, 255, "C"}, {255, 100, 255, "D"}};

struct MashPictures {
  OwnedPicture curtain{".\\Graphic\\Effect-Fujou.png"};
  OwnedPicture meter{".\\Graphic\\PowerMaterS.png"};
  OwnedFont font{"HGSｺﾞｼｯｸE", 20, 2, 3};  // the button letters
};

// IsBattleSlot is tested first, so battleEnemies is read only at a valid index.
bool Alive(int slot) { return IsBattleSlot(slot) && battleEnemies[slot].alive; }

int FirstAliveSlot() {
  for (int slot = 0; IsBattleSlot(slot); ++slot)
    if (Alive(slot)) return slot;
  return -1;
}

int NextAliveSlotAfter(int slot) {
  for (int next = slot + 1; IsBattleSlot(next); ++next)
    if (Alive(next)) return next;
  return -1;
}

void DrawButtonGauges(const ButtonMash& mash, const MashPictures& pictures) {
  for (int slot = 0; slot < kButtons && IsBattleSlot(slot); ++slot) {
    if (!Alive(slot)) continue;
    const int x = static_cast<int>(battleEnemies[slot].x);
    const SlotButton& button = kSlotButtons[slot];
    KitDrawCircle(x, 70, 12, KitGetColor(button.r, button.g, button.b), 1);
    KitDrawText(x - 6, 60, button.letter, KitGetColor(255, 255, 255), pictures.font.Handle());
    KitDrawImage(x - 14, 90, pictures.meter.Handle(), 1);
    const int g = mash.gauge[slot];
    // Orange once full. The bar rises from y 154 by the gauge: a full 60 spans y 94 to 154.
    const unsigned colour = g >= kMashGaugeFull ? KitGetColor(255, 180, 0) : KitGetColor(0, 255, 100);
    KitDrawBox(x - 10, 154 - g, x + 10, 154, colour, 1);
  }
}

void RunButtonMash(ButtonMash& mash, const MashPictures& pictures, int aliveCount) {
  PadEdges pad = PadEdges::Settled();
  const int buttons[kButtons] = {gameConfig.padA, gameConfig.padB, gameConfig.padC, gameConfig.padD};
  // 80 frames for each alive enemy: three alive give 240 frames.
  for (int frame = 0; frame < kMashFramesPerEnemy * aliveCount && BattleWindowOpen(); ++frame) {
    // Only new presses count; holding a button adds nothing after its first frame.
    const int32_t newly = pad.Step();
    for (int k = 0; k < kButtons; ++k)
      if (newly & buttons[k]) mash.Press(k);
    BobHeroine(frame);
    DrawBattleScene();
    DrawPartner(0);
    DrawEnemies();
    DrawHeroineAction(8, 0);
    DrawBattleHud();
    DrawMessageBar(kMashText, 0);
    DrawButtonGauges(mash, pictures);
    KitFlip();
  }
  // BobHeroine moves heroY; she is put back on her line for the curtains.
  playerState.heroY = playerState.homeY;
}

// ---- the curtains ------------------------------------------------------------------------

struct CurtainShow {
  ButtonMash& mash;
  const MashPictures& pictures;
  int width = 0;
  // Set from the picture's height in CardButtonMash.
  int lowest = 0;  // the lowest top a curtain reaches
};

void DrawCurtains(const CurtainShow& show, int current) {
  const ButtonMash& mash = show.mash;
  for (int slot = 0; slot <= current && IsBattleSlot(slot); ++slot) {
    if (!Alive(slot)) continue;
    const Curtain& c = mash.curtains[slot];
    // Drawn down to y 360 only; a curtain still at its start top of 360 draws nothing.
    const int rows = 360 - static_cast<int>(c.top);
    if (rows <= 0) continue;
    // Fade keeps subtracting below 0, so the opacity is clamped for the blend.
    KitSetBlendMode(1, std::clamp(c.opacity, 0, 255));
    // The curtain sits a quarter of its width right of the enemy's x, three quarters left.
    KitDrawImagePart(static_cast<int>(battleEnemies[slot].x) - 3 * show.width / 4, static_cast<int>(c.top), 0, 0,
                     show.width, rows, show.pictures.curtain.Handle(), 1);
    KitSetBlendMode(0, 0);
  }
}

void DrawResults(const ButtonMash& mash) {
  for (int slot = 0; IsBattleSlot(slot); ++slot) {
    const Curtain& c = mash.curtains[slot];
    if (!c.judged) continue;
    if (mash.damage[slot] >= 1)
      ShowEnemyDamage(static_cast<uint8_t>(slot), static_cast<int16_t>(mash.damage[slot]),
                      static_cast<uint8_t>(c.rating));
    // Drawn for every judged slot; only a no-damage judgement started its star.
    c.star.Draw(slot);
  }
}

void DrawCurtainFrame(const CurtainShow& show, int current) {
  DrawBattleSceneDark();
  DrawHeroineAction(8, 1);
  DrawPartner(0);
  DrawEnemies();
  DrawCurtains(show, current);
  DrawBattleHud();
  DrawResults(show.mash);
}

// Judges a slot: its damage and rating from its gauge, the hit or no-damage sound.
void Judge(ButtonMash& mash, int slot) {
  Curtain& c = mash.curtains[slot];
  mash.Judge(slot, battleEnemies[slot].defence);
  if (mash.damage[slot] >= 1) {
    // Pose 6 holds for the frame of the judgement; later frames set pose 1.
    battleEnemies[slot].pose = 6;
    PlaySlot(kSeHit);
  } else {
    c.star.Start();
    PlaySlot(kSeNoDamage);
  }
}

// The curtains fall on one alive enemy after another: 40 pixels a frame down to their
// lowest; a slot is judged when its curtain's top reaches 200 (or stops above it), and
// the next slot starts after 21 frames (22 for the first).
void DropCurtains(CurtainShow& show, int first) {
  ButtonMash& mash = show.mash;
  int slot = first, counter = 0;
  while (slot >= 0 && BattleWindowOpen()) {
    Curtain& c = mash.curtains[slot];
    // Only the current slot's curtain falls. Example: a 300-pixel picture gives lowest 64, so from
    // 360 it reaches 200 on the fourth frame and stops at 64 on the eighth.
    c.Fall(show.lowest);
    // Every curtain at its lowest fades, earlier ones included, until they vanish.
    for (int k = 0; IsBattleSlot(k); ++k)
      if (mash.curtains[k].AtLowest(show.lowest)) mash.curtains[k].Fade();
    const bool judgeNow = !c.judged && c.ReadyToJudge(show.lowest);
    if (judgeNow) Judge(mash, slot);
    DrawCurtainFrame(show, slot);
    for (int k = 0; IsBattleSlot(k); ++k) {
      // The slot judged this frame is skipped, so its pose 6 lasts until the next frame.
      if (mash.curtains[k].judged && mash.damage[k] >= 1 && !(judgeNow && k == slot)) battleEnemies[k].pose = 1;
      mash.curtains[k].star.StepInSteps();
    }
    KitFlip();
    if (counter > 20) {
      // -1 after the last alive slot ends the loop; the quake sounds only when another curtain
      // starts.
      const int next = NextAliveSlotAfter(slot);
      if (next >= 0) PlaySlot(kSeQuake);
      slot = next;
      counter = 0;
    }
    ++counter;
  }
}

}  // namespace

int32_t CardButtonMash() {
  MashPictures pictures;
  ButtonMash mash;
  // A cancel returns before any spirit is taken.
  if (!ChooseCardTarget(3, kMashText)) return kCardCancelled;
  // Found before the mash; with no enemy alive it is -1 and no curtain falls.
  const int first = FirstAliveSlot();
  int alive = 0;
  for (int slot = 0; IsBattleSlot(slot); ++slot) alive += Alive(slot) ? 1 : 0;
  if (alive > 0) RunButtonMash(mash, pictures, alive);
  ShowSpellBanner(17, 8, 0);
  TakeHeroineSpirit(2);
  PlaySlot(kSeQuake);
  int w = 0, h = 0;
  KitGetImageSize(pictures.curtain.Handle(), &w, &h);
  // Lowest top 360 - (h - 4): at rest only h - 4 rows show above y 360.
  CurtainShow show{mash, pictures, w, kCurtainStartTop - (h - 4)};
  DropCurtains(show, first);
  for (int frame = 0; frame < kResultFrames && BattleWindowOpen(); ++frame) {
    // kBattleEnemySlots as the current slot draws every curtain.
    DrawCurtainFrame(show, kBattleEnemySlots);
    KitFlip();
  }
  // Damage lands only after the results have been shown.
  ApplyDamageArray(mash.damage);
  PlayEnemyDefeats();
  EndHeroineAction(0);
  return 0;
}
