// The field backdrop draws the layers a loop lists, in the loop's order.
#include "core/field_backdrop.h"

#include <gtest/gtest.h>

#include <string>

#include "core/field_services.h"
#include "core/field_state.h"
#include "flow/game_reset.h"

namespace {

// Global so the capture-free stubs can write to it; each stub appends one letter, lowercase for a
// running pose.
std::string drawn;  // one letter a layer, in drawing order

class FieldBackdrop : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records are reset before the stubs go in, so each test starts from the same field state.
    ResetGameRecords();
    // The real services are copied here and put back in TearDown, so later tests see them again.
    saved_ = fieldServices;
    FieldServices& s = fieldServices;
    s.DrawFieldBackground = [] { drawn += 'B'; };
    s.DrawMapObjects = [] { drawn += 'O'; };
    s.DrawRoomObjects = [](int doorsOnly) { drawn += doorsOnly ? 'D' : 'R'; };
    s.DrawFieldNpcs = [] { drawn += 'N'; };
    s.DrawFieldEnemies = [] { drawn += 'E'; };
    // The partner and heroine stubs read only the running argument; the other arguments are
    // ignored.
    s.DrawFieldPartner = [](int, int, int running, int, int32_t, int) { drawn += running ? 'p' : 'P'; };
    s.DrawFieldHeroine = [](int, int running, int, int32_t, int) { drawn += running ? 'h' : 'H'; };
    s.DrawActionSprite = [](int, int, int) { drawn += 'A'; };
    s.DrawStageOverlay = [] { drawn += 'W'; };
    s.DrawDarkness = [] { drawn += 'K'; };
    // Cleared last, after every stub is in place, so the string holds only what the test draws.
    drawn.clear();
  }
  void TearDown() override { fieldServices = saved_; }

  FieldServices saved_;
};

TEST_F(FieldBackdrop, DrawsTheLayersInTheOrderGiven) {
  fieldState.running = 1;
  // The letters follow this list, not any fixed order; running 1 turns the heroine and partner
  // into h and p.
  DrawFieldBackdrop({FieldLayer::kEnemies, FieldLayer::kBack, FieldLayer::kHeroine, FieldLayer::kNpcs,
                     FieldLayer::kPartner, FieldLayer::kObjects});
  EXPECT_EQ(drawn, "EBhNpO");
  drawn.clear();
  // kFieldBehindMenu draws background, partner, heroine, enemies, then objects.
  DrawFieldBackdrop(kFieldBehindMenu);
  EXPECT_EQ(drawn, "BphEO");
  drawn.clear();
  // Running is still 1 here, yet the standing layers draw P and H.
  DrawFieldBackdrop({FieldLayer::kStandingPartner, FieldLayer::kStandingHeroine});
  EXPECT_EQ(drawn, "PH") << "standing poses do not run";
}

TEST_F(FieldBackdrop, ThePlaceObjectsAreTheRoomsInsideABuilding) {
  // Room 0 draws the map objects (O); after room becomes 2 the same layer draws the rooms with
  // doorsOnly 0 (R).
  DrawFieldBackdrop({FieldLayer::kPlaceObjects});
  fieldState.room = 2;
  DrawFieldBackdrop({FieldLayer::kPlaceObjects});
  EXPECT_EQ(drawn, "OR");
}

TEST_F(FieldBackdrop, TheHeroineOrHerSwingBlinksThroughTheGraceTime) {
  struct Case {
    int actionTimer, graceTimer;
    const char* drawn;
  } cases[] = {{0, 0, "H"}, {0, 2, ""}, {0, 4, "H"}, {7, 2, "A"}, {1, 0, "A"}};
  for (const Case& c : cases) {
    fieldState.actionTimer = static_cast<int16_t>(c.actionTimer);
    fieldState.graceTimer = c.graceTimer;
    drawn.clear();
    DrawFieldBackdrop({FieldLayer::kHeroineOrAction});
    EXPECT_EQ(drawn, c.drawn) << c.actionTimer << " " << c.graceTimer;
  }
}

TEST_F(FieldBackdrop, TheDarknessFallsOnlyInADarkAreaWhileSheDoesNotRide) {
  // Three calls: overlay only, then darkMode 1 adds K after W, then riding drops K again, giving
  // WWKW.
  DrawFieldBackdrop(kWaterAndDarkness);
  fieldState.darkMode = 1;
  DrawFieldBackdrop(kWaterAndDarkness);
  fieldState.riding = 1;
  DrawFieldBackdrop(kWaterAndDarkness);
  EXPECT_EQ(drawn, "WWKW");
}

}  // namespace
