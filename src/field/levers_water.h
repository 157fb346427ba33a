// Levers, valves and the water of the underground stage.
#pragma once

// The lever mapObjects[index] bumped from below.
void HitLeverSwitch(int index);
