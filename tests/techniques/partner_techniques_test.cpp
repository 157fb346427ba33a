// The five partners' techniques against a small battle: damage with the action
// command hit and missed from scripted presses, costs, and the state each sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "core/font_table.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "techniques/enemy_lore.h"
#include "techniques/heroine_commands.h"
#include "techniques/partner_commands.h"
#include "techniques/partner_techniques.h"
#include "techniques/technique_test_support.h"

namespace {

using technique_test::Repeat;

// The target choice confirmed with A on the second frame.
const std::string kChoose = "1 -\n1 A\n";

class PartnerTechniques : public technique_test::TechniqueBattle {
 protected:
  // The partner's turn with `partner` at home, every partner's new-game record.
  void Turn(int partner, const std::string& script, int enemies = 2, uint32_t seed = 1) {
    TurnWith(partner, {.padScript = script, .seed = seed}, enemies);
  }
  // The same with the kit's options given whole (a watch on every frame, for one).
  void TurnWith(int partner, mirte_test::HeadlessOptions options, int enemies = 2) {
    Start(std::move(options), enemies);
    playerState.partnerIndex = partner;
    playerState.partnerCount = 5;
    const int powers[kPartnerKinds] = {1, 3, 1, 1, 4, 0};
    for (int k = 0; k < kPartnerKinds; ++k) partnerStats[k].power = powers[k];
    partnerStats[kPartnerIku].special2Power = 1.0;
    partnerStats[kPartnerShanghai].special1Power = 1.0;
    partnerBattle.partnerHomeY = 300;
    battleState.battlePhase = 1;
  }
  int Hp(int slot) const { return battleEnemies[slot].hp; }
  // The partner's turn as above, each frame's pictures noted in `drawn`, the game's own
  // pictures of `pictures` in the folder.
  void DrawnTurn(int partner, const std::string& script, technique_test::DrawnOrder& drawn,
                 std::initializer_list<const char*> pictures) {
    technique_test::CopyGamePictures(folder_, pictures);
    TurnWith(partner, {.padScript = script, .watch = [&drawn](int) { drawn.EndFrame(); }});
    drawn.StandIns(partner);
    drawn.Watch();
  }
};

using Names = std::vector<std::string>;

// ---- Shanghai -------------------------------------------------------------------------

TEST_F(PartnerTechniques, TheKamikazeWithoutAJumpHitsTheFirstGroundEnemy) {
  struct Case {
    int defence0;
    float y0;  // the first enemy's height; high up it is run under
    int rank;  // added to her power of 3
    int hp0, hp1;
  };
  const Case cases[] = {{0, 314, 0, 97, 100}, {2, 314, 0, 99, 100}, {3, 314, 0, 100, 100},
                        {0, 150, 0, 100, 97}, {0, 314, 1, 96, 100},  {3, 314, 2, 98, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "defence " << c.defence0 << ", y " << c.y0 << ", rank " << c.rank);
    Turn(kPartnerShanghai, kChoose + "400 -\n");
    partnerStats[kPartnerShanghai].rank = c.rank;
    battleEnemies[0].defence = static_cast<int16_t>(c.defence0);
    battleEnemies[0].y = battleEnemies[0].homeY = c.y0;
    PartnerBasicAttack();
    EXPECT_EQ(Hp(0), c.hp0);
    EXPECT_EQ(Hp(1), c.hp1);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.25);
    EXPECT_EQ(battleState.battlePhase, 3);
    // Home again, then the pair traded places for the heroine's turn.
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, partnerBattle.partnerHomeX);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, 300);
  }
}

