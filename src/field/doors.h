// Doors, the town's buildings and paper walls.
#pragma once

// Into the town building behind mapObjects[door].
void EnterTownBuilding(int door);
// Out of the town building through mapObjects[door].
void LeaveTownBuilding(int door);
// Through mapObjects[door] to the door it is linked to.
void TakeLinkedDoor(int door);
// Burns a paper wall that the riding heroine touches.
void CheckPaperWallBurn();
