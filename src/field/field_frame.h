// One field frame per display frame.
#pragma once

void RunFieldFrame();

// Puts the camera on the heroine (scrollX and scrollY within the map).
void FollowCamera();