TEST_F(PartnerTechniques, AKamikazeThatMeetsNoEnemyStillChargesTheGauge) {
  Turn(kPartnerShanghai, kChoose + "400 -\n");
  for (int slot : {0, 1}) battleEnemies[slot].y = battleEnemies[slot].homeY = 120;
  PartnerBasicAttack();
  EXPECT_EQ(Hp(0), 100);
  EXPECT_EQ(Hp(1), 100);
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.25);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(PartnerTechniques, AKamikazeThatFellsItsTargetPlaysItsDefeat) {
  Turn(kPartnerShanghai, kChoose + "600 -\n");
  battleEnemies[0].hp = 2;
  PartnerBasicAttack();
  EXPECT_EQ(battleEnemies[0].alive, 0);
  EXPECT_EQ(battleEnemies[0].removed, 1);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(PartnerTechniques, TheLaserHitsEveryEnemyAtItsHeightOncePerTick) {
  struct Case {
    int rank;
    float y1;
    int hp0, hp1;
  };
  // v = 1 (special1Power) at the first tick, +1 at each later one: 2 ticks at rank 0,
  // 3 at rank 1. An enemy far above the beam is not touched.
  const Case cases[] = {{0, 314, 98, 98}, {1, 314, 97, 97}, {0, 150, 98, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << ", y " << c.y1);
    Turn(kPartnerShanghai, kChoose + "1 -\n1 A\n300 -\n");
    partnerStats[kPartnerShanghai].rank = c.rank;
    battleEnemies[1].y = battleEnemies[1].homeY = c.y1;
    kPartnerSpecial1Table[kPartnerShanghai]();
    EXPECT_EQ(Hp(0), c.hp0);
    EXPECT_EQ(Hp(1), c.hp1);
    EXPECT_DOUBLE_EQ(playerState.spirit, 3.5);
    EXPECT_EQ(battleState.battlePhase, 3);
  }
}

TEST_F(PartnerTechniques, TheLaserAtExactlyItsLoweredCostLeavesNoSpirit) {
  Turn(kPartnerShanghai, kChoose + "1 -\n1 A\n300 -\n");
  SetBadgeFlag(26, 1);
  playerState.spirit = 1.0;
  RunShanghaiLaser();
  EXPECT_DOUBLE_EQ(playerState.spirit, 0);
}

TEST_F(PartnerTechniques, TheDecoyStandsInFrontWithoutASwap) {
  for (int partnerFirst : {0, 1}) {
    SCOPED_TRACE(partnerFirst);
    Turn(kPartnerShanghai, kChoose + "10 -\n");
    battleState.partnerFirst = static_cast<uint8_t>(partnerFirst);
    RunShanghaiDecoy();
    EXPECT_EQ(battleState.partnerInFront, 1);
    EXPECT_DOUBLE_EQ(playerState.spirit, 4);
    EXPECT_EQ(battleState.battlePhase, partnerFirst ? 0 : 3);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, 60);
  }
}

TEST_F(PartnerTechniques, ACancelledTargetChoiceSpendsNothing) {
  using Special = void (*)();
  const Special specials[] = {RunIkuSleeve, ShowEnemyLore, RunShanghaiLaser, RunShanghaiDecoy, RunUdongeFur,
                              RunUdongeFuv, RunMokouFlame,  RunPhoenixFeather, RunYugiThrow, RunYugiSteelFist};
  for (Special special : specials) {
    Turn(kPartnerIku, "1 -\n1 B\n20 -\n");
    playerState.cardGauge = 4;
    special();
    EXPECT_EQ(battleState.battlePhase, 1);
    EXPECT_DOUBLE_EQ(playerState.spirit, 5);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 4);
  }
  for (int partner = kPartnerIku; partner <= kPartnerYugi; ++partner) {
    SCOPED_TRACE(partner);
    Turn(partner, "1 -\n1 B\n20 -\n");
    PartnerBasicAttack();
    EXPECT_EQ(battleState.battlePhase, 1);
    EXPECT_EQ(Hp(0), 100);
  }
}

// ---- Iku --------------------------------------------------------------------------------

TEST_F(PartnerTechniques, TheDrillHitsOncePerWholeTurnCount) {
  struct Case {
    int rank, turns, defence, hp;
  };
  // c starts at q = 4 - rank and each clockwise turn adds 1; the hits are c / q, at
  // least 1, the first of power 1 and each later one 1 more.
  const Case cases[] = {{0, 0, 0, 99}, {0, 8, 0, 97}, {1, 8, 0, 97}, {1, 9, 0, 96}, {0, 8, 1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank << ", turns " << c.turns << ", defence " << c.defence);
    Turn(kPartnerIku, kChoose + "40 -\n" + Repeat("1 up\n1 right\n1 down\n1 left\n", c.turns) + "400 -\n");
    partnerStats[kPartnerIku].rank = c.rank;
    battleEnemies[0].defence = static_cast<int16_t>(c.defence);
    PartnerBasicAttack();
    EXPECT_EQ(Hp(0), c.hp);
    EXPECT_EQ(battleState.battlePhase, 3);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, partnerBattle.partnerHomeX);
  }
}

TEST_F(PartnerTechniques, TheSleeveSteeredOntoAnEnemySparksThroughItsDefence) {
  for (int defence : {0, 5}) {
    SCOPED_TRACE(defence);
    // The tip starts at (85, 348); the enemy stands at (400, 314).
    Turn(kPartnerIku, kChoose + "9 up+right\n70 right\n400 -\n");
    battleEnemies[0].defence = static_cast<int16_t>(defence);
    RunIkuSleeve();
    EXPECT_EQ(Hp(0), 96);  // 1 x (3 sparks + 1)
    EXPECT_DOUBLE_EQ(playerState.spirit, 3);
    EXPECT_DOUBLE_EQ(playerState.cardGauge, 0.25);
    EXPECT_EQ(battleState.battlePhase, 3);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, 300);
  }
}

