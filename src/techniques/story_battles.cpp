// The scripted battles without a second phase: the Kedama King, the dolls, the black
// box, the spirits, Yugi and Suika.
#include <functional>

#include "battle/battle_frame.h"
#include "battle/battle_loop.h"
#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_techniques.h"
#include "battle/round_start.h"
#include "battle/battle_overlays.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "battle/battle_scene.h"
#include "kit/kit.h"
#include "techniques/battle_talk.h"
#include "techniques/boss_parties.h"
#include "techniques/boss_turns.h"
#include "techniques/scripted_battle_loop.h"
#include "techniques/scripted_battles.h"

namespace {

// The kinds fill slots from 0 in order, and enemyCount counts every entry, zeros included: the
// Kedama King's three entries give 3. SetUpBattle runs after the kinds are written.
void SetParty(std::initializer_list<int16_t> kinds) {
  int slot = 0;
  for (int16_t kind : kinds) battleEnemies[slot++].kind = kind;
  battleState.enemyCount = slot;
  SetUpBattle();
}

// An entry without a talk: its party, the slide-in, the opening, the loop and the end.
uint8_t RunPlainEntry(const BossMusic& music, const std::function<void()>& setUp, const EntryPlan& plan,
                      EndMusic endMusic, bool fledFirst = false, const std::function<void()>& opening = {}) {
  setUp();
  RunBattleIntro();
  battleState.battlePhase = 0;
  // The opening runs after the slide-in and phase 0, and only while the window is open.
  if (opening && BattleWindowOpen()) opening();
  RunEntryLoop(plan, music);
  return FinishEntry(endMusic, fledFirst);
}

void DrawTalkScene() {
  DrawBattleScene();
  DrawHeroine(playerState.heroinePose);
  DrawEnemies();
  DrawPartner(0);
}

void ShowFrames(int frames, const std::function<void()>& draw) {
  for (int f = 0; f < frames && BattleWindowOpen(); ++f) {
    draw();
    KitFlip();
  }
}

// A new round starts after the boss's turn only when the heroine has not lost.
void BossTurnThenRound(void (*turn)()) {
  turn();
  if (!battleState.lost) StartRound();
}

}  // namespace

uint8_t RunKedamaKingBattle() {
  BossMusic music("Boss.mp3", false);
  const EntryPlan plan{.mode = kBattleNoEscape, .rewardMode = 1};
  // false keeps the area music from being stopped when the boss track starts.
  return RunPlainEntry(music, [] { SetParty({kEnemyKedamaKing, 0, 0}); }, plan, EndMusic::kNone);
}

uint8_t RunDollBattle3(int8_t firstStrike) {
  BossMusic none;
  const EntryPlan plan{.mode = kBattleNoEscape, .order = EndTests::kLostVictoryFled, .rewardMode = 0};
  return RunPlainEntry(
      none, [] { SetParty({kEnemyDoll, kEnemyDoll, kEnemyDoll}); }, plan, EndMusic::kAreaMusic, true,
      [firstStrike] {
        if (firstStrike == kHammerStrike) battleTechniques.HammerMenu(kHammerStrike);
        if (firstStrike == kDollStrike) battleTechniques.PartnerFirstStrike();
      });
}

uint8_t RunDollBattle2(int8_t) {
  BossMusic none;
  const EntryPlan plan{.mode = kBattleNoEscape, .rewardMode = 0};
  return RunPlainEntry(none, [] { SetParty({kEnemyBigDoll, kEnemyBigDoll}); }, plan, EndMusic::kAreaMusic, true);
}

uint8_t RunBlackBoxBattle() {
  BossMusic music("Boss.mp3", false);
  SetUpBlackBoxParty();
  RunBattleIntro();
  {
    OwnedPicture open(".\\Graphic\\BlackBox-Open.png");
    OwnedPicture angry(".\\Graphic\\Mirte-Angry.png");
    const BattleEnemy& box = battleEnemies[3];
    const PlayerState& p = playerState;
    ShowFrames(40, DrawTalkScene);
    bool angryFace = false;
    auto draw = [&] {
      DrawBattleScene();
      if (angryFace)
        DrawCentred(p.heroX, p.heroY, 0.25, angry.Handle());
      else
        DrawHeroine(p.heroinePose);
      DrawCentred(box.x, box.y, 0.25, open.Handle());
      DrawPartner(0);
    };
    ShowFrames(30, draw);
    BattleTalk talk(draw);
    const float hx = static_cast<float>(p.heroX), hy = static_cast<float>(p.heroY);
    // Each Step's result chains the next, so a false result ends the talk. The angry face appears
    // only for the last line, after the first three have passed.
    if (talk.Step({"クックック……　まさか　いきなり　", "バトルに　なるとは　おもわなかったろう？　"}, box.x, box.y) &&
        talk.Step({"おとなしく　ちからを　わたすと　おもったか！　", "おろかものめ！　"}, box.x, box.y) &&
        talk.Step({"なによ　いきなり　", "ケンカを　ふっかけてきて！　"}, hx, hy)) {
      angryFace = true;
      talk.Step({"ちからだか　なんだか　しらないけど　", "あんたの　はなしは　ききあきたわ！　"}, hx, hy);
    }
  }
  battleState.battlePhase = 0;
  const EntryPlan plan{.mode = kBattleNoEscape, .bySlots = true, .rewardMode = 2, .enemyTurn = [] {
                         BattleState& b = battleState;
                         // A set skipEnemyPhase is cleared and starts a new round at phase 0
                         // without the box's turn.
                         if (b.skipEnemyPhase) {
                           b.skipEnemyPhase = 0;
                           b.battlePhase = 0;
                           StartRound();
                           return;
                         }
                         BossTurnThenRound(RunBlackBoxPhase);
                       }};
  RunEntryLoop(plan, music);
  return FinishEntry(EndMusic::kReload);
}

