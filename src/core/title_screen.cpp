#include "core/title_screen.h"

// Placeholder: filled in when the title screen lands.
void RunTitleScreen() {}
