// The destination menu: at the town's right edge the heroine chooses a stage, walks
// out of the town, sees the stage's title card and walks in at its area 1.
#include "field/destination_menu.h"

#include "core/field_backdrop.h"
#include "core/field_pad.h"
#include "core/field_state.h"
#include "core/list_menu.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "field/area_music.h"
#include "field/collision_grid.h"
#include "field/field_drawing.h"
#include "field/field_frame.h"
#include "field/map_collision.h"
#include "field/stage_data.h"
#include "field/travel_frames.h"
#include "kit/kit.h"
#include "scenes/story_triggers.h"

namespace {

// One menu row: its label and the heroine's entry height in the stage it leads to.
struct Destination {
  const char* text;
  int entryY;
};

const Destination kDestinations[3] = {
    {"魔法の森方面", 319},
    {"永遠亭方面", 149},
    {"地底方面", 354},
};

void DrawMenu(int window, int row, int rows) {
  DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kNpcs, FieldLayer::kEnemies,
                     FieldLayer::kStandingPartner, FieldLayer::kStandingHeroine, FieldLayer::kObjects,
                     FieldLayer::kSharp});
  KitDrawImage(20, 60, window, 0);
  KitDrawImage(20, 75 + 24 * row, spriteBank.nextMark, 1);
  KitDrawBox(20, 5, 620, 55, KitGetColor(255, 255, 255), 1);
  const unsigned ink = KitGetColor(32, 32, 32);
  {
    KitTextBox header(20, 5, 620, 55, "the destination menu's header");
    KitDrawText(40, 11, "行き先を選んでください。", ink, Font(1));
  }
  WindowTextBox box(window, 20, 60, "the destination list");
  for (int r = 0; r < rows; ++r) KitDrawText(90, 82 + 24 * r, kDestinations[r].text, ink, Font(1));
}

// The menu: the chosen row, or -1 after a cancel or when the window closes. A cancel
// steps the heroine back out of the menu's zone.
int RunMenu(int rows) {
  OwnedPicture window(".\\Graphic\\BattleWindow.png");
  ListMenu menu;
  menu.rows = rows;
  menu.drawBeforeInput = [&window](const ListMenu& m) { DrawMenu(window.Handle(), m.cursor, m.rows); };
  const int row = RunListMenu(menu, FieldPad());
  // Only an explicit cancel steps her back 50 pixels; any other negative result leaves her where
  // she is.
  if (row == kMenuCancelled) playerState.heroX -= 50;
  return row < 0 ? -1 : row;
}

void DrawDestinationWalk(bool hud, int alpha) {
  DrawWalkingField(hud);
  DrawFadeBox(alpha);
  KitFlip();
}

}  // namespace

// Rows are shown in order, so a count n offers kDestinations[0] to [n-1].
int DestinationRowCount(int storyProgress) {
  if (storyProgress >= kStoryKaguyaBeaten) return 3;
  if (storyProgress >= kStoryEienteiChosen) return 2;
  return 1;
}

// Row 0 leads to stage 2, and row 2 to stage 4.
int DestinationStage(int row) { return row + 2; }

int DestinationEntryY(int row) { return row >= 0 && row < 3 ? kDestinations[row].entryY : 0; }

void ChooseDestination() {
  FieldState& f = fieldState;
  PlayerState& p = playerState;
  const int row = RunMenu(DestinationRowCount(f.storyProgress));
  if (row < 0) return;

  f.facing = 0;
  // The walk out lasts 30 frames at 4 pixels a frame (120 pixels), with the fade alpha rising by 9
  // from 0 to 261. The collision gets a zero horizontal speed, so it only settles her fall while x
  // moves by the fixed step.
  for (int i = 0; i < 30; ++i) {
    // If the window closes mid-walk, the function returns with the stage unchanged.
    if (KitProcessMessages() != 0) return;
    ++f.walkCounter;
    p.heroX += 4;
    f.partnerX += 4;
    p.heroVy += f.gravity;
    if (p.heroVy > 32) p.heroVy = 32;
    double noOwnSpeed = 0;
    CollideWithMap(p.heroX, p.heroY, noOwnSpeed, p.heroVy, -1, HeroineStandingPicture(), f.airborne,
                   kLayoutCharacter, kModeHeroine);
    DrawDestinationWalk(true, 9 * i);
  }

  f.stage = static_cast<int16_t>(DestinationStage(row));
  f.area = 1;
  ShowStageTitleCard(row);

  // Every image, rock, cell, object and item of the town is freed before the new stage is loaded.
  KitDeleteAllImages();
  ClearMapRocks();
  FreeCollisionGrid();
  f.mapObjects.clear();
  f.fieldItems.clear();
  LoadStageData(0);
  LoadAllGraphics();

  // She enters at x 0 at the row's height, with the partner 80 pixels behind.
  f.scrollX = 0;
  f.scrollY = 0;
  p.heroX = 0;
  p.heroY = DestinationEntryY(row);
  PlayAreaMusic();
  f.facing = 0;
  f.partnerX = p.heroX - 80;
  f.partnerY = p.heroY;

  // The walk in lasts 30 frames, with alpha falling from 270 to 9. It has no gravity or collision.
  for (int a = 270; a >= 9; a -= 9) {
    if (KitProcessMessages() != 0) break;  // the window is closing
    ++f.walkCounter;
    p.heroX += 4;
    f.partnerX += 4;
    DrawDestinationWalk(false, a);
  }
  // A closing window only breaks the walk in, so the story trigger still runs.
  RunStoryTrigger(TriggerPlace::kDestinationReached, row);
}