uint8_t RunSpiritBattle() {
  BossMusic music("Boss.mp3", false);
  SetUpSpiritParty();
  // The merge flag is cleared before each battle, so the merge can happen once in every battle.
  bossTurns.spiritsMerged = false;
  RunBattleIntro();
  {
    PlayerState& p = playerState;
    const int partner = p.partnerIndex;
    OwnedPicture closeEye(".\\Graphic\\Mirte-CloseEye.png");
    const BattleEnemy& spirit = battleEnemies[3];
    bool eyesClosed = false;
    auto draw = [&] {
      DrawBattleScene();
      if (eyesClosed)
        DrawCentred(p.heroX, p.heroY, 0.25, closeEye.Handle());
      else
        DrawHeroine(p.heroinePose);
      DrawEnemyAction(3, 0, 0);
      DrawPartner(0);
    };
    ShowFrames(40, DrawTalkScene);
    ShowFrames(20, draw);
    BattleTalk talk(draw);
    const float hx = static_cast<float>(p.heroX), hy = static_cast<float>(p.heroY);
    if (talk.Step({"ウウウ……　ウラメシヤ……　"}, spirit.x, spirit.y, true) &&
        talk.Step({"モモ……　モモヲ　クワセロ……　"}, spirit.x, spirit.y)) {
      eyesClosed = true;
      if (talk.Step({"……もしかして　おなかを　すかせた　ゆうれい？　"}, hx, hy)) {
        // The partner index is switched so the partner's line is spoken from the partner's place.
        // It is put back after the talk however the talk ended.
        p.partnerIndex = kPartnerIku;
        if (talk.Step({"さいきんの　おんりょうは　グルメなんですね　"}, partnerBattle.partnerBattleX,
                      partnerBattle.partnerBattleY))
          talk.Step({"モモって　グルメに　はいるのかしら……　", "ふつうの　くだものだと　おもうけど　"}, hx, hy);
      }
    }
    p.partnerIndex = partner;
  }
  // Both summons act with slot 3 as the acting enemy.
  battleState.actingEnemy = 3;
  SummonSpirit();
  SummonSpirit();
  battleState.battlePhase = 0;
  const EntryPlan plan{.mode = kBattleNoEscape, .bySlots = true, .badge16Heal = true, .rewardMode = 1,
                       .enemyTurn = [] {
                         BattleState& b = battleState;
                         int standing = 0;
                         // The merge happens once, from round 4 on, when at least two of slots 0
                         // to 3 stand.
                         for (int i = 0; i < 4; ++i) standing += battleEnemies[i].alive != 0;
                         if (b.roundCount >= 4 && standing >= 2 && !bossTurns.spiritsMerged) {
                           bossTurns.spiritsMerged = true;
                           b.actingEnemy = 3;
                           MergeSpirits();
                         }
                         BossTurnThenRound(RunSpiritPhase);
                       }};
  RunEntryLoop(plan, music);
  return FinishEntry(EndMusic::kAreaMusic);
}

uint8_t RunYugiBattle() {
  // true stops the area music when Yugi's track starts.
  BossMusic music("Battle-Yugi.mp3", true);
  const EntryPlan plan{.mode = kBattleNormal, .order = EndTests::kLostVictoryFled, .badge16Heal = true,
                       .rewardMode = 2, .enemyTurn = [] { BossTurnThenRound(RunYugiAttack); }};
  return RunPlainEntry(music, SetUpYugiParty, plan, EndMusic::kReload);
}

uint8_t RunSuikaBattle() {
  BossMusic music("boss_Demystify_Feast.mp3", true);
  const EntryPlan plan{.mode = kBattleNormal, .order = EndTests::kLostVictoryFled, .bySlots = true,
                       .badge16Heal = true, .rewardMode = 1, .enemyTurn = [] { BossTurnThenRound(RunSuikaPhase); }};
  return RunPlainEntry(music, SetUpSuikaParty, plan, EndMusic::kReload);
}
