/*
 * Defines the global gameFlow table, starting with do-nothing entries.
 */
#include "core/game_flow_hooks.h"

GameFlowHooks gameFlow;
