// The two Kaguya battles: the first cannot be won (she heals 30 a turn, and a talk in
// round 4 points to fleeing); the second, after Erin's peach, heals her only 2.
#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_loop.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "core/owned_media.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "techniques/battle_talk.h"
#include "techniques/boss_parties.h"
#include "techniques/boss_turns.h"
#include "techniques/scripted_battle_loop.h"
#include "techniques/scripted_battles.h"

namespace {

// Float positions for BattleTalk::Step; Kaguya is read from enemy slot 0.
float HeroX() { return static_cast<float>(playerState.heroX); }
float HeroY() { return static_cast<float>(playerState.heroY); }
float KaguyaX() { return battleEnemies[0].x; }
float KaguyaY() { return battleEnemies[0].y; }
float PartnerX() { return partnerBattle.partnerBattleX; }
float PartnerY() { return partnerBattle.partnerBattleY; }

// The heroine drawn as `face` when it is set, else in pose 0, over the scene.
struct FaceDrawing {
  // Not owned: the picture must outlive every draw, as the ones declared before each talk do.
  const OwnedPicture* face = nullptr;
  void operator()() const {
    DrawBattleScene();
    if (face)
      DrawCentred(playerState.heroX, playerState.heroY, 0.25, face->Handle());
    else
      DrawHeroine(0);
    DrawEnemies();
    DrawPartner(0);
  }
};

// A talk in which Kaguya and a partner the talk chooses speak; the partner and its
// place are put back afterwards.
class PartnerTalk {
 public:
  // The destructor runs on every return path of a talk, so a talk cut short also gets its partner
  // and height put back.
  PartnerTalk() : partner_(playerState.partnerIndex), angry_(".\\Graphic\\Mirte-AngryS2.png") {}
  ~PartnerTalk() {
    playerState.partnerIndex = partner_;
    partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  }
  PartnerTalk(const PartnerTalk&) = delete;
  PartnerTalk& operator=(const PartnerTalk&) = delete;
  const OwnedPicture& Angry() const { return angry_; }

 private:
  int32_t partner_;
  OwnedPicture angry_;
};

void ShowKaguyaRetreatTalk() {
  PartnerTalk keep;
  // Udonge is lifted 30 before Iku replaces her; the destructor's reset to partnerHomeY undoes
  // this.
  if (playerState.partnerIndex == kPartnerUdonge) partnerBattle.partnerBattleY -= 30;
  playerState.partnerIndex = kPartnerIku;
  FaceDrawing drawing;
  // The lambda reads drawing by reference, so setting drawing.face later changes how the heroine
  // is drawn in later steps.
  BattleTalk talk([&drawing] { drawing(); });
  // Each later Step runs only when the one before it returned true.
  if (talk.Step({"まいターン　３０も　かいふくされては　", "かちめが　ありませんね……　"}, PartnerX(), PartnerY()) &&
      talk.Step({"ゲームオーバーに　なるまえに　おうちに　かえりなさい　", "べつに　たべたりは　しないわよ　", "ふふふ……　"},
                KaguyaX(), KaguyaY())) {
    drawing.face = &keep.Angry();
    talk.Step({"くやしいけど　ここは　にげるしか　ないわね……！　"}, HeroX(), HeroY());
  }
}

void ShowKaguyaHealTalk() {
  PartnerTalk keep;
  FaceDrawing drawing;
  BattleTalk talk([&drawing] { drawing(); });
  if (!talk.Step({"あら？　どうして　２しか　", "かいふく　しないのかしら……？　"}, KaguyaX(), KaguyaY())) return;
  // Moves the partner 42 down only when it was not already Udonge.
  if (playerState.partnerIndex != kPartnerUdonge) partnerBattle.partnerBattleY += 42;
  playerState.partnerIndex = kPartnerUdonge;
  if (!talk.Step({"やりました！　ししょうの　くすりが　きいてます！　", "２なら　なんとか　なりますよ！　"}, PartnerX(),
                 PartnerY()))
    return;
  drawing.face = &keep.Angry();
  talk.Step({"よーし　こんどこそ　ぜんりょくで　いくわよ！　"}, HeroX(), HeroY());
}

}  // namespace

uint8_t RunKaguyaBattle1() {
  BossMusic music("Battle-Kaguya.mp3", true);
  SetUpKaguyaParty();
  // Reset for each battle so that the round-4 talk shows at most once.
  bossTurns.kaguyaTalkShown = false;
  RunBattleIntro();
  battleState.battlePhase = 0;
  const EntryPlan plan{.mode = kBattleNormal,
                       .order = EndTests::kLostVictoryFled,
                       .badge16Heal = true,
                       .rewardMode = 1,
                       .enemyTurn =
                           [] {
                             // A loss skips both the heal of 30 and StartRound.
                             RunKaguyaPhase();
                             if (battleState.lost) return;
                             HealEnemy(30, 0);
                             StartRound();
                           },
                       .beforeCommand =
                           [] {
                             // Only in round 4, and only the first time that round is reached.
                             if (battleState.roundCount != 4 || bossTurns.kaguyaTalkShown) return;
                             bossTurns.kaguyaTalkShown = true;
                             ShowKaguyaRetreatTalk();
                           }};
  RunEntryLoop(plan, music);
  return FinishEntry(EndMusic::kReload);
}

uint8_t RunKaguyaBattle2() {
  BossMusic music("Battle-Kaguya.mp3", true);
  SetUpKaguyaParty();
  bossTurns.kaguyaTalkShown = false;
  RunBattleIntro();
  {
    OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
    FaceDrawing drawing;
    BattleTalk talk([&drawing] { drawing(); });
    if (talk.Step({"わたしが　ふじみで　あるかぎり　", "あなたたちに　かちめは　ないわ　", "なんど　やっても　おなじことよ　"},
                  KaguyaX(), KaguyaY())) {
      drawing.face = &closeEye;
      talk.Step({"……それ　ひとターン　たっても　", "おなじこと　いえるかしら？　"}, HeroX(), HeroY());
    }
  }
  battleState.battlePhase = 0;
  // No escape in this battle, unlike kBattleNormal in the first.
  const EntryPlan plan{.mode = kBattleNoEscape,
                       .order = EndTests::kLostVictoryFled,
                       .badge16Heal = true,
                       .rewardMode = 1,
                       .enemyTurn = [] {
                         BattleState& b = battleState;
                         RunKaguyaPhase();
                         // Also stops once every enemy is defeated, so a beaten Kaguya gets no
                         // heal.
                         if (b.lost || b.defeatedCount >= b.enemyCount) return;
                         HealEnemy(2, 0);
                         // The heal talk follows the first round's heal, once.
                         if (b.roundCount == 1 && !bossTurns.kaguyaTalkShown) {
                           bossTurns.kaguyaTalkShown = true;
                           ShowKaguyaHealTalk();
                         }
                         StartRound();
                       }};
  RunEntryLoop(plan, music);
  return FinishEntry(EndMusic::kReload);
}
