#include "field/destination_menu.h"

// Placeholders: filled in when the destination menu lands.
void ChooseDestination() {}
