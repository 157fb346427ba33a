// The enemy turns of the boss battles: the minions choose among their standard
// attacks, each boss among its moves, spell cards, summons and self-effects.
#pragma once

#include <cstdint>

void RunBlackBoxPhase();
void RunGoliathPhase();
void RunAlicePhase();
void RunSpiritPhase();
void RunSuikaPhase();
// Kaguya's two actions.
void RunKaguyaPhase();
// Yugi's whole turn: her punch.
void RunYugiAttack();

// ---- rules, exposed for the tests --------------------------------------------------------
// After each action: the heroine's HP is kept at 0 or more; at 0 the phoenix revival
// runs when armed, otherwise the defeat plays and `lost` is set. False when the turn
// ends here.
bool AfterBossAction();

// The minions' draw band: 0 strike (up to 20000), 1 B shot (20001 to 30000), 2 C shot.
int MinionBand(int32_t draw);
// The minion's attack from repeated draws of KitRandom(39999): the band's attack, the
// draw repeated while the band has no power. -1 when the slot has no power at all or the
// window closes.
int ChooseMinionAttack(int slot);

// What the big Suika does.
enum class SuikaAction : uint8_t { kStrike, kSummon, kHeal, kChains };
// Her table: by her HP and a draw of KitRandom(500000).
SuikaAction SuikaTableAction(int hp, int32_t draw);
// The action the table's choice comes to with the battle's state: a summon without a
// free slot strikes, a heal after three heals becomes the chains, the chains before
// their four rounds have passed strike.
SuikaAction ResolveSuikaAction(SuikaAction chosen, bool slotFree, int healCount, int roundCount, int chainsRound);
