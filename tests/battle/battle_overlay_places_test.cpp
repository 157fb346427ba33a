// Where and how large the battle's one-frame overlays and action pictures are drawn:
// every picture here is a solid 100 x 100 square, so the box it covers on the screen
// gives its place and its scale.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "battle/battle_test_support.h"
#include "core/font_table.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using battle_test::SolidPicture;

class BattleOverlayPlaces : public mirte_test::HeadlessTest {};

// The picture a case expects and the screen box it should cover, from its top-left corner (x0, y0)
// to its bottom-right corner (x1, y1).
struct Box {
  int picture, x0, y0, x1, y1;
};

// The box of a 100-pixel square centred at (cx, cy) at `scale`.
Box Centred(int picture, double cx, double cy, double scale) {
  // Half the drawn side. For example, scale 0.5 at (300, 200) gives half 25 and the box (275, 175)
  // to (325, 225). The casts cut the fractions off, and the test's one-pixel tolerance absorbs
  // that.
  const double half = 50 * scale;
  return {picture, static_cast<int>(cx - half), static_cast<int>(cy - half), static_cast<int>(cx + half),
          static_cast<int>(cy + half)};
}
// A picture drawn at its own size, with the given point as its top-left corner.
Box TopLeft(int picture, int x, int y) { return {picture, x, y, x + 100, y + 100}; }

