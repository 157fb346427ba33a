// Area music, footsteps and stage title cards.
#pragma once

// The music file of a place (".\BGM\..."), or nullptr where the place is silent.
const char* AreaMusicFile(int stage, int area);
// The footstep sound of a place (".\SE\..."), or nullptr where there are none.
const char* FootstepFile(int stage, int area);

// Replaces the area music (and in the town the shop's and the inn's music) with the
// current place's, starts it looping from the beginning, then the footsteps.
void PlayAreaMusic();
// Ends the fade-in after a battle where another tune starts (a room's, as she walks in
// or out): the tune it was raising goes straight to the music volume, so that the tune
// now heard is not pulled down and the other is whole when heard again.
void FinishMusicFadeIn();
// Replaces the footstep sound with the current place's, at the effect volume.
void SetFootstepSound();

// The storyProgress a title card raises the story to (card 0, 1 or 2); the card is
// shown only while storyProgress is below it. 0 for another number.
int TitleCardStoryPoint(int card);
// The full-screen card shown the first time the heroine sets out for stage card + 2.
void ShowStageTitleCard(int card);
