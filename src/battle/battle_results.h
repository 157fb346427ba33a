// How a battle ends on the screen: the victory with its EXP and money and the
// level-up choice, or the heroine's defeat.
#pragma once

#include <cstdint>

// mode 0 the EXP of the enemies, 1 twenty times the heroine's level, 2 ten times.
void RunVictoryResults(uint8_t rewardMode);
void RunLevelUp();
void RunDefeatSequence();

// ---- rules, exposed for the tests ------------------------------------------------------
struct VictoryRewards {
  int16_t exp = 0;
  int32_t money = 0;
};
// The EXP and money of the enemies in slots below enemyCount (noReward ones give none).
VictoryRewards ComputeVictoryRewards(uint8_t rewardMode);

// The EXP count of the results screen: `frames` steps of exp / frames (the last takes
// what is left), raising the level whenever expToNext runs out; then expToNext is cut
// to its whole part, a value of 0 or below counting as one more level. True when a
// level was gained.
bool CountExpUp(double& expToNext, int32_t& level, int exp, int frames = 100);

// The level-up rows: 0 maximum HP + 5, 1 maximum BP + 3, 2 deck size + 2.
void ApplyLevelUpChoice(int row);

// The zoom of the results screens: the backdrop rectangle and the characters' scale.
struct ResultsZoom {
  double top = 0, right = 640, bottom = 480;
  double topStep = -12.5, rightStep = 26, bottomStep = 9.5;
  double scale = 0.25;
  void Step();
};
