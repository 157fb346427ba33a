// Area music, footsteps and stage title cards.
#pragma once

// Starts the music of the current area.
void PlayAreaMusic();
