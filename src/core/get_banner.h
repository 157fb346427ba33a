// The banner that announces something the heroine gets: its window at the top of the
// screen with "…をゲット！". Pick-ups, the badge repair, the puzzle corner and a story
// scene show it over the field.
#pragma once

// Draws the banner for one frame (no flip): the window, the name in red and
// "をゲット！" after it, the line centred on x 320; `kind` is what was got (a
// FieldItemKind), and for an item while more than ten are carried,
// "もちものがいっぱいだぞ！" shows under it.
void DrawGetBanner(const char* name, int kind);
