// The frame rate of every loop.
#include "core/loop_services.h"

#include "core/game_records.h"
#include "kit/kit.h"

void DrawFps() {
  MainLoopStatics& s = mainLoopStatics;
  // Only the field, the battle's command inputs and the chase show the rate: a group
  // that a frame without it interrupted (a battle's action, a scene, a menu) would time
  // the whole interruption as eleven frames, so a new group starts after such a gap.
  const int32_t flip = KitGetFlipCount();
  if (flip != s.fpsLastFlip && flip != s.fpsLastFlip + 1) s.fpsCalls = 0;
  s.fpsLastFlip = flip;
  if (s.fpsCalls == 0) s.fpsGroupStart = KitGetMilliseconds();
  s.fpsCalls += 1;
  if (s.fpsCalls == 12) {
    // Twelve calls span eleven frame intervals.
    s.fpsAverageMs = (KitGetMilliseconds() - s.fpsGroupStart) / 11.0;
    s.fpsRate = s.fpsAverageMs > 0 ? 1000.0 / s.fpsAverageMs : 0.0;
    s.fpsCalls = 0;
  }
  KitDrawTextFormattedDefault(540, 450, KitGetColor(255, 255, 255), "%.2f fps", s.fpsRate);
}
