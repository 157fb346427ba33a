/*
 * The one shared hook table; each entry starts as a do-nothing lambda.
 */
#include "core/side_game_hooks.h"

SideGameHooks sideGames;