TEST_F(PartnerTechniques, TheSparksLieUnderTheSleeveAndIku) {
  // While she steers, the sleeve, the arm and Iku are drawn over the battle; once the tip
  // is on an enemy, each frame of sparks and of holding draws the spark first, over the
  // enemies and under the sleeve with its tip held, the arm and Iku.
  technique_test::DrawnOrder drawn;
  DrawnTurn(kPartnerIku, kChoose + "9 up+right\n70 right\n400 -\n", drawn,
            {"Sode.png", "Iku-SodeArm.png", "Spark1.png", "Spark2.png"});
  RunIkuSleeve();
  kit::WatchDrawnPictures({});
  ASSERT_EQ(Hp(0), 96) << "the sleeve did not land";
  const std::set<std::string> shown = {"heroine", "enemy",           "Spark1.png", "Spark2.png",
                                       "Sode.png", "Iku-SodeArm.png", "partner"};
  const auto steering = drawn.Frames("Sode.png", shown, {"Spark1.png", "Spark2.png"});
  EXPECT_GT(steering.size(), 10u);
  for (const Names& frame : steering)
    EXPECT_EQ(frame, (Names{"heroine", "enemy", "Sode.png", "Iku-SodeArm.png", "partner"}));
  // 3 sparks of 4 frames, then 30 frames holding the last; the picture turns every 2.
  size_t sparkFrames = 0;
  for (const char* spark : {"Spark1.png", "Spark2.png"}) {
    const auto frames = drawn.Frames(spark, shown);
    sparkFrames += frames.size();
    for (const Names& frame : frames)
      EXPECT_EQ(frame, (Names{"heroine", "enemy", spark, "Sode.png", "Iku-SodeArm.png", "partner"}));
  }
  EXPECT_EQ(sparkFrames, 4u * 3 + 30);
}

TEST_F(PartnerTechniques, ASleeveThatReachesNoEnemyStillCostsItsSpirit) {
  Turn(kPartnerIku, kChoose + "300 -\n");
  RunIkuSleeve();
  EXPECT_EQ(Hp(0), 100);
  EXPECT_DOUBLE_EQ(playerState.spirit, 3);
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 0);
  EXPECT_EQ(battleState.battlePhase, 3);
  EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, 300);
}

TEST_F(PartnerTechniques, TheLoreMakesTheKindKnownForFree) {
  Turn(kPartnerIku, kChoose + "30 -\n1 A\n5 -\n1 A\n20 -\n");
  battleEnemies[0].kind = 0;
  // The enemies' HP (100, red, 14 pixels left of each) shows in a command phase once
  // their kind is known, and not before: not while the lore is told either.
  CreateFontTable(spriteBank);
  int shownHp = 0;
  kit::WatchDrawnTexts([&shownHp](const kit::DrawnText& t) {
    shownHp += t.text == "100" && (t.x == 400 - 14 || t.x == 500 - 14);
  });
  const int phase = battleState.battlePhase;
  battleState.battlePhase = 0;
  DrawBattleScene();
  EXPECT_EQ(shownHp, 0) << "before the lore";
  battleState.battlePhase = phase;
  ShowEnemyLore();
  EXPECT_EQ(shownHp, 0) << "while the lore is told";
  const int after = battleState.battlePhase;
  battleState.battlePhase = 0;
  DrawBattleScene();
  battleState.battlePhase = after;
  kit::WatchDrawnTexts(nullptr);
  EXPECT_EQ(shownHp, 2) << "after the lore, over both enemies of the kind";
  EXPECT_EQ(knownEnemyKinds[0], 1);
  EXPECT_DOUBLE_EQ(playerState.spirit, 5);
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 0);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(PartnerTechniques, TheLoreTable) {
  EXPECT_EQ(LorePages(0), 2);
  EXPECT_EQ(LorePages(33), 3);
  EXPECT_STREQ(LoreLine(0, 0, 0), "「けだま」");
  EXPECT_STREQ(LoreLine(5, 0, 0), "");
  EXPECT_STRNE(LoreLine(33, 2, 0), "");
  EXPECT_STREQ(LoreLine(32, 2, 0), "");
  for (int kind : {-1, 34, 95}) EXPECT_STREQ(LoreLine(kind, 0, 0), "");
}

// ---- Udonge -----------------------------------------------------------------------------

