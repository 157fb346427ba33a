// Three small field sequences: reading a signboard, turning into the flat paper form,
// and sinking in the deep water of the underground stage.
#pragma once

// Shows the text of the place's signboards until A is newly pressed. The text
// depends on the stage and area only; objectIndex is not read.
void ReadSignboard(int objectIndex);
// The 25-frame paper transformation while R stays held; flat at the end of it (also
// when the window closes meanwhile), unchanged when R is let go.
void EnterFlatMode();
// Called every field frame: in a deep-water zone while the water is up the heroine
// sinks for 60 frames and comes back at the respawn point.
void SinkInWater();

// The two lines of the place's signboards, or false where they say nothing.
bool SignboardText(int stage, int area, const char*& line1, const char*& line2);
// True where the water is deep enough to sink in (with the water up).
bool InDeepWater(int stage, int area, double heroX, double heroY);
