// The Alice battle: Goliath first; when it falls, a white flash, Alice drops in with
// her dolls, a talk, and the battle goes on against her party.
#include <algorithm>

#include "battle/battle_frame.h"
#include "battle/battle_kinds.h"
#include "battle/battle_loop.h"
#include "battle/battle_results.h"
#include "battle/battle_scene.h"
#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/command_input.h"
#include "battle/first_target.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/owned_media.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/battle_talk.h"
#include "techniques/boss_parties.h"
#include "techniques/boss_turns.h"
#include "techniques/scripted_battle_loop.h"
#include "techniques/scripted_battles.h"

namespace {

// Alice's slot in battleEnemies once her party is set up; her fall, talk and turn all use it.
constexpr int kAlice = 3;

// The Goliath phase until Goliath falls; false when the battle ends in it.
bool FightGoliath() {
  // Goliath alone fills slot 0 and moves 50 left, home included, so it returns there. The loop
  // dispatches on battlePhase: 0 and 1 take the heroine's and partner's commands, 3 runs Goliath's
  // turn; any other phase only passes through FindFirstTarget.
  BattleState& b = battleState;
  battleEnemies[0].kind = kEnemyGoliath;
  b.enemyCount = 1;
  SetUpBattle();
  battleEnemies[0].x -= 50;
  battleEnemies[0].homeX -= 50;
  RunBattleIntro();
  b.battlePhase = 0;
  while (BattleWindowOpen() && battleEnemies[0].alive) {
    // A flee or a loss leaves at once, before the phase is handled.
    if (b.fled == 1 || b.lost) return false;
    switch (b.battlePhase) {
      case 0: HeroineCommandInput(kBattleNoEscape); break;
      case 1: PartnerCommandInput(kBattleNoEscape); break;
      case 3:
        RunGoliathPhase();
        if (!b.lost) StartRound();  // no round starts after a defeat
        break;
      default: break;
    }
    FindFirstTarget();
  }
  // Reached when the window closed or Goliath fell; only a fall with the window open and no loss
  // or flight lets the Alice phase follow.
  return BattleWindowOpen() && !b.lost && !b.fled;
}

// The pair stands swapped when the partner's command dealt Goliath's last blow: it is
// put back without a slide.
void PutPairBack() {
  const BattleState& b = battleState;
  PlayerState& p = playerState;
  // Tested on the phase the loop stopped on; the heroine then moves 80 right and the partner 80
  // left, their home places with them.
  if ((b.partnerFirst && b.battlePhase == 0) || (!b.partnerFirst && b.battlePhase == 3)) {
    p.heroX += 80;
    p.homeX += 80;
    partnerBattle.partnerHomeX = static_cast<int16_t>(partnerBattle.partnerHomeX - 80);
    partnerBattle.partnerBattleX -= 80;
  }
}

void WhiteFlash() {
  // 120 frames of a full-screen white box, cut short if the window closes.
  for (int f = 0; f < 120 && BattleWindowOpen(); ++f) {
    KitDrawBox(0, 0, 640, 480, KitGetColor(255, 255, 255), 1);
    KitFlip();
  }
}

// Alice drops from 100 above the top with speed 10 rising by 1 each frame; for a homeY of 300 she
// falls 400 in 21 frames (10 + 11 + ... + 30 = 420), overshooting by 20, which the last line snaps
// back. battlePhase stays -1 during the fall.
void AliceFallsIn() {
  BattleEnemy& a = battleEnemies[kAlice];
  a.y = -100;
  battleState.battlePhase = -1;
  float speed = 10;
  while (a.y < a.homeY && BattleWindowOpen()) {
    a.y += speed;
    speed += 1;
    DrawBattleScene();
    DrawHeroine(playerState.heroinePose);
    DrawCentred(a.x, a.y, 0.25, PictureAt(EnemyPoseList(kEnemyAlice, 1), 0));
    DrawPartner(0);
    KitFlip();
  }
  a.y = a.homeY;
}

void AliceTalk() {
  PlayerState& p = playerState;
  BattleEnemy& a = battleEnemies[kAlice];
  OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
  OwnedPicture surprise(".\\Graphic\\Mirte-Surprise.png");
  OwnedPicture angry(".\\Graphic\\Alice-Angry.png");
  OwnedPicture down(".\\Graphic\\Alice-Down2.png");
  const int32_t partner = p.partnerIndex;
  const OwnedPicture* aliceFace = &down;
  bool aliceMirrored = true;
  const OwnedPicture* heroFace = nullptr;
  bool heroMirrored = false;
  // The drawing reads the face pointers and mirror flags each frame, so the steps change what is
  // shown by setting them; a null face falls back to the normal pose.
  auto draw = [&] {
    DrawBattleScene();
    if (heroFace)
      DrawCentred(p.heroX, p.heroY, 0.25, heroFace->Handle(), heroMirrored ? 1 : 0);
    else
      DrawHeroine(p.heroinePose);
    if (aliceFace)
      DrawCentred(a.x, a.y, 0.25, aliceFace->Handle(), aliceMirrored ? 1 : 0);
    else
      DrawCentred(a.x, a.y, 0.25, PictureAt(EnemyPoseList(kEnemyAlice, 0), 0));
    DrawPartner(0);
  };
  BattleTalk talk(draw);
  const float hx = static_cast<float>(p.heroX), hy = static_cast<float>(p.heroY);
  // Each step returns early once the window closes; the cleanup after the call runs either way.
  auto steps = [&] {
    if (!talk.Step({"うう……　"}, a.x, a.y, true)) return;
    if (!talk.Step({"わたしの　ゴリアテが……　"}, a.x, a.y)) return;
    aliceFace = nullptr;
    // Eleven frames with d from -5 to 5: Alice rises 15 and comes back down, never below her home
    // height.
    for (int d = -5; d <= 5 && BattleWindowOpen(); ++d) {
      a.y = std::min(a.y + d, a.homeY);
      draw();
      KitFlip();
    }
    aliceFace = &angry;
    aliceMirrored = false;
    if (!talk.Step({"ゴリアテだけじゃない　わたしの　いえまで　", "こわれちゃったじゃない！　どうしてくれるのよ！　"}, a.x, a.y))
      return;
    heroFace = &surprise;
    if (!talk.Step({"えっ……　あれって　いえだったの？　"}, hx, hy)) return;
    heroFace = nullptr;
    if (!talk.Step({"もう　ゆるさない！　", "あんたなんか　にんぎょうたちの　えじきよ！　"}, a.x, a.y)) return;
    // Shanghai is the partner for the last two lines; the walking partner is restored after the
    // talk.
    p.partnerIndex = kPartnerShanghai;
    heroFace = &closeEye;
    heroMirrored = true;
    if (!talk.Step({"しゃんはいも　たいへんな　ごしゅじんを　もったわね……　"}, hx, hy)) return;
    heroFace = nullptr;
    heroMirrored = false;
    talk.Step({"シャンハーイ……（ごめんなさい）　"}, partnerBattle.partnerBattleX, partnerBattle.partnerBattleY);
  };
  steps();
  a.y = a.homeY;
  p.partnerIndex = partner;
}

}  // namespace

uint8_t RunAliceBattle() {
  BossMusic music("Battle-Goriate.mp3", true);
  if (!FightGoliath()) return FinishEntry(EndMusic::kReload);

  music.Change("Battle-Alice.mp3");
  PutPairBack();
  WhiteFlash();
  SetUpAliceParty();
  AliceFallsIn();
  AliceTalk();
  // Alice becomes the acting enemy before the doll is summoned and the first round starts.
  battleState.actingEnemy = kAlice;
  SummonDoll();
  StartRound();
  battleState.battlePhase = 0;

  // After the Goliath phase the shared entry loop takes over: no escape, end tests in the order
  // lost, victory, fled, and Alice's turn followed by a new round unless the heroine lost.
  const EntryPlan plan{.mode = kBattleNoEscape,
                       .order = EndTests::kLostVictoryFled,
                       .bySlots = true,
                       .rewardMode = 1,
                       .enemyTurn = [] {
                         RunAlicePhase();
                         if (!battleState.lost) StartRound();
                       }};
  RunEntryLoop(plan, music);
  return FinishEntry(EndMusic::kReload);
}
