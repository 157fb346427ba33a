// Leaving an area at its left or right edge.
#pragma once

#include <cstdint>
#include <vector>

// Camera and entry values of the exit table that are not plain numbers.
constexpr int kKeep = -100000;          // the value is not changed
constexpr int kCameraBottom = -100001;  // scrollY at the bottom of the new map
constexpr int kCameraFromHeroY = -100002;  // scrollY from the heroine's y before the move, less 240
constexpr int kEntryAboveBottom = -100003;  // the heroine's y 198 pixels above the new map's bottom

// Where an exit leads: the ExitCode, the destination, the heroine's new y (her x is 0
// for an exit to the right, the map width for one to the left), the camera and
// whether the new area's music starts.
struct AreaExit {
  int code = 0;
  int stage = 0, area = 0;
  bool toRight = true;        // leaves by the right edge
  int entryY = 0;             // or kKeep or kEntryAboveBottom
  bool cameraAtRight = false; // scrollX mapWidth - 640, else 0
  int cameraY = 0;            // a number, kCameraBottom, kKeep or kCameraFromHeroY
  bool music = false;
};

// What the exit table looks at.
struct ExitPlace {
  int stage = 0, area = 0;
  bool rightEdge = true;
  int scrollY = 0;
  int mapHeight = 480;
  double heroY = 0;
};

// One row of the exit table: the edge left and where it leads (its condition aside).
struct AreaExitRoute {
  int stage = 0, area = 0;
  bool rightEdge = true;
  AreaExit exit;
};
// Every row of the exit table, in order.
std::vector<AreaExitRoute> AllAreaExits();

// The exit of an edge, or nullptr when that edge leads nowhere from here.
const AreaExit* FindAreaExit(const ExitPlace& place);
// Whether the heroine stands at an edge: 1 right, -1 left, 0 neither.
int EdgeAt(double heroX, int mapWidth);
// Whether the story turns the heroine back at this edge at this story point (its
// trigger holds before she walks out).
bool TurnsBackAtEdge(int stage, int area, bool rightEdge, int storyProgress);

// Takes the exit when the heroine stands at an edge that leads somewhere.
void TakeAreaExit();
