// The field behind a window or a short sequence: the loop names the layers it
// shows, in the order it draws them, and draws its own pictures and windows over
// them. The layers are the field's (through fieldServices) at the current scroll.
//
//   DrawFieldBackdrop(kFieldBehindMenu);  // the pause menu's picture
//   DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

enum class FieldLayer : uint8_t {
  kSmooth,           // pictures scaled smoothly from here on
  kSharp,            // pictures scaled sharply again (windows keep their text sharp)
  kBack,             // backdrop, stage picture, rocks and pick-ups, or the room
  kObjects,          // the stage objects
  kPlaceObjects,     // inside a building the room's objects but its doors, else kObjects
  kNpcs,             // the characters standing in the area
  kEnemies,          // the field enemies and their bullets
  kPartner,          // the walking partner in its pose of the field frame
  kHeroine,          // the heroine in her pose of the field frame
  kStandingPartner,  // the walking partner standing (only turning)
  kStandingHeroine,  // the heroine standing (only turning)
  kHeroineOrAction,  // the swing while an action runs (with its sound at its fifth
                     // frame), else the heroine, blinking through her grace time
  kOverlay,          // the water over stage 4 areas 5 and 9 while it is up
  kDarkness,         // the dark areas' darkness, unless she rides
};

// Draws the layers in order, for one frame (no flip).
void DrawFieldBackdrop(std::span<const FieldLayer> layers);
inline void DrawFieldBackdrop(std::initializer_list<FieldLayer> layers) {
  DrawFieldBackdrop(std::span<const FieldLayer>(layers.begin(), layers.size()));
}

// ---- the orders several loops share ------------------------------------------------

// The field as its frame draws it, a swing under way included: behind a block's bump
// and the save question.
inline constexpr FieldLayer kFieldAsPlayed[] = {
    FieldLayer::kBack,    FieldLayer::kSmooth,  FieldLayer::kObjects,
    FieldLayer::kNpcs,    FieldLayer::kEnemies, FieldLayer::kPartner,
    FieldLayer::kHeroineOrAction};

// Behind the pause menu: the field as the frame left it, without smoothing.
inline constexpr FieldLayer kFieldBehindMenu[] = {
    FieldLayer::kBack, FieldLayer::kPartner, FieldLayer::kHeroine, FieldLayer::kEnemies,
    FieldLayer::kObjects};

// The field without the heroine and her partner, which the loop draws over it in its
// own way (the super block's pages, the partner swaps and the partner window).
inline constexpr FieldLayer kFieldWithoutParty[] = {
    FieldLayer::kBack, FieldLayer::kObjects, FieldLayer::kNpcs, FieldLayer::kEnemies};

// Behind the town's counters and services: the characters, the party standing and
// the objects.
inline constexpr FieldLayer kCounterLayers[] = {
    FieldLayer::kBack,           FieldLayer::kSmooth,          FieldLayer::kNpcs,
    FieldLayer::kStandingPartner, FieldLayer::kStandingHeroine, FieldLayer::kObjects,
    FieldLayer::kSharp};

// The water and the darkness over whatever the loop drew.
inline constexpr FieldLayer kWaterAndDarkness[] = {FieldLayer::kOverlay, FieldLayer::kDarkness};
