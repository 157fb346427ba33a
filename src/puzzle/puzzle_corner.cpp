/*
 * Runs the shop counter's puzzle and its prize: the keeper's offer with a speech tail, the battle
 * transition, and the puzzle through a function pointer. A winning score then adds a badge to
 * playerState.badges and brings a second line, the get-item sound and the prize held over the
 * heroine. KeeperSays and ShowPrize each loop frame by frame until A, sharing one PadEdges.
 */
#include "puzzle/puzzle_corner.h"

#include <vector>

#include "battle/battle_kinds.h"
#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/get_banner.h"
#include "core/item_data.h"
#include "core/message_step.h"
#include "core/message_windows.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "puzzle/puzzle_screens.h"

namespace {

// The keeper, the shop's first character, says a line until A (Select); the heroine
// speaks for an area without one.
void KeeperSays(PadEdges& pad, const char* line1, const char* line2, const char* line3 = kEmptyLine) {
  MessageStep step;
  step.line1 = line1;
  step.line2 = line2;
  step.line3 = line3;
  const std::vector<FieldNpc>& npcs = fieldState.fieldNpcs;
  // With no NPC in the area, the tail points at the heroine instead of the first NPC.
  if (npcs.empty()) SpeakerTail(playerState.heroX, playerState.heroY, step.tailX, step.tailY);
  else SpeakerTail(npcs[0].x, npcs[0].y, step.tailX, step.tailY);
  step.drawBehind = [] { DrawFieldBackdrop(kCounterLayers); };
  RunMessageStep(step, pad);
}

// The prize over the heroine's head with its banner, until A is pressed (no sound).
void ShowPrize(PadEdges& pad, const Badge& prize) {
  const FieldState& f = fieldState;
  const PlayerState& p = playerState;
  while (KitProcessMessages() == 0) {
    if (pad.Read() & gameConfig.padA) break;
    // Back layers come first, then the icon 80 pixels above the heroine in screen coordinates,
    // then the sharp layer over it, the banner and the description box.
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kStandingPartner,
                       FieldLayer::kStandingHeroine, FieldLayer::kEnemies, FieldLayer::kObjects});
    KitDrawImageRotated(static_cast<int>(p.heroX - f.scrollX), static_cast<int>(p.heroY - 80 - f.scrollY), 1.0, 0,
                        prize.icon, 1);
    DrawFieldBackdrop({FieldLayer::kSharp});
    DrawGetBanner(prize.name, kFieldItemBadge);
    TwoLineBox(prize.description1.c_str(), prize.description2.c_str());
    KitFlip();
    pad.Roll();
  }
  pad.Settle();
}

}  // namespace

// Refused below the prize score, with the badge list full, or when badge 24 is already owned, so
// the prize comes at most once.
bool WinsPuzzlePrize(int32_t score) {
  if (score < kPuzzlePrizeScore) return false;
  if (static_cast<int>(playerState.badges.size()) >= kBadgeLimit) return false;  // no room for it
  for (const Badge& badge : playerState.badges)
    if (badge.id == kPuzzlePrizeBadge) return false;
  return true;
}

// The reference returned points into playerState.badges and lasts only until that vector changes;
// RunPuzzleCornerWith copies it at once.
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
  // A missing puzzle function counts as a score of 0, which wins nothing.
  const int32_t score = playPuzzle ? playPuzzle() : 0;
  if (!WinsPuzzlePrize(score)) return;
  const Badge prize = AwardPuzzlePrize();
  pad.Settle();
  KeeperSays(pad, "お、すごい！　　　　　", "景品を贈呈するよ！おめでとう！　　　　　");
  PlaySlot(kSeGetItem, 1, 1);
  ShowPrize(pad, prize);
}
