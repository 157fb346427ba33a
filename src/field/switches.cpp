#include "field/switches.h"

// Placeholders: filled in when the switches land.
void PressFieldSwitch(int index) {
  (void)index;
}

// Placeholder: filled in when the switches land.
void ToggleColourSwitch(int index) { (void)index; }
