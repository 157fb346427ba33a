// Goals for the colour-order puzzle of stage 4 area 6 (its four switches, id 24): to each
// switch of an order (kSwitchGreen ...) in turn, on the side she stands, facing it, and the hammer.
#pragma once

#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "field/switches.h"
#include "support/field_goals.h"

namespace mirte_test {

// The switch of a colour in the loaded area, pressed or not; -1 when there is none.
inline int ColourSwitchOf(int colour) {
  for (size_t i = 0; i < fieldState.mapObjects.size(); ++i) {
    const MapObject& o = fieldState.mapObjects[i];
    if ((o.kind == kSwitch || o.kind == kPressedSwitch) && o.id == 24 && o.param == colour) return static_cast<int>(i);
  }
  return -1;
}

// The goals of striking the switches of `order` in turn; `struck` counts those pressed
// with the field running again.
inline void StrikeColourSwitches(FieldGoals& goals, const std::vector<int>& order, int& struck) {
  for (size_t k = 0; k < order.size(); ++k) {
    const int colour = order[k];
    goals.Add("to switch " + std::to_string(colour), 1500,
              [&goals, colour](int since) {
                const MapObject& s = fieldState.mapObjects[ColourSwitchOf(colour)];
                const int side = playerState.heroX > s.x ? 1 : -1;
                return goals.Toward(s.x + side * 45, since);
              },
              [colour] {
                const MapObject& s = fieldState.mapObjects[ColourSwitchOf(colour)];
                const int side = playerState.heroX > s.x ? 1 : -1;
                return FieldGoals::StandsAt(s.x + side * 45);
              });
    goals.Add("strike switch " + std::to_string(colour), 900,
              [&goals, colour](int since) {
                if (!goals.InField()) return 0;
                const MapObject& s = fieldState.mapObjects[ColourSwitchOf(colour)];
                const int toward = s.x > playerState.heroX ? kPadRight : kPadLeft;
                if (since < 3) return toward;  // she turns to it; the switch stops her
                return since % 20 == 5 ? gameConfig.padB : 0;
              },
              [&goals, &struck, colour, k] {
                if (fieldState.mapObjects[ColourSwitchOf(colour)].kind != kPressedSwitch || !goals.InField()) return false;
                struck = static_cast<int>(k) + 1;
                return true;
              });
  }
}

}  // namespace mirte_test
