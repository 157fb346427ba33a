/*
 * Holds the one shared technique table, each entry starting as its default.
 */
#include "battle/battle_techniques.h"

BattleTechniques battleTechniques;
