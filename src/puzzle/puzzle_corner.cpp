#include "puzzle/puzzle_corner.h"

#include "battle/battle_kinds.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/get_banner.h"
#include "core/item_data.h"
#include "core/message_windows.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "puzzle/puzzle_screens.h"

namespace {

// The keeper, the shop's first character; the heroine speaks for a shop without one.
void KeeperTail(int& x, int& y) {
  const FieldState& f = fieldState;
  double keeperX = playerState.heroX, keeperY = playerState.heroY;
  if (!f.fieldNpcs.empty()) {
    keeperX = f.fieldNpcs[0].x;
    keeperY = f.fieldNpcs[0].y;
  }
  x = static_cast<int>(keeperX - f.scrollX);
  y = static_cast<int>(keeperY - f.scrollY);
}

// The field as the counters show it behind their windows; the prize's display adds
// the enemies.
void DrawCounterLayers(bool enemies = false) {
  const FieldState& f = fieldState;
  fieldServices.DrawFieldBackground();
  KitSetScaleFilter(1);
  fieldServices.DrawFieldNpcs();
  fieldServices.DrawFieldPartner(0, f.facing, 0, 0, 0, 0);
  fieldServices.DrawFieldHeroine(f.facing, 0, 0, 0, 0);
  if (enemies) fieldServices.DrawFieldEnemies();
  fieldServices.DrawMapObjects();
  KitSetScaleFilter(0);
}

// One line of the keeper's, shown until A is pressed (Select).
void KeeperSays(PadEdges& pad, const char* line1, const char* line2, const char* line3) {
  int tailX = 0, tailY = 0;
  KeeperTail(tailX, tailY);
  SpeechBalloon(line1, line2, line3, 1, tailX, tailY, 0);
  while (KitProcessMessages() == 0) {
    DrawCounterLayers();
    SpeechBalloon(line1, line2, line3, 0, tailX, tailY, 0);
    pad.Read();
    if (pad.Pressed(gameConfig.padA)) {
      PlaySlot(kSeSelect);
      pad.Settle();
      return;
    }
    KitFlip();
    pad.Roll();
  }
}

// The prize over the heroine's head with its banner, until A is pressed.
void ShowPrize(PadEdges& pad, const Badge& prize) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  while (KitProcessMessages() == 0) {
    if (pad.Read() & gameConfig.padA) break;
    DrawCounterLayers(true);
    KitDrawImageRotated(static_cast<int>(p.heroX - f.scrollX), static_cast<int>(p.heroY - 80 - f.scrollY), 1.0, 0,
                        prize.icon, 1);
    DrawGetBanner(prize.name, kFieldItemBadge);
    TwoLineBox(prize.description1.c_str(), prize.description2.c_str());
    KitFlip();
    pad.Roll();
  }
  pad.Settle();
}

}  // namespace

bool WinsPuzzlePrize(int32_t score) {
  if (score < kPuzzlePrizeScore) return false;
  for (const Badge& badge : playerState.badges)
    if (badge.id == kPuzzlePrizeBadge) return false;
  return true;
}

const Badge& AwardPuzzlePrize() {
  Badge prize = MakeBadge(kPuzzlePrizeBadge);
  KitSetTransparentColor(0, 123, 140);
  prize.icon = KitLoadImage(".\\Graphic\\Badge-Narikin.png");
  prize.greyIcon = 0;
  prize.equipped = 0;
  playerState.badges.push_back(prize);
  return playerState.badges.back();
}

void RunPuzzleCorner() { RunPuzzleCornerWith(RunPuzzleGame); }

void RunPuzzleCornerWith(int (*playPuzzle)()) {
  PadEdges pad = PadEdges::Settled();
  KeeperSays(pad, "どのモードでもいいから30万点以上取ったら　", "いいものあげるよ　", "がんばってね！　");
  fieldServices.PlayBattleTransition(kPlainContact, 0);  // no banner, no battle music
  const int32_t score = playPuzzle ? playPuzzle() : 0;
  if (!WinsPuzzlePrize(score)) return;
  const Badge prize = AwardPuzzlePrize();
  pad.Settle();
  KeeperSays(pad, "お、すごい！　　　　　", "景品を贈呈するよ！おめでとう！　　　　　", "　");
  PlaySlot(kSeGetItem, 1, 1);
  ShowPrize(pad, prize);
}
