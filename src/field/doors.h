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
// Burns mapObjects[wall] away, with its flag set.
void BurnPaperWall(int wall);

// The town's buildings, shared with the pipe from the cave.
// The camera x inside the building of `room` (1 inn, 2 shop, 3 third building).
int RoomCameraX(int room);
// Replaces the room pictures of the SpriteBank with those of `room`.
void LoadRoomPictures(int room);
// Inside the third building: its signboard and the pipe to the cave as objects 5 and
// 6, the pipe's box solid.
void AddThirdBuildingObjects();
// The town's characters of `room` with their picture sets (the outdoor one for 0).
void SetUpRoomCharacters(int room);
// The same with Alice at the shop or not, whatever the story says.
void SetUpRoomCharacters(int room, bool aliceAtShop);
// The room's pictures and characters (a scene that brings the party straight inside).
void FurnishTownRoom(int room, int aliceAtShop);

// Where a linked door leads: the area and the list position of the door she comes
// out of. Elsewhere the same area and door.
void LinkedDoorDestination(int stage, int area, int door, int& toArea, int& toDoor);