TEST_F(BattleOverlayPlaces, EachOverlayAndActionPictureHasItsPlaceAndSize) {
  ResetGameRecords();
  CreateFontTable(spriteBank);
  KitMakeImage(4, 4);  // no picture of the test is the kit's first handle
  // Every picture is the same solid square, so only the covered box can tell place and scale
  // apart. Which picture was drawn is checked by its handle.
  auto square = [] { return SolidPicture(100, 100, 200, 180, 40); };
  BattleScene& s = battleScene;
  s.deathSmokePicture = square();
  s.noDamagePicture = square();
  s.powerMeterPicture = square();
  s.keyPicture = square();
  s.drillCommandPicture = square();
  s.burstPicture = square();
  s.burstFadePicture = square();
  s.menuWindowPicture = square();
  for (int& rating : spriteBank.ratingPictures) rating = square();
  spriteBank.heroineActions[0] = {square()};
  spriteBank.heroineActions[1] = {square()};
  // Pose 1 of each enemy kind that enemyAction tests holds a single square. That first picture is
  // the one whose box is expected.
  for (int kind : {0, 12, 13, 23, 33}) spriteBank.enemyB[kind][1] = {square()};
  for (int partner : {0, 1}) spriteBank.partnerAttacks[partner][0] = {square()};
  for (int partner : {0, 2}) spriteBank.partnerLists[partner][0] = {square()};
  PlayerState& p = playerState;
  p.heroX = 200;
  p.heroY = 300;
  battleState.enemyCount = 1;
  BattleEnemy& e = battleEnemies[0];
  e.alive = 1;
  e.x = 400;
  e.y = 300;
  // This cPower of 2 is the 2 in kind 23's expected scale, 0.25 + 0.15 * 2 = 0.55.
  e.cPower = 2;
  // The partner stands at (300, 200). The Iku cases expect her higher than this: 10 pixels for the
  // effect, 40 when mirrored.
  partnerBattle.partnerBattleX = 300;
  partnerBattle.partnerBattleY = 200;

  struct Case {
    std::string name;
    std::function<void()> draw;
    std::vector<Box> boxes;
  };
  // Builds the case for one enemy kind. It captures kind by value because the lambda runs later,
  // from the vector. The box is centred on the enemy at (400, 300). For example, kind 12 at scale
  // 0.5 covers (375, 275) to (425, 325).
  auto enemyAction = [&](int kind, double scale) {
    return Case{"DrawEnemyAction of kind " + std::to_string(kind),
                [kind] {
                  battleEnemies[0].kind = static_cast<int16_t>(kind);
                  DrawEnemyAction(0, 1, 0);
                },
                {Centred(spriteBank.enemyB[kind][1][0], 400, 300, scale)}};
  };
  // Each case lists its boxes in the order the pictures are drawn. An empty list, as for
  // DrawHeroineMark(-1), means the call must draw no picture at all.
  const std::vector<Case> cases = {
      {"DrawDeathSmoke", [] { DrawDeathSmoke(300, 200, 255); }, {Centred(s.deathSmokePicture, 300, 200, 0.5)}},
      {"DrawNoDamageStar", [] { DrawNoDamageStar(300, 200, 0); }, {Centred(s.noDamagePicture, 300, 200, 0.6)}},
      {"DrawPowerMeterFrame", [] { DrawPowerMeterFrame(); }, {TopLeft(s.powerMeterPicture, 26, 76)}},
      {"DrawHeroineMark(1), a guard's Nice", [] { DrawHeroineMark(1); },
       {Centred(spriteBank.ratingPictures[0], 150, 180, 1.0)}},
      {"DrawHeroineMark(2)", [] { DrawHeroineMark(2); }, {Centred(spriteBank.ratingPictures[1], 150, 180, 0.9)}},
      {"DrawHeroineMark(4), the badge's full block", [] { DrawHeroineMark(4); },
       {Centred(spriteBank.ratingPictures[3], 150, 180, 0.9)}},
      {"DrawHeroineMark(-1)", [] { DrawHeroineMark(-1); }, {}},
      {"DrawFirstEnemyMark", [] { DrawFirstEnemyMark(); }, {Centred(spriteBank.ratingPictures[0], 340, 180, 1.0)}},
      {"DrawMashCounter", [] { DrawMashCounter(3); },
       {TopLeft(s.keyPicture, 30, 80), TopLeft(s.drillCommandPicture, 26, 72)}},
      {"DrawBurstEffect at step 4", [] { DrawBurstEffect(300, 200, 4); }, {Centred(s.burstPicture, 300, 200, 0.5)}},
      {"DrawBurstEffect at step 8", [] { DrawBurstEffect(300, 200, 8); }, {Centred(s.burstFadePicture, 300, 200, 1.0)}},
      {"DrawMessageBar", [] { DrawMessageBar("Aを連打しろ！", 0); }, {TopLeft(s.menuWindowPicture, 20, 380)}},
      {"DrawHeroineAction, the hammer row", [] { DrawHeroineAction(0, 0); },
       {Centred(spriteBank.heroineActions[0][0], 200, 300, 0.28)}},
      {"DrawHeroineAction, row 1", [] { DrawHeroineAction(1, 0); },
       {Centred(spriteBank.heroineActions[1][0], 200, 300, 0.25)}},
      enemyAction(0, 0.25),
      enemyAction(12, 0.5),
      enemyAction(13, 0.5),
      enemyAction(23, 0.25 + 0.15 * 2),
      enemyAction(33, 1.0),
      {"DrawPartnerEffect of Iku, 10 higher",
       [] {
         // The partner index is global and stays set after a case. Each partner case therefore
         // sets its own index inside the lambda, before drawing.
         playerState.partnerIndex = 0;
         DrawPartnerEffect(0, 0);
       },
       {Centred(spriteBank.partnerAttacks[0][0][0], 300, 190, 0.25)}},
      {"DrawPartnerEffect of Shanghai",
       [] {
         playerState.partnerIndex = 1;
         DrawPartnerEffect(0, 0);
       },
       {Centred(spriteBank.partnerAttacks[1][0][0], 300, 200, 0.25)}},
      {"DrawPartnerMirrored of Iku, 40 higher",
       [] {
         playerState.partnerIndex = 0;
         DrawPartnerMirrored(0);
       },
       {Centred(spriteBank.partnerLists[0][0][0], 300, 160, 0.25)}},
      {"DrawPartnerMirrored of Udonge",
       [] {
         playerState.partnerIndex = 2;
         DrawPartnerMirrored(0);
       },
       {Centred(spriteBank.partnerLists[2][0][0], 300, 200, 0.25)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<kit::DrawnPicture> drawn;
    // Records every picture drawn during the case. Unhooking the watch after the draw keeps later
    // drawing out of the record.
    kit::WatchDrawnPictures([&drawn](const kit::DrawnPicture& d) { drawn.push_back(d); });
    KitClearScreen();
    c.draw();
    kit::WatchDrawnPictures(nullptr);
    // Checking the count first stops the loop from reading past the expected list. Together with
    // the per-index checks below, it also holds the draw order.
    ASSERT_EQ(drawn.size(), c.boxes.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      const Box& want = c.boxes[i];
      EXPECT_EQ(drawn[i].image, want.picture) << "picture " << i;
      // Each corner may be off by one pixel, which covers the truncation in Centred against the
      // renderer's own rounding.
      EXPECT_NEAR(drawn[i].x0, want.x0, 1) << "picture " << i;
      EXPECT_NEAR(drawn[i].y0, want.y0, 1) << "picture " << i;
      EXPECT_NEAR(drawn[i].x1, want.x1, 1) << "picture " << i;
      EXPECT_NEAR(drawn[i].y1, want.y1, 1) << "picture " << i;
    }
  }
}

}  // namespace
