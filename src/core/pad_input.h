// The pad: the word of the keyboard and the first pad, and its edges between two reads.
//
// Every loop that waits for buttons keeps a PadEdges: `now` is the word of this frame,
// `prev` the word its last frame ended with. A button counts as newly pressed when it
// is held now and was not held at `prev`.
//
//   PadEdges pad = PadEdges::Settled();   // what is held on entry is no press
//   while (KitProcessMessages() == 0) {
//     pad.Read();
//     if (pad.Pressed(gameConfig.padA)) break;
//     ...draw...
//     pad.Roll();
//     KitFlip();
//   }
//
// The field keeps its own in FieldState::pad and takes it back by itself after other
// loops' frames (core/field_pad.h).
#pragma once

#include <cstdint>

// The pad source of every read: the keyboard and the first pad together.
constexpr int kPadSource = 0x1001;

// The direction bits of the pad word; the buttons are GameConfig's masks.
constexpr int32_t kPadDown = 1;
constexpr int32_t kPadLeft = 2;
constexpr int32_t kPadRight = 4;
constexpr int32_t kPadUp = 8;

// The pad word held at this moment.
int32_t ReadPad();

struct PadEdges {
  int32_t now = 0;   // the word of this frame
  int32_t prev = 0;  // the word the previous frame ended with

  // A reader whose words are both the pad of now: a button held on entry is no press.
  static PadEdges Settled();

  // Reads the pad into `now` and returns the bits newly pressed against `prev`.
  int32_t Read();
  // The end of a frame: the word read becomes the previous word.
  void Roll() { prev = now; }
  // Read and Roll at once, for loops that compare every read with the one before it.
  // Returns the bits newly pressed.
  int32_t Step();
  // After a press that ended a step, or after a loop nested inside this one: the pad
  // is read again into `prev`, so that what is held now is no new press.
  void Settle() { prev = ReadPad(); }

  // The bits set now that were clear at the previous word.
  int32_t Newly() const { return now & ~prev; }
  // Some bit of the mask is held now.
  bool Held(int32_t mask) const { return (now & mask) != 0; }
  // Some bit of the mask is held now and none of them was at the previous word (a mask
  // of several buttons counts once, when the first of them goes down).
  bool Pressed(int32_t mask) const { return (now & mask) != 0 && (prev & mask) == 0; }
  // No bit of the mask is held now and some bit was at the previous word.
  bool Released(int32_t mask) const { return (now & mask) == 0 && (prev & mask) != 0; }
};

// True when a bit of the mask is set in the pad word now and was clear at the previous
// call. It keeps one previous word of its own for the whole game (not the field's), so
// two calls in one frame see a press only once.
bool IsNewlyPressed(int32_t mask);
