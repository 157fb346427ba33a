// Big blocks, hard blocks, blast rocks and floor blocks breaking into fragments.
#include "field/breakable_blocks.h"

#include <cstddef>

#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "field/field_events.h"
#include "kit/kit.h"

namespace {

constexpr double kFragmentFall = 0.5;
constexpr int kFallenLine = 200;  // below the map's bottom edge

// What every break does after its fragments are set: the picture, the cells, the
// sound, the flag, and the block leaves the list.
void BreakBlock(int index) {
  FieldState& f = fieldState;
  const MapObject& block = f.mapObjects[index];
  KitDeleteImage(spriteBank.fragmentPicture);
  const char* path = FragmentPicturePath(block.kind);
  spriteBank.fragmentPicture = path ? KitLoadImage(path) : 0;
  SetObjectBox(block, 0);
  KitPlaySound(soundBank.handles[kSeBlockCrash], 1, 0);
  if (block.id >= 0 && block.id < kObjectFlagCount) f.objectFlags[block.id] = 1;
  f.mapObjects.erase(f.mapObjects.begin() + index);
}

// One frame of burst j; a burst whose fragment has fallen away leaves the list. The
// burst moving into its place still takes its step this frame.
void MoveBurst(size_t j) {
  std::vector<FragmentBurst>& bursts = fieldState.fragmentBursts;
  while (j < bursts.size()) {
    FragmentBurst& burst = bursts[j];
    bool fallen = false;
    for (BlockFragment& piece : burst.pieces) {
      if (!MoveFragment(piece)) {
        fallen = true;
        break;
      }
    }
    if (!fallen) return;
    burst.live = 0;
    bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(j));
  }
}

}  // namespace

const char* FragmentPicturePath(int kind) {
  switch (kind) {
    case kBigBlock: return ".\\Graphic\\BigBlockNP.png";
    case kBlastRock: return ".\\Graphic\\Bakuhatsu-iwaP.png";
    case kHardBigBlock: return ".\\Graphic\\BigBlockSP.png";
    case kFloorBlock: return ".\\Graphic\\BlockNP.png";
    default: return nullptr;
  }
}

void SetBreakFragments(const MapObject& block, BlockFragment pieces[4]) {
  const int w = block.halfWidth / 2, h = block.halfHeight / 2;
  const double dx[4] = {-1.0 * w, 1.0 * w, -1.0 * w, 1.0 * w};
  const double dy[4] = {-1.0 * h, -1.0 * h, 1.0 * h, 1.0 * h};
  const double vx[4] = {-8, 8, -8, 8};
  const double vy[4] = {-10, -10, -5, -5};
  for (int k = 0; k < 4; ++k) {
    pieces[k].kind = static_cast<uint8_t>(block.kind);
    pieces[k].x = block.x + dx[k];
    pieces[k].y = block.y + dy[k];
    pieces[k].vx = vx[k];
    pieces[k].vy = vy[k];
    pieces[k].ay = kFragmentFall;
  }
}

bool MoveFragment(BlockFragment& piece) {
  if (piece.y >= fieldState.mapHeight + kFallenLine) return false;
  piece.x += piece.vx;
  piece.y += piece.vy;
  piece.vy += piece.ay;
  return true;
}

void ShatterBlock(int index, int live, int breakNow) {
  FieldState& f = fieldState;
  if (breakNow) {
    if (!EventObject(index)) return;
    SetBreakFragments(f.mapObjects[index], f.blockFragments);
    BreakBlock(index);
  } else if (live) {
    for (BlockFragment& piece : f.blockFragments) {
      if (!MoveFragment(piece)) f.fragmentsLive = 0;
    }
  }
}

void ShatterFloorBlock(int index, int live, int breakNow) {
  FieldState& f = fieldState;
  if (breakNow) {
    if (!EventObject(index)) return;
    FragmentBurst burst;
    SetBreakFragments(f.mapObjects[index], burst.pieces);
    burst.live = 1;
    f.fragmentBursts.push_back(burst);
    BreakBlock(index);
  } else if (live && index >= 0) {
    MoveBurst(static_cast<size_t>(index));
  }
}
