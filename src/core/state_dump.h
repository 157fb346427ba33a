// The game's main records as one JSON object, for --dump-state and the tests.
#pragma once

#include <string>

std::string GameStateJson();
