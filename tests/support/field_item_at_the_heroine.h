// A pick-up lying where the heroine stands, for the tests that have her take one.
#pragma once

#include <cstdint>

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"

namespace mirte_test {

// An item or a badge (`kind`: kFieldItemItem, kFieldItemBadge) of `id` under her feet,
// taken for good by story flag `flag`.
inline FieldItem FieldItemAtTheHeroine(int kind, int16_t id, int32_t flag) {
  FieldItem item;
  item.kind = kind;
  item.id = id;
  item.flag = flag;
  item.x = playerState.heroX;
  item.y = playerState.heroY;
  return item;
}

}  // namespace mirte_test
