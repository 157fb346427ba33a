// Switches, colour switches and the gates they open.
#pragma once

#include <cstdint>
#include <vector>

// Presses the switch mapObjects[index]: it stays pressed, and the event of its id
// moves the area's objects. An event whose objects the area lacks does nothing.
void PressFieldSwitch(int index);
// Flips the colour switch mapObjects[index] between red and blue; the one with id 0
// slides the area's two gates (objects 3 and 4).
void ToggleColourSwitch(int index);

// The colours pressed on stage 4 area 6, in order; emptied after the fourth press and
// whenever an area loads.
extern std::vector<int32_t> switchOrder;

// The colours of the switches, as their param gives them.
enum SwitchColour : int32_t {
  kSwitchBlue = 0,
  kSwitchRed = 1,
  kSwitchGreen = 2,
  kSwitchPurple = 3,
};

// Whether four presses were green, purple, red and blue, in that order.
bool IsPartyBallOrder(const std::vector<int32_t>& order);
// The pictures of a switch of a colour, unpressed and pressed; nullptr for another
// colour.
const char* SwitchPicture(int colour, bool pressed);

// What the colour switches remember: whether one of their gate events is running,
// and the thrown hammer's flight that last struck one (so a throw strikes once).
struct ColourSwitchStatics {
  uint8_t eventRunning = 0;
  double shotXAtStrike = 0, shotYAtStrike = 0;
  double shotSpeedAtStrike = 0;
};
extern ColourSwitchStatics colourSwitchStatics;
// Empties switchOrder and the colour switches' memory; for the tests and the area load.
void ResetSwitchStatics();
