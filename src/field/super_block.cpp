// The super block that raises a partner's rank.
#include "field/super_block.h"

#include <algorithm>
#include <vector>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "field/field_drawing.h"
#include "field/field_events.h"
#include "field/map_objects.h"
#include "field/walking_partner.h"
#include "kit/kit.h"

namespace {

constexpr int kSwapFrames = 20;
constexpr int kSparkleFrames = 120;
constexpr int kTwinkleEvery = 8;
constexpr int kCheerFrames = 60;

const char* const kTechniqueLines[kPartnerKinds][2] = {
    {"敵１体に防御力を無視したダメージを与えるワザ", "「ビリビリそで」が使えるようになる"},
    {"１ターンみるての代わりに攻撃を受けるワザ", "「みがわり」が使えるようになる"},
    {"敵に幻影を見せて攻撃を外れやすくするワザ", "「F.U.V」が使えるようになる"},
    {"みるてが倒れても蘇生させるワザ", "「フェニックスの羽」が使えるようになる"},
    {"自分の攻撃力を上げるワザ", "「はがねのコブシ」が使えるようになる"},
    {"敵の攻撃力を上げ、防御力を下げるワザ", "「罵倒」が使えるようになる"},
};

FieldState& F() { return fieldState; }
PlayerState& P() { return playerState; }

// The field behind the pages and the window; the windows' text stays sharp.
void DrawPageField() {
  DrawFieldBackdrop(kFieldWithoutParty);
  DrawFieldBackdrop({FieldLayer::kSmooth, FieldLayer::kPartner, FieldLayer::kHeroine, FieldLayer::kOverlay,
                     FieldLayer::kDarkness, FieldLayer::kSharp});
}

// One page of narration until A is newly pressed. False when the window closed.
bool ShowPage(PadEdges& pad, const char* line1, const char* line2) {
  NarrationWindow(" ", " ", " ", 1, 0);
  while (KitProcessMessages() == 0) {
    pad.Read();
    DrawPageField();
    NarrationWindow(line1, line2, "　", 0, 0);
    if (pad.Pressed(gameConfig.padA)) {
      KitPlaySound(soundBank.handles[kSeSelect], 1, 1);
      pad.Settle();
      return true;
    }
    pad.Roll();
    KitFlip();
  }
  return false;
}

// The partner window: the chosen PartnerKind, or -1 on B or a closed window. Only a
// partner of the party still at rank 0 can be raised.
int ChoosePartner(PadEdges& pad, int window) {
  ListMenu menu;
  menu.rows = std::clamp<int>(P().partnerCount, 0, kPartnerKinds);
  menu.cursor = std::clamp<int>(P().partnerIndex, 0, kPartnerKinds - 1);
  menu.bothMoves = false;
  menu.moveTakesFrame = true;
  menu.drawBeforeInput = [window](const ListMenu& m) {
    DrawPageField();
    KitDrawImage(20, 60, window, 0);
    DrawRankUpRoster(m.cursor);
    TwoLineBox(SuperBlockLine(m.cursor, 0), SuperBlockLine(m.cursor, 1));
  };
  menu.answer = [rows = menu.rows](int row) {
    return row < rows && partnerStats[row].rank < 1 ? RowAnswer::kChoose : RowAnswer::kRefuse;
  };
  const int choice = RunListMenu(menu, pad);
  return choice < 0 ? -1 : choice;
}

// 20 frames of the partner hopping with a shrinking or growing picture.
bool HopPartner(double step, bool growing) {
  FieldState& f = F();
  double hop = -10;
  for (int n = 0; n < kSwapFrames; ++n) {
    if (KitProcessMessages() != 0) return false;
    f.partnerY += hop;
    hop += 1;
    f.partnerX += step;
    DrawFieldBackdrop(kFieldWithoutParty);
    DrawFieldBackdrop({FieldLayer::kHeroine});
    DrawPartnerScaled(growing ? 0.05 * n : 1 - 0.05 * n);
    DrawFieldBackdrop(kWaterAndDarkness);
    KitFlip();
  }
  return true;
}

// The old partner hops onto the heroine and shrinks away; the chosen one grows out of
// her and hops away.
bool SwapPartner(int choice) {
  FieldState& f = F();
  PlayerState& p = P();
  const double step = (p.heroX - f.partnerX) / 20;
  f.partnerY = p.heroY;
  f.partnerAbilityState = 0;
  if (!HopPartner(step, false)) return false;
  p.partnerIndex = choice;
  f.partnerVx = 0;
  f.partnerVy = 0;
  if (choice == 2) {
    f.partnerY += 10;
  } else {
    f.partnerBobStep = 0.05;
  }
  return HopPartner(step < 0 ? 4 : -4, true);
}

struct Twinkle {
  double x, y;
};

// 120 frames of twinkles falling over the partner, one more every 8 frames.
bool Sparkle(int picture) {
  FieldState& f = F();
  const PlayerState& p = P();
  std::vector<Twinkle> twinkles;
  for (int t = 0; t < kSparkleFrames; ++t) {
    if (KitProcessMessages() != 0) return false;
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects, FieldLayer::kNpcs,
                       FieldLayer::kEnemies, FieldLayer::kHeroine, FieldLayer::kPartner});
    if (t % kTwinkleEvery == 0) {
      twinkles.push_back({KitRandom(56) + f.partnerX - 28 - f.scrollX, f.partnerY - 55 - f.scrollY});
    }
    for (Twinkle& twinkle : twinkles) {
      twinkle.y += 3;
      if (twinkle.y + f.scrollY > p.heroY + 55) twinkle.x = -100;  // gone for good
      if (twinkle.x > 0) {
        KitDrawImageRotated(static_cast<int>(twinkle.x), static_cast<int>(twinkle.y), 1.0, 0.0, picture, 1);
      }
    }
    KitSetScaleFilter(0);
    DrawFieldBackdrop(kWaterAndDarkness);
    KitFlip();
  }
  return true;
}

