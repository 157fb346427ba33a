// The five partners' techniques, entries of the partner command tables. A basic
// attack sets `struck` to the enemy it finally struck (-1 for none) and returns its
// damage, or -1 when the player cancelled its target choice (battlePhase back at 1);
// a special hands the turn over itself, or sets battlePhase back to 1 on a cancel.
#pragma once

#include <cstdint>

// Iku.
int16_t RunIkuDrill(int8_t& struck);
void ShowEnemyLore();
void RunIkuSleeve();
// Shanghai.
int16_t RunShanghaiKamikaze(int8_t& struck);
void RunShanghaiLaser();
void RunShanghaiDecoy();
// Udonge.
int16_t RunUdongeBomb(int8_t& struck);
void RunUdongeFur();
void RunUdongeFuv();
// Mokou.
int16_t RunMokouKick(int8_t& struck);
void RunMokouFlame();
void RunPhoenixFeather();
// Yugi.
int16_t RunYugiPunch(int8_t& struck);
void RunYugiThrow();
void RunYugiSteelFist();
