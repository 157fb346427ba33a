// A hard landing on a lift (faster than 1.5 pixels a frame) sounds and sets the action
// timer for a frame while no action runs: the heroine stays drawn on every frame of
// the fall, the landing and the ride, in each area with lifts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "field/field_frame.h"
#include "field/field_input.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "stage_area_test.h"

namespace {

// The heroine's pictures are replaced by one of a colour nothing else on the screen
// has, so her pixels can be counted in each frame.
constexpr int kR = 40, kG = 200, kB = 240;

int MarkedPicture() {
  const int pixels = KitMakePixelImage(160, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 160; ++x) KitSetPixel(pixels, x, y, kR, kG, kB, 255);
  const int picture = KitImageFromPixels(pixels);
  KitDeletePixelImage(pixels);
  return picture;
}

int HeroinePixels() {
  const uint16_t marked = static_cast<uint16_t>(((kR >> 3) << 11) | ((kG >> 2) << 5) | (kB >> 3));
  const uint16_t* screen = kit::BackBuffer();
  int count = 0;
  for (int i = 0; i < 640 * 480; ++i) count += screen[i] == marked;
  return count;
}

class LiftLanding : public field_test::StageAreaTest {};

TEST_F(LiftLanding, TheHeroineIsDrawnOnEveryFrameOfAHardLanding) {
  struct Area {
    int stage, area;
  } const areas[] = {{0, 5}, {4, 5}, {4, 9}};
  for (const Area& a : areas) {
    SCOPED_TRACE(testing::Message() << "area " << a.stage << "-" << a.area);
    // Down held through the fall and the landing, then nothing.
    Start({.padScript = "50 down\n30 -\n", .frameLimit = -1});
    gameConfig = kDefaultGameConfig;
    StartGameState();
    LoadAllGraphics();
    LoadArea(a.stage, a.area);
    const int marked = MarkedPicture();
    for (PictureList& list : spriteBank.heroinePoses) list.assign(list.empty() ? 1 : list.size(), marked);
    for (PictureList& list : spriteBank.heroineActions) list.assign(list.empty() ? 1 : list.size(), marked);
    const MapObject* lift = nullptr;
    for (const MapObject& o : fieldState.mapObjects)
      if (o.kind == kLift) {
        lift = &o;
        break;
      }
    ASSERT_NE(lift, nullptr);
    PlayerState& p = playerState;
    p.hp = p.maxHp = 10;
    p.heroX = lift->x;
    p.heroY = lift->y - lift->halfHeight - 140;  // high enough to land faster than 1.5
    p.heroVx = p.heroVy = 0;
    fieldState.airborne = 1;
    int frames = 0, hardLandings = 0, undrawn = 0;
    mirte_test::RunFrames(80, [&] {
      RunFieldFrame();
      ++frames;
      const bool landing = fieldState.actionTimer == 51 && p.heroAction == kNoAction;
      hardLandings += landing;
      if (HeroinePixels() < 50) {
        ++undrawn;
        ADD_FAILURE() << "frame " << frames << (landing ? " (the landing)" : "") << ": the heroine is not drawn";
      }
    });
    EXPECT_EQ(hardLandings, 1);
    EXPECT_EQ(fieldState.airborne, 0);
    EXPECT_EQ(undrawn, 0);
  }
}

}  // namespace