// 60 frames of the partner's cheer; partner 1 hops, partners 4 and 5 do not show.
bool Cheer() {
  FieldState& f = F();
  double hop = -18;
  for (int j = 0; j < kCheerFrames; ++j) {
    if (KitProcessMessages() != 0) return false;
    KitClearScreen();
    DrawFieldBackdrop(kFieldWithoutParty);
    DrawFieldBackdrop({FieldLayer::kSmooth, FieldLayer::kHeroine});
    int pose = j;
    if (P().partnerIndex == kPartnerShanghai) {
      pose = 0;
      if (j % 30 > 4) {
        f.partnerY += hop;
        hop += 1.5;
        if (hop > 18) hop = -hop;
        pose = 1;
      }
    }
    DrawPartnerCheer(pose, f.facing);
    KitSetScaleFilter(0);
    DrawFieldBackdrop(kWaterAndDarkness);
    KitFlip();
  }
  return true;
}

// The block is used up: its flag, its kind and its one picture.
void UseUpBlock(MapObject& block) {
  if (block.id >= 0 && block.id < kObjectFlagCount) F().objectFlags[block.id] = 1;
  block.kind = kUsedSuperBlock;
  for (int picture : block.pictures) KitDeleteImage(picture);
  block.pictures.clear();
  block.animCounter = 0;
  block.pictures.push_back(KitLoadImage(".\\Graphic\\SuperBlockUsed.png"));
}

}  // namespace

const char* SuperBlockLine(int kind, int line) {
  if (kind < 0 || kind >= kPartnerKinds || line < 0 || line > 1) return "";
  return kTechniqueLines[kind][line];
}

void UseSuperBlock(int index) {
  FieldState& f = F();
  if (!EventObject(index)) return;
  OwnedPicture window(".\\Graphic\\ShopWindow.png");
  PadEdges pad = PadEdges::Settled();
  if (f.riding) SetRidingSprites(0);
  KitPlaySound(soundBank.handles[kSeSave], 1, 1);

  OwnedPicture twinkle;
  bool open = LandAfterBump(index, DrawBlockBumpFrame) &&
              ShowPage(pad, "これはスーパーブロックだ　　　　　　", "なかまを１人ランクアップさせることができるぞ！　") &&
              ShowPage(pad, "ランクアップすると攻撃力がアップし、　　　　　　", "さらに新しいワザを使えるようになるぞ！　　");
  const int choice = open ? ChoosePartner(pad, window.Handle()) : -1;
  if (choice >= 0) {
    if (choice != P().partnerIndex) open = SwapPartner(choice);
    if (open) {
      twinkle.Load(".\\Graphic\\Twinkle.png");
      KitPlaySound(soundBank.handles[kSeHealBlock], 1, 1);
      open = Sparkle(twinkle.Handle()) && Cheer();
    }
    if (open) {
      partnerStats[choice].rank += 1;
      if (MapObject* block = EventObject(index)) UseUpBlock(*block);
    }
  }
}
