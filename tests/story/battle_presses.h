// The presses of a player who plays a battle's action commands well, read off the
// game's records of the battle on screen (battle/battle_state.h): shared by the story
// pilot and the first-stretch test.
#pragma once

namespace battle_presses {

// While the power meter of a hammer blow runs (`meterReading` 0 or more): A at the
// middle of its full stretch, else nothing. `lastPad` is the pad of the frame before.
int MeterPress(int lastPad);
// While a partner's turning command runs (`turningLeft` above 0): the pad turned
// clockwise, one step a frame.
int TurningPad(int tick);
// Whether an enemy of the battle still stands.
bool AnEnemyStands();
// Whether a bullet of the enemy shot in flight reaches the heroine within a few frames.
bool ShotNear();
// In the enemies' turn, A at the right moment: at the end of a strike's wind-up (its
// guard) and as a shot's bullet comes near (its graze); else nothing.
int DefencePress(int lastPad);

}  // namespace battle_presses