TEST_F(PartnerTechniques, TheBombHitsTwiceForAPressJustBeforeItLands) {
  // The bullet leaves on script frame 14 and reaches the first enemy on frame 43.
  struct Case {
    int pressFrame;  // 0: no press
    int defence;
    int hp;
  };
  const Case cases[] = {{0, 0, 99},  {43, 0, 97}, {39, 0, 97}, {38, 0, 99},
                        {0, 1, 100}, {43, 1, 99}, {0, 3, 100}, {43, 3, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press " << c.pressFrame << ", defence " << c.defence);
    const std::string press = c.pressFrame ? std::to_string(c.pressFrame - 3) + " -\n1 A\n" : "";
    Turn(kPartnerUdonge, kChoose + press + "300 -\n");
    battleEnemies[0].defence = static_cast<int16_t>(c.defence);
    PartnerBasicAttack();
    EXPECT_EQ(Hp(0), c.hp);
    EXPECT_EQ(battleState.battlePhase, 3);
  }
}

TEST_F(PartnerTechniques, TwoPressesWithTheFirstTooEarlyFail) {
  Turn(kPartnerUdonge, kChoose + "30 -\n1 A\n9 -\n1 A\n300 -\n");
  PartnerBasicAttack();
  EXPECT_EQ(Hp(0), 99);
}

TEST_F(PartnerTechniques, FurAndFuvGuardTheHeroine) {
  Turn(kPartnerUdonge, kChoose + "200 -\n");
  RunUdongeFur();
  EXPECT_EQ(battleState.shotImmune, 1);
  EXPECT_DOUBLE_EQ(playerState.spirit, 4);
  EXPECT_EQ(battleState.battlePhase, 3);

  Turn(kPartnerUdonge, kChoose + "200 -\n" + kChoose + "200 -\n");
  RunUdongeFuv();
  EXPECT_DOUBLE_EQ(playerState.spirit, 2);
  battleState.battlePhase = 1;
  RunUdongeFuv();  // a second one while the first runs
  EXPECT_EQ(battleState.evasion, 1);
  ASSERT_EQ(playerState.statusEffects.size(), 2u);
  for (StatusEffect effect : playerState.statusEffects) {
    EXPECT_EQ(EffectId(effect), 7);
    EXPECT_EQ(EffectTurns(effect), 3);
  }
}

// The auras that grow over Udonge (F.U.R and F.U.V, scale 0.06 k) and shrink onto Yugi
// (the steel fist, 2.4 - 0.06 k) for 40 frames, centred on the partner: the half width
// they reach right of her is the picture's own half width at that scale, frame by frame.
TEST_F(PartnerTechniques, TheAurasGrowAndShrinkByTheirScales) {
  struct Case {
    const char* what;
    int partner;
    void (*run)();
    const char* picture;
    double (*scale)(int k);
  } const cases[] = {
      {"F.U.R", kPartnerUdonge, RunUdongeFur, "Effect-FUR.png", [](int k) { return 0.06 * k; }},
      {"F.U.V", kPartnerUdonge, RunUdongeFuv, "Effect-FUV.png", [](int k) { return 0.06 * k; }},
      {"the steel fist", kPartnerYugi, RunYugiSteelFist, "Effect-FUR.png", [](int k) { return 2.4 - 0.06 * k; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    technique_test::CopyGamePictures(folder_, {c.picture});
    std::vector<int> reach;  // the aura's right edge less the partner's x, one a frame
    TurnWith(c.partner, {.padScript = kChoose + "200 -\n", .watch = [&reach](int) { reach.push_back(-1); }});
    // The picture's own half width: drawn whole, centred at x 320.
    int half = 0;
    const int whole = KitLoadImage((std::string(".\\Graphic\\") + c.picture).c_str());
    kit::WatchDrawnPictures([&half](const kit::DrawnPicture& drawn) { half = drawn.x1 - 320; });
    KitDrawImageRotated(320, 240, 1.0, 0.0, whole, 1, 0);
    KitDeleteImage(whole);
    KitClearScreen();
    ASSERT_GT(half, 20);
    kit::WatchDrawnPictures([&reach, &c](const kit::DrawnPicture& drawn) {
      if (kit::PictureFile(drawn.image).find(c.picture) != std::string::npos && !reach.empty())
        reach.back() = drawn.x1 - static_cast<int>(partnerBattle.partnerBattleX);
    });
    c.run();
    kit::WatchDrawnPictures({});
    reach.erase(std::remove(reach.begin(), reach.end(), -1), reach.end());
    // Scale 0 draws nothing: 39 frames for the growing ones.
    const int first = c.scale(0) == 0 ? 1 : 0;
    ASSERT_EQ(reach.size(), static_cast<size_t>(40 - first));
    for (int k = first; k < 40; ++k) EXPECT_NEAR(reach[k - first], half * c.scale(k), 2) << "frame " << k;
  }
}

// ---- Mokou ------------------------------------------------------------------------------

TEST_F(PartnerTechniques, TheKickSucceedsOnlyForAFirstPressInItsLastFiveFrames) {
  // Mokou reaches her point on frame 38, winds up for 50 frames and kicks on frames 89 to 99.
  struct Case {
    int pressFrame, defence, hp;
  };
  const Case cases[] = {{0, 0, 99}, {94, 0, 99}, {95, 0, 98}, {99, 0, 98}, {0, 1, 100}, {95, 1, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press " << c.pressFrame << ", defence " << c.defence);
    const std::string press = c.pressFrame ? std::to_string(c.pressFrame - 3) + " -\n1 A\n" : "";
    Turn(kPartnerMokou, kChoose + press + "300 -\n");
    battleEnemies[0].defence = static_cast<int16_t>(c.defence);
    PartnerBasicAttack();
    EXPECT_EQ(Hp(0), c.hp);
    EXPECT_EQ(battleState.battlePhase, 3);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, partnerBattle.partnerHomeX);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, 300);
  }
}

TEST_F(PartnerTechniques, TheKickReachesAnEnemyHighInTheAir) {
  Turn(kPartnerMokou, kChoose + "300 -\n");
  battleEnemies[0].altitude = 2;
  battleEnemies[0].y = battleEnemies[0].homeY = 150;
  PartnerBasicAttack();
  EXPECT_EQ(Hp(0), 99);
}

TEST_F(PartnerTechniques, TheFlameBurnsEveryEnemyByTheButtonsPressedInOrder) {
  struct Case {
    int correct, rank, hp;
    bool burns;
  };
  // c x (0.2 rank + 0.6), truncated: 0 for no correct press, 2 for 4 at rank 0.
  const Case cases[] = {{0, 0, 100, false}, {4, 0, 98, true}, {4, 1, 97, true}, {1, 0, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.correct << " correct at rank " << c.rank);
    Turn(kPartnerMokou, kChoose + "3 -\n" + Repeat("1 A\n1 -\n", c.correct) + "1 B\n300 -\n");
    partnerStats[kPartnerMokou].rank = c.rank;
    kit::QueueRandomDraws(std::vector<int>(12, 0));  // every button of the sequence is A
    battleEnemies[1].statusEffects = {MakeEffect(10, 1)};
    RunMokouFlame();
    EXPECT_EQ(Hp(0), c.hp);
    EXPECT_EQ(Hp(1), c.hp);
    EXPECT_DOUBLE_EQ(playerState.spirit, 3);
    ASSERT_EQ(battleEnemies[1].statusEffects.size(), 1u);
    EXPECT_EQ(EffectTurns(battleEnemies[1].statusEffects[0]), c.burns ? 3 : 1);
    ASSERT_EQ(battleEnemies[0].statusEffects.size(), c.burns ? 1u : 0u);
    if (c.burns) {  // a new burn, for three rounds
      EXPECT_EQ(EffectId(battleEnemies[0].statusEffects[0]), 10);
      EXPECT_EQ(EffectTurns(battleEnemies[0].statusEffects[0]), 3);
    }
  }
}

TEST_F(PartnerTechniques, TheFlamesButtonsLineUpAcrossTheTopWithTheirLetters) {
  // Button i of the sequence: a circle of radius 12 centred at (61 + 28 i, 72), its
  // letter at (54 + 28 i, 62). Two right presses, then a wrong one.
  struct Frame {
    std::vector<int> letters;                // the x of each letter drawn at y 62
    std::vector<std::pair<int, int>> discs;  // the centre of each small filled circle
  };
  std::vector<Frame> frames(1);
  TurnWith(kPartnerMokou, {.padScript = kChoose + "3 -\n" + Repeat("1 A\n1 -\n", 2) + "1 B\n300 -\n",
                           .watch = [&frames](int) { frames.emplace_back(); }});
  kit::QueueRandomDraws(std::vector<int>(12, 0));  // every button of the sequence is A
  CreateFontTable(spriteBank);                     // the game's fonts, for the letters to be drawn
  kit::WatchDrawnTexts([&frames](const kit::DrawnText& text) {
    if (text.shown && text.y == 62 && text.text == "A") frames.back().letters.push_back(text.x);
  });
  kit::WatchDrawnBoxes([&frames](const kit::DrawnBox& box) {
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (w >= 20 && w <= 26 && h >= 20 && h <= 26) frames.back().discs.emplace_back((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
  });
  RunMokouFlame();
  kit::WatchDrawnTexts(nullptr);
  kit::WatchDrawnBoxes(nullptr);
  size_t most = 0;
  for (const Frame& f : frames) {
    most = std::max(most, f.letters.size());
    ASSERT_EQ(f.discs.size(), f.letters.size());
    for (size_t i = 0; i < f.letters.size(); ++i) {
      EXPECT_EQ(f.letters[i], 54 + 28 * static_cast<int>(i));
      EXPECT_NEAR(f.discs[i].first, 61 + 28 * static_cast<int>(i), 1);
      EXPECT_NEAR(f.discs[i].second, 72, 1);
    }
  }
  EXPECT_EQ(most, 3u);
}

TEST_F(PartnerTechniques, TheFeatherCostsThreeCardsAndArmsTheRevival) {
  Turn(kPartnerMokou, kChoose + "300 -\n");
  playerState.cardGauge = 4.5;
  const int8_t hand[kHandSlots] = {11, 12, 13, 14, 0};
  std::copy(hand, hand + kHandSlots, playerState.hand);
  RunPhoenixFeather();
  EXPECT_EQ(playerState.hand[0], 14);
  for (int i = 1; i < kHandSlots; ++i) EXPECT_EQ(playerState.hand[i], 0);
  EXPECT_DOUBLE_EQ(playerState.cardGauge, 1.5);
  EXPECT_DOUBLE_EQ(playerState.spirit, 2);
  EXPECT_EQ(battleState.reviveReady, 1);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(PartnerTechniques, MokouAndHerFireStandUnderTheEnemiesWhileTheFeatherFalls) {
  // Raising her fire she stands over the enemies; while the feather falls she and her
  // fire are drawn before the enemies, and the twinkles and the feather over them.
  technique_test::DrawnOrder drawn;
  DrawnTurn(kPartnerMokou, kChoose + "300 -\n", drawn, {"Effect-Phoenix.png", "Moko-Fire1.png", "Twinkle.png"});
  RunPhoenixFeather();
  kit::WatchDrawnPictures({});
  ASSERT_EQ(battleState.reviveReady, 1);
  const std::set<std::string> shown = {"heroine", "enemy", "Moko-Fire1.png", "Twinkle.png", "Effect-Phoenix.png"};
  const auto raising = drawn.Frames("Moko-Fire1.png", shown, {"Effect-Phoenix.png"});
  EXPECT_EQ(raising.size(), 30u + 30);
  for (const Names& frame : raising) EXPECT_EQ(frame, (Names{"heroine", "enemy", "Moko-Fire1.png"}));
  const auto falling = drawn.Frames("Effect-Phoenix.png", shown);
  EXPECT_EQ(falling.size(), 75u);
  for (const Names& frame : falling)
    EXPECT_EQ(frame, (Names{"heroine", "Moko-Fire1.png", "enemy", "Twinkle.png", "Effect-Phoenix.png"}));
}

// ---- Yugi -------------------------------------------------------------------------------

TEST_F(PartnerTechniques, ThePunchScalesByTheMeterAtRelease) {
  // Power 4 at rank 0; A held h frames fills the meter to 2h.
  struct Case {
    int heldFrames, bonus, hp;
  };
  const Case cases[] = {{0, 0, 99},   {50, 0, 96}, {55, 0, 96}, {49, 0, 97},
                        {56, 0, 99},  {50, 4, 92}, {25, 0, 98}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "held " << c.heldFrames << ", bonus " << c.bonus);
    const std::string hold = c.heldFrames ? std::to_string(c.heldFrames) + " A\n" : "";
    Turn(kPartnerYugi, kChoose + "40 -\n" + hold + "300 -\n");
    partnerBattle.chargeBonus = static_cast<int16_t>(c.bonus);
    PartnerBasicAttack();
    EXPECT_EQ(Hp(0), c.hp);
    EXPECT_EQ(partnerBattle.chargeBonus, 0);
    EXPECT_FLOAT_EQ(battleEnemies[0].x, 400);
    EXPECT_FLOAT_EQ(partnerBattle.partnerBattleX, partnerBattle.partnerHomeX);
    EXPECT_EQ(battleState.battlePhase, 3);
  }
}

// Whoever plays from outside reads the punch's meter while A holds it (as the hammer's):
// the reading of each frame, and none once the punch has come.
TEST_F(PartnerTechniques, ThePunchShowsItsMeterReadingWhileAHoldsIt) {
  for (const int held : {20, 50}) {
    SCOPED_TRACE(testing::Message() << "held " << held);
    int highest = -1;
    TurnWith(kPartnerYugi, {.padScript = kChoose + "40 -\n" + std::to_string(held) + " A\n300 -\n",
                            .watch = [&highest](int) { highest = std::max<int>(highest, battleState.meterReading); }});
    PartnerBasicAttack();
    EXPECT_EQ(highest, 2 * held);
    EXPECT_EQ(battleState.meterReading, -1);
  }
}

TEST_F(PartnerTechniques, SteelFistsStackForTheNextThrow) {
  Turn(kPartnerYugi, kChoose + "150 -\n" + kChoose + "150 -\n");
  RunYugiSteelFist();
  battleState.battlePhase = 1;
  RunYugiSteelFist();
  EXPECT_EQ(partnerBattle.chargeBonus, 4);
  EXPECT_DOUBLE_EQ(playerState.spirit, 3);
  EXPECT_FLOAT_EQ(partnerBattle.partnerBattleY, 300);
  EXPECT_EQ(battleState.battlePhase, 3);
}

TEST_F(PartnerTechniques, AShallowThrowHitsAndAStraightUpThrowMisses) {
  struct Case {
    int swingFrames, bonus, hp;
  };
  // 4 + rank 0 + the stored bonus; thrown straight up she lands where she stood.
  const Case cases[] = {{2, 0, 96}, {2, 4, 92}, {30, 4, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "swing " << c.swingFrames << ", bonus " << c.bonus);
    Turn(kPartnerYugi, kChoose + std::to_string(c.swingFrames - 1) + " -\n1 A\n400 -\n");
    partnerBattle.chargeBonus = static_cast<int16_t>(c.bonus);
    RunYugiThrow();
    EXPECT_EQ(Hp(0), c.hp);
    EXPECT_EQ(Hp(1), 100);
    EXPECT_EQ(partnerBattle.chargeBonus, 0);
    EXPECT_DOUBLE_EQ(playerState.spirit, 4);
    // She walked home, and then the pair traded places for the next turn.
    EXPECT_EQ(playerState.homeX, 220);
    EXPECT_DOUBLE_EQ(playerState.heroX, playerState.homeX);
    EXPECT_DOUBLE_EQ(playerState.heroY, 314);
    EXPECT_EQ(battleState.battlePhase, 3);
  }
}

// ---- what each frame draws, in order ----------------------------------------------------

// The doll's opening as the field battle starts it, with the sprite bank's explosions.
void DollOpening() {
  spriteBank.explosions.clear();
  for (int i = 1; i <= 9; ++i)
    spriteBank.explosions.push_back(KitLoadImage((".\\Graphic\\Bakuhatsu" + std::to_string(i) + ".png").c_str()));
  PartnerFirstStrike();
}

// The drop's opening as the field battle starts it: the heroine above the first enemy.
void DropOnTheFirstEnemy() {
  playerState.heroX = battleEnemies[0].x;
  playerState.heroY = battleEnemies[0].y - 96 / 8 - 150;
  HeroineFirstStrike();
}

// The frames of a technique that draw one picture (`with`), and the order in which each
// of them draws the pictures that matter: the heroine, the enemies, the partner in her
// poses ("partner") or her action pictures ("partner action"), the technique's own
// pictures. The openings of a field battle are here too, with the partner standing by.
TEST_F(PartnerTechniques, EachTechniqueFrameDrawsItsPicturesInOrder) {
  struct Case {
    const char* what;
    int partner;
    std::string script;
    std::vector<const char*> pictures;  // the game's pictures the technique loads
    void (*run)();
    std::map<std::string, std::string> aliases;
    std::string with;
    std::set<std::string> without;
    Names order;
    size_t frames;  // how many such frames; 0: some
    std::string alsoWith = {};  // when set, only the frames that draw this as well
  };
  const std::string udongePress = kChoose + "40 -\n1 A\n300 -\n";  // a bomb with its blast
  const std::vector<const char*> laser = {"Shanhai-Laser1.png", "Shanhai-Laser2.png", "Shanhai-Laser3.png",
                                          "Shanhai-Laser4.png", "Shanhai-Laser5.png", "Shanhai-Raser1.png",
                                          "Shanhai-Raser2.png"};
  const std::vector<const char*> blast = {"Bakuhatsu1.png", "Bakuhatsu2.png", "Bakuhatsu3.png",
                                          "Bakuhatsu4.png", "Bakuhatsu5.png", "Bakuhatsu6.png",
                                          "Bakuhatsu7.png", "Bakuhatsu8.png", "Bakuhatsu9.png"};
  const Case cases[] = {
      // The bomb's blast (a filled circle) over the enemies, Udonge after firing under them;
      // the first of its 60 frames has the radius 0.
      {"Udonge's blast", kPartnerUdonge, udongePress, {"Udon-Zayaku.png"}, PartnerBasicAttack, {}, "blast", {},
       {"heroine", "partner action", "enemy", "blast"}, 59},
      {"Udonge's bullet", kPartnerUdonge, udongePress, {"Udon-Zayaku.png"}, PartnerBasicAttack, {}, "Udon-Zayaku.png",
       {}, {"heroine", "partner action", "enemy", "Udon-Zayaku.png"}, 0},
      // F.U.R's effect grows from scale 0 over the half-transparent pair and the enemies.
      {"F.U.R", kPartnerUdonge, kChoose + "200 -\n", {"Effect-FUR.png"}, RunUdongeFur, {}, "Effect-FUR.png", {},
       {"heroine", "partner", "enemy", "Effect-FUR.png"}, 39},
      // The laser: the firing doll over the enemies, the beam over her, the muzzle over the beam.
      {"Shanghai's laser", kPartnerShanghai, kChoose + "1 -\n1 A\n300 -\n", laser, RunShanghaiLaser,
       {{"Shanhai-Laser", "beam"}, {"Shanhai-Raser", "muzzle"}}, "muzzle", {},
       {"heroine", "enemy", "partner action", "beam", "muzzle"}, 40},
      // The kamikaze: the running doll over the heroine; at the blast the doll, thrown up
      // and damaged, over the heroine and the enemies, the explosion over her (while she is
      // still on the screen).
      {"the kamikaze's run", kPartnerShanghai, kChoose + "400 -\n", blast, PartnerBasicAttack,
       {{"Bakuhatsu", "explosion"}}, "partner action", {"explosion"}, {"enemy", "heroine", "partner action"}, 0},
      {"the kamikaze's blast", kPartnerShanghai, kChoose + "400 -\n", blast, PartnerBasicAttack,
       {{"Bakuhatsu", "explosion"}}, "explosion", {}, {"heroine", "enemy", "partner", "explosion"}, 0, "partner"},
      {"the doll's opening", kPartnerShanghai, "200 -\n", blast, DollOpening, {{"Bakuhatsu", "explosion"}},
       "explosion", {}, {"heroine", "enemy", "partner", "explosion"}, 0, "partner"},
      // The drill turns and drills over the heroine, who stands over the enemies.
      {"the drill", kPartnerIku, kChoose + "440 -\n", {}, PartnerBasicAttack, {}, "partner action", {},
       {"enemy", "heroine", "partner action"}, 150 + 6 + 30},
      // Mokou winds up for her kick over the enemies.
      {"the kick's wind-up", kPartnerMokou, kChoose + "300 -\n", {"Moko-A1.png", "Moko-A2.png"}, PartnerBasicAttack,
       {}, "Moko-A1.png", {}, {"heroine", "enemy", "Moko-A1.png"}, 50},
      // Yugi swings the heroine (her second counter-rush picture) over the enemies; the
      // steel fist's aura over everything.
      {"the throw's swing", kPartnerYugi, kChoose + "9 -\n1 A\n400 -\n",
       {"Yugi-A1.png", "Yugi-A2.png", "Yugi-A3.png", "Yugi-A4.png", "Yugi-Throw.png"}, RunYugiThrow, {},
       "Yugi-A2.png", {"Yugi-Throw.png"}, {"enemy", "Yugi-A2.png", "heroine action 7.1"}, 0},
      {"the steel fist", kPartnerYugi, kChoose + "150 -\n", {"Effect-FUR.png"}, RunYugiSteelFist, {},
       "Effect-FUR.png", {}, {"heroine", "partner", "enemy", "Effect-FUR.png"}, 40},
      // The thrown opening: the hammer flies over the heroine, the partner over both.
      {"the thrown opening", kPartnerIku, "300 -\n", {}, [] { HammerMenu(3); }, {}, "thrown hammer", {},
       {"enemy", "heroine action 12.1", "thrown hammer", "partner"}, 20},
      // The drop opening: above the target she is drawn under the enemies, falling over
      // them, and landed over them and the partner.
      {"the drop's wait", kPartnerIku, "300 -\n", {}, DropOnTheFirstEnemy, {}, "heroine action 13.0", {},
       {"heroine action 13.0", "enemy", "partner"}, 30},
      {"the drop's fall", kPartnerIku, "300 -\n", {}, DropOnTheFirstEnemy, {}, "heroine action 13.1", {},
       {"enemy", "heroine action 13.1"}, 0},
      {"the drop's landing", kPartnerIku, "300 -\n", {}, DropOnTheFirstEnemy, {}, "heroine action 13.2", {},
       {"partner", "enemy", "heroine action 13.2"}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    technique_test::DrawnOrder drawn;
    for (const char* picture : c.pictures) technique_test::CopyGamePictures(folder_, {picture});
    TurnWith(c.partner, {.padScript = c.script, .watch = [&drawn](int) { drawn.EndFrame(); }});
    drawn.StandIns(c.partner);
    drawn.Aliases(c.aliases);
    drawn.Watch();
    if (c.with == "blast") drawn.NoteFilledDiscs("blast");
    c.run();
    drawn.Stop();
    std::set<std::string> shown(c.order.begin(), c.order.end());
    auto frames = drawn.Frames(c.with, shown, c.without);
    if (!c.alsoWith.empty())
      frames.erase(std::remove_if(frames.begin(), frames.end(),
                                  [&c](const Names& f) { return std::count(f.begin(), f.end(), c.alsoWith) == 0; }),
                   frames.end());
    if (c.frames)
      EXPECT_EQ(frames.size(), c.frames);
    else
      EXPECT_GT(frames.size(), 3u);
    for (const Names& frame : frames) EXPECT_EQ(frame, c.order);
  }
}

}  // namespace
