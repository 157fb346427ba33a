// Mokou's techniques: the kick that reaches any enemy, the flame of a button
// sequence that sets every enemy burning, the phoenix feather that arms a revival,
// and the revival itself when the heroine falls with it armed.
#include <algorithm>
#include <vector>

#include "battle/battle_frame.h"
#include "battle/battle_healing.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/scene_drawing.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "kit/kit.h"
#include "techniques/partner_commands.h"
#include "techniques/partner_techniques.h"

namespace {

constexpr int kTwinkleFrames = 75;

// The twinkles that fall over the heroine: a new one every 8th frame, 3 pixels a
// frame down, gone below her feet; full size and half size in turn every 6 frames.
struct Twinkles {
  struct Point {
    double x, y;
  };
  std::vector<Point> points;
  void Step(int f) {
    const PlayerState& p = playerState;
    if (f % 8 == 0) points.push_back({p.heroX + KitRandom(56) - 28, p.heroY - 55});
    for (Point& point : points) point.y += 3;
    std::erase_if(points, [&p](const Point& point) { return point.y > p.heroY + 55; });
  }
  void Draw(int f, int picture) const {
    const double scale = (f / 6) % 2 == 0 ? 1.0 : 0.5;
    for (const Point& point : points) DrawCentred(point.x, point.y, scale, picture);
  }
};

// The heroine fallen (pose 11) with the scene, the enemies and the partner.
void DrawFallenFrame() {
  DrawBattleScene();
  DrawHeroine(11);
  DrawEnemies();
  DrawPartner(0);
}

}  // namespace

void PhoenixRevival() {
  PlayerState& p = playerState;
  OwnedPicture feather(".\\Graphic\\Effect-Phoenix.png");
  OwnedPicture twinkle(".\\Graphic\\Twinkle.png");
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    if (frame % 2 == 0) p.heroY += (frame / 2) % 2 == 0 ? 2 : -2;
    DrawBattleScene();
    DrawHeroine(1);
    DrawPartner(0);
    DrawEnemies();
    KitFlip();
  }
  PlaySlot(kSePichun);
  for (int frame = 0; frame < 60 && BattleWindowOpen(); ++frame) {
    DrawFallenFrame();
    KitFlip();
  }
  p.heroY = p.homeY;
  for (int frame = 0; frame < 40 && BattleWindowOpen(); ++frame) {
    DrawFallenFrame();
    KitDrawImageRotated(static_cast<int>(p.heroX), static_cast<int>(p.heroY - 50), 1.0, 0.0, feather.Handle(), 1, 0);
    KitFlip();
  }
  PlaySlot(kSeHealBlock);
  Twinkles twinkles;
  for (int f = 0; f < kTwinkleFrames && BattleWindowOpen(); ++f) {
    twinkles.Step(f);
    DrawFallenFrame();
    twinkles.Draw(f, twinkle.Handle());
    KitFlip();
  }
  HealHeroine(static_cast<int16_t>(std::clamp(p.maxHp, 0, 32767)));
  partnerBattle.partnerBattleY = partnerBattle.partnerHomeY;
  battleState.reviveReady = -1;
}
