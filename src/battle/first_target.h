// The first enemy a ground attack can reach.
#pragma once

// Sets `target` to the first slot below enemyCount that is alive and not high in
// the air (altitude 2), or to kNoTarget when there is none; returns it.
int FindFirstTarget();
