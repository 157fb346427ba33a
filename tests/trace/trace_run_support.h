// What the fixed runs share: pad-script pieces, the game from boot over the run's folder,
// and a new game's field or the town's buildings played with a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/headless_fixture.h"

namespace trace_runs {

inline std::string Wait(int frames) { return std::to_string(frames) + " -\n"; }
// `times` presses of `buttons`, each held one frame and followed by four empty frames.
inline std::string Press(const std::string& buttons, int times = 1) {
  std::string script;
  for (int i = 0; i < times; ++i) script += "1 " + buttons + "\n4 -\n";
  return script;
}
inline std::string Hold(const std::string& buttons, int frames) { return std::to_string(frames) + " " + buttons + "\n"; }
inline std::string Repeat(const std::string& steps, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += steps;
  return all;
}

// The frames a pad script runs.
int ScriptFrames(const std::string& script);

// Starts the kit headless over `folder` with the script (the window closes when it ends;
// `watch` is called after every frame), then plays the game from boot.
void PlayFromBoot(const mirte_test::TempFolder& folder, const std::string& script,
                  const std::function<void(int)>& watch = {});

// A new game in the heroine's home with the kit running `script` over `folder`, `setUp`
// run on its records, then field frames until the script ends.
void PlayNewGameField(const mirte_test::TempFolder& folder, const std::string& script,
                      const std::function<void()>& setUp, const std::function<void(int)>& watch = {});

// The town at `story`, the heroine entering the building of the town's door `door`
// (kInnDoor, kShopDoor), `setUp` run on the records with the room loaded, then field
// frames until the script ends. The script should wait 150 frames before its first press.
inline constexpr int kInnDoor = 2;
inline constexpr int kShopDoor = 3;
void PlayTownBuilding(const mirte_test::TempFolder& folder, const std::string& script, int story, int door,
                      const std::function<void()>& setUp, const std::function<void(int)>& watch = {});

// The folder's enemy list with the defence of enemy kind `kind` raised to 99 (no blow
// hurts it), or its HP to 999 (it stands through many blows).
void ArmourEnemy(const mirte_test::TempFolder& folder, int kind);
void ToughenEnemy(const mirte_test::TempFolder& folder, int kind);
// The folder's enemy list with the HP of enemy kind `kind` at 1 (the first blow fells it).
void WeakenEnemy(const mirte_test::TempFolder& folder, int kind);
// The folder's enemy list with the HP of enemy kind `kind` at `hp`.
void SetEnemyHp(const mirte_test::TempFolder& folder, int kind, int hp);
// The folder's enemy list with the strike of enemy kind `kind` at `strike`.
void SetEnemyStrike(const mirte_test::TempFolder& folder, int kind, int strike);
// The folder's enemy list with the altitude of enemy kind `kind` at `altitude` (0 on the
// ground, 1 low, 2 high).
void SetEnemyAltitude(const mirte_test::TempFolder& folder, int kind, int altitude);

// The save of `slot` continued with the game's sounds loaded (as the game's start loads
// them: a run without them records no sound of the bank's).
void ContinueSavedGame(int slot);

// Field frames until the window closes.
void PlayField();

}  // namespace trace_runs
