#include "field/doors.h"

// Placeholders: filled in when the doors and buildings land.
void EnterTownBuilding(int door) {
  (void)door;
}
void LeaveTownBuilding(int door) {
  (void)door;
}
void TakeLinkedDoor(int door) {
  (void)door;
}
void CheckPaperWallBurn() {}
