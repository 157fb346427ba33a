// Stage object motion and the blocks the heroine bumps from below.
#pragma once

// Moves the lifts and the other moving objects one frame.
void MoveMapObjects();
// The item, badge, empty and hidden blocks bumped from below.
void BumpItemBlock(int index);
// The heal block: refills the heroine while it is bumped.
void UseHealBlock(int index);
