#include "field/field_frame.h"

// Placeholder: filled in when the field frame lands.
void RunFieldFrame() {}

// Placeholder: filled in when the field frame lands.
void FollowCamera() {}
