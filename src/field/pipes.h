// Travelling through pipes.
#pragma once

#include <vector>

// The camera a pipe to another area leaves the heroine with.
enum class PipeCamera {
  kOrigin,           // (0, 0)
  kCaveMouth,        // (1130, bottom)
  kBottomRight,      // (mapWidth - 640, bottom)
  kTopRight,         // (mapWidth - 640, 0)
  kThirdBuilding,    // (1772, 0)
  kAboveObject0,     // (0, y of object 0 - 240)
  kBesideObject2,    // (x of object 2 - 320, 0)
  kUnchanged,
};

// The music a pipe to another area starts.
enum class PipeMusic { kUnchanged, kAreaMusic, kCaveMusic };

// Where a pipe to another area leads.
struct PipeDestination {
  int stage = 0, area = 0;
  int arrivalPipe = 0;        // list position of the pipe she comes out of
  PipeCamera camera = PipeCamera::kUnchanged;
  PipeMusic music = PipeMusic::kUnchanged;
  bool thirdBuilding = false; // she comes out inside the town's third building
};

// The destination of the pipe at list position `pipe` of (stage, area); a pipe the
// table does not name leads back into its own area, out of itself.
PipeDestination FindPipeDestination(int stage, int area, int pipe);

// One row of the table of pipes to other areas; pipe -1 stands for any pipe of the area.
struct PipeRoute {
  int stage = 0, area = 0;
  int pipe = -1;
  PipeDestination to;
};
std::vector<PipeRoute> AllPipeRoutes();

// The heroine's start and her motion per frame for a mouth side (0 up, 1 down, 2 left,
// 3 right): entering starts at the pipe (or beside its mouth) and moves into it;
// leaving starts inside and moves out. No motion for another side.
struct PipeMotion {
  bool setX = false, setY = false;
  double x = 0, y = 0;   // start, where set
  double dx = 0, dy = 0; // per frame
};
PipeMotion PipeEntryMotion(int side, double pipeX, double pipeY);
PipeMotion PipeExitMotion(int side, double pipeX, double pipeY);

// The camera a linked pipe pans to: the pipe at (x, y) centred, within the map.
void LinkedPipeCamera(double x, double y, int mapWidth, int mapHeight, int& tx, int& ty);

// The twirl into mapObjects[pipe] and out of it.
void PlayPipeEntry(int pipe, int side);
void PlayPipeExit(int pipe, int side);
// Enters mapObjects[pipe] and travels to the place its table gives.
void TakePipeToArea(int pipe);
// Enters mapObjects[pipe] and comes out of the pipe it is linked to in this area.
void TakeLinkedPipe(int pipe);
