// The bosses' own attacks, each a blocking animation for the enemy in actingEnemy
// over the shared guard window (boss_blow.h).
#pragma once

// The black box hops toward the heroine, leaps and crushes her (its strike power,
// direct form).
void RunBlackBoxCrush();
// Goliath walks up and slashes (direct form).
void RunGoliathSlash();
// Alice sends six big dolls at once (direct form).
void RunAliceBigDoll();
// Kaguya's two rabbits, each guarded on its own (full form; the decoy cannot guard).
void RunKaguyaRabbits();
// Yugi's punch (full form; the decoy takes her whole power). No wait after it.
void RunYugiPunch();
// The big Suika drinks and heals 30.
void RunSuikaHeal();
