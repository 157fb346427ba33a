// The global graphics object and the font table.
#pragma once

// Frees every picture and font and loads the field's and battles' pictures and the
// fonts of the current stage.
void LoadAllGraphics();
// Frees every picture handle and empties the field's rock list.
void ResetGraphics();
// Empties the SpriteBank's MapRock list.
void ClearMapRocks();
