// Switches, colour switches and the gates they open.
#pragma once

// Presses the switch mapObjects[index].
void PressFieldSwitch(int index);
// Flips the colour switch mapObjects[index] and the gates of its colour.
void ToggleColourSwitch(int index);
