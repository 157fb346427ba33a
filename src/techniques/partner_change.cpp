/*
 * Runs the partner change window that the heroine's and the partner's commands share.
 * RunPartnerChange lists PartnerRows rows over the battle scene together with the cursor's two
 * description lines, and refuses the partner already chosen. Once a row is chosen, the old partner
 * hops off shrinking and the new one hops back growing, both through partnerBattle's position. The
 * new partner's standing height comes from its first standing picture. HeroinePartnerChangeWindow
 * turns the result into the next battlePhase.
 */
#include "techniques/partner_change.h"

#include "battle/battle_frame.h"
#include "battle/battle_loop.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_windows.h"
#include "battle/scene_drawing.h"
#include "core/list_menu.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "kit/kit.h"
#include "techniques/heroine_commands.h"
#include "techniques/technique_frame.h"

namespace {

// Two text lines per PartnerKind, read only through PartnerDescription, which checks the bounds.
const char* const kDescriptions[kPartnerKinds][2] = {
    {"龍宮の使い。みるてのお目付け役らしい。", "ものしりな他、袖と電気を使った攻撃が得意。"},
    {"自律・会話機能を持つ特製の上海人形。", "バクハツ、レーザーとなかなかの高性能。"},
    {"永遠亭に住む月の兎。麺打ち修行中。", "波長を操り、サポートをメインに行う。"},
    {"薬の力で不老不死になった人。何度でも蘇るさ！", "炎を使った攻撃や蘇生スペルを覚える。"},
    {"山の四天王と呼ばれる鬼のうちの一人。", "そのでたらめな怪力が持ち味。"},
    {"幻想郷最強クラスの妖怪。Sっ気のかたまり。", "花を操るなんて造作もありません。"},
};

int FirstStandingPicture(int partner) { return PictureAt(PartnerPoseList(partner, 0), 0); }

// The partner hopping away (shrinking) or back (growing) for 20 frames.
void HopPartner(int partner, float step, bool growing, bool hud) {
  PartnerBattleState& pb = partnerBattle;
  // Over 20 frames v runs from -10 to 9, so each hop ends 10 pixels above its start and 80 pixels
  // to the side for a step of 4.
  float v = -10;
  const int picture = FirstStandingPicture(partner);
  for (int i = 0; i < 20 && BattleWindowOpen(); ++i) {
    pb.partnerBattleX += step;
    pb.partnerBattleY += v;
    v += 1;
    // Shrinking goes from 0.25 down to 0.0125 at frame 19; growing goes from 0 up to 0.2375, just
    // short of the full 0.25.
    const double scale = (growing ? 0.05 * i : 1 - 0.05 * i) * 0.25;
    DrawBattleScene();
    DrawHeroine(0);
    DrawEnemies();
    DrawCentred(pb.partnerBattleX, pb.partnerBattleY, scale, picture);
    if (hud) DrawBattleHud();
    KitFlip();
  }
}

void DrawPartnerWindow(int windowPicture, int cursor, bool hud) {
  DrawBattleBehindWindow(windowPicture, hud);
  {
    // The braces end the box's life before the description box is drawn.
    WindowTextBox box(windowPicture, 20, 60, "the partner list");
    DrawPartnerList(static_cast<uint8_t>(cursor));
  }
  DrawDescriptionBox(PartnerDescription(cursor, 0), PartnerDescription(cursor, 1));
}

}  // namespace

const char* PartnerDescription(int partner, int line) {
  if (partner < 0 || partner >= kPartnerKinds || line < 0 || line > 1) return "";
  return kDescriptions[partner][line];
}

int PartnerRows() {
  const int count = playerState.partnerCount;
  // A count of 0 gives 1 row, and any count above kPartnerKinds gives kPartnerKinds.
  return count < 1 ? 1 : (count > kPartnerKinds ? kPartnerKinds : count);
}

float PartnerStandingY(int partner) {
  int w = 0, h = 0;
  KitGetImageSize(FirstStandingPicture(partner), &w, &h);
  float y = static_cast<float>(360 - h / 8);
  // These three kinds are raised by 40 pixels.
  if (partner == kPartnerIku || partner == kPartnerShanghai || partner == kPartnerMokou) y -= 40;
  return y;
}

int RunPartnerChange(bool hud) {
  PlayerState& p = playerState;
  PartnerBattleState& pb = partnerBattle;
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  ListMenu menu;
  menu.rows = PartnerRows();
  menu.bothMoves = false;
  menu.drawBeforeInput = [&window, hud](const ListMenu& m) { DrawPartnerWindow(window.Handle(), m.cursor, hud); };
  // The partner already in the party is refused; every other row can be chosen.
  menu.answer = [](int row) { return row == playerState.partnerIndex ? RowAnswer::kRefuse : RowAnswer::kChoose; };
  PadEdges pad = PadEdges::Settled();
  const int cursor = RunListMenu(menu, pad);
  // On cancel nothing has changed, not even battlePhase.
  if (cursor < 0) return -1;

  battleState.battlePhase = 2;
  pb.partnerBattleY = static_cast<float>(p.heroY);
  // The step is +4 when the partner stands left of the heroine and -4 otherwise. It is flipped for
  // the second hop, so the new partner ends at the old one's x.
  float step = pb.partnerBattleX < p.heroX ? 4.0f : -4.0f;
  PlaySlot(kSeNakamaChangeIn);
  HopPartner(p.partnerIndex, step, false, hud);
  step = -step;
  p.partnerIndex = cursor;
  PlaySlot(kSeNakamaChangeOut);
  HopPartner(p.partnerIndex, step, true, hud);
  // The standing y also becomes the home y that StepPartnerHome walks back to.
  pb.partnerBattleY = PartnerStandingY(p.partnerIndex);
  pb.partnerHomeY = static_cast<int16_t>(pb.partnerBattleY);
  return cursor;
}

void HeroinePartnerChangeWindow() {
  BattleState& b = battleState;
  // A cancel and badge 23 both return to the heroine's command, so the change uses no turn.
  if (RunPartnerChange(true) < 0 || BadgeFlag(23)) {
    b.battlePhase = 0;
    return;
  }
  // With partnerFirst at 1 the turn goes straight to phase 3; otherwise SwapActionOrder(0) runs
  // with phase 0, and the partner's command (phase 1) follows.
  if (b.partnerFirst == 1) {
    b.battlePhase = 3;
    return;
  }
  b.battlePhase = 0;
  SwapActionOrder(0);
  b.battlePhase = 1;
}
