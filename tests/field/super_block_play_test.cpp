// The super blocks of the real world, played from a save as a player plays them: she
// walks under a block and jumps into it (A held), reads the two pages, and in the
// partner window either backs out with B (the block stays to be used) or moves the
// cursor to a partner and takes her with A. The partner's rank is raised, the block is
// used for good (after leaving the area and coming back, and after a save and a load),
// and in the next battle the partner's panel has her third row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_state.h"
#include "content/game_folder.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "field/stage_area_test.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

// What the screen showed in the last frame, as a player reads it.
struct Screen {
  bool page = false;      // a narration window: the block's pages or the save block's words
  bool window = false;    // the partner window's two-line box
  std::string boxLines;   // the two-line box's lines, run together
  std::vector<kit::DrawnText> texts;
};

class SuperBlockPlay : public mirte_test::HeadlessTest {
 protected:
  // Starts the kit with `pad` and watches what each frame writes on the screen.
  void StartWith(std::function<int(int frame)> pad) {
    Start({.frameLimit = 20000, .padProvider = [this, pad](int frame) {
             last_ = current_;
             current_ = Screen{};
             return pad(frame);
           }});
    kit::WatchDrawnTexts([this](const kit::DrawnText& t) {
      if (!t.shown) return;
      current_.texts.push_back(t);
      const char* box = t.box.name ? t.box.name : "";
      if (std::strstr(box, "narration window") || std::strstr(box, "yes/no")) current_.page = true;
      if (std::strstr(box, "two-line box")) {
        current_.window = true;
        current_.boxLines += t.text;
      }
    });
    gameConfig = kDefaultGameConfig;
  }
  // A game continued from slot 1, as the title's continue starts it.
  void Continue() {
    fieldState.saveSlot = 1;
    fieldState.continueGame = 1;
    StartGameState();
    LoadAllGraphics();
  }
  // A tap of A every other frame: the answer to a page or a question.
  static int Tap(int frame) { return frame % 2 ? gameConfig.padA : 0; }

  Screen last_, current_;
};

// A game saved in 3-12 with Iku, Shanghai, Udonge and Mokou in the party, Iku walking.
bool SaveInTheMansionWithFourPartners() {
  SetNewGameValues();
  fieldState.stage = 3;
  fieldState.area = 12;
  fieldState.storyProgress = kStoryMokouJoined;
  fieldState.saveSlot = 1;
  playerState.partnerCount = 4;
  playerState.partnerIndex = kPartnerIku;
  playerState.hp = playerState.maxHp = 60;  // she lives through the battle's first round
  const bool written = WriteSaveFile();
  ResetGameRecords();
  return written;
}

int SuperBlockIndex(int id) {
  for (size_t i = 0; i < fieldState.mapObjects.size(); ++i) {
    const MapObject& o = fieldState.mapObjects[i];
    if ((o.kind == kSuperBlock || o.kind == kUsedSuperBlock) && o.id == id) return static_cast<int>(i);
  }
  return -1;
}

// Toward x on the ground, slowing down near it as a player does (taps of the direction
// once she has stopped); `there` once she stands still within a few pixels of it.
int Toward(double x, int frame, bool& there) {
  const double dx = x - playerState.heroX;
  const bool still = !fieldState.airborne && playerState.heroVx == 0;
  there = std::fabs(dx) < 8 && still;
  if (std::fabs(dx) < 8) return 0;
  const int way = dx > 0 ? kPadRight : kPadLeft;
  if (std::fabs(dx) < 40) return frame % 8 < 3 ? way : 0;  // short steps
  return way;
}

TEST_F(SuperBlockPlay, SheRanksUpAPartnerWhoThenHasHerThirdRowInTheNextBattle) {
  ASSERT_TRUE(SaveInTheMansionWithFourPartners());

  // Under the first super block of the area: a jump and B in the window; a jump again,
  // Down to Udonge and A; a jump into the used block; then the save block and its
  // question; out by the right edge into 3-13 and back.
  enum Phase { kSettle, kToBlock, kJump, kAnswer, kLookAfterCancel, kUsedJump, kUsedWait, kToSave, kSaveJump,
               kSaveAnswer, kOut, kBack, kDone };
  Phase phase = kSettle;
  int since = 0, block = -1, blockId = -1, rounds = 0;
  bool pagesSeenOnCancel = false, windowSeenOnCancel = false, shownAfterUse = false;
  int kindAfterCancel = -1, rankAfterCancel = -1, kindAfterUse = -1, kindBackInTheArea = -1;
  int quietFrames = 0;
  const auto next = [&](Phase to) {
    phase = to;
    since = 0;
  };
  StartWith([&](int frame) -> int {
    ++since;
    const Screen& s = last_;
    const int a = gameConfig.padA;
    switch (phase) {
      case kSettle:
        if (since < 60) return 0;
        for (const MapObject& o : fieldState.mapObjects)
          if (o.kind == kSuperBlock && blockId < 0) blockId = o.id;
        block = SuperBlockIndex(blockId);
        next(block >= 0 ? kToBlock : kDone);
        return 0;
      case kToBlock: {
        bool there = false;
        const int way = Toward(fieldState.mapObjects[block].x, frame, there);
        if (there) next(rounds < 2 ? kJump : kUsedJump);
        return way;
      }
      case kJump:
        if (since <= 30) return a;  // a full jump into the block above her
        quietFrames = 0;
        next(kAnswer);
        return 0;
      case kAnswer:
        // The pages with A; in the window B the first time, then Down to Udonge and A.
        if (s.page || s.window) quietFrames = 0;
        if (s.page) {
          if (rounds == 0) pagesSeenOnCancel = true;
          return Tap(frame);
        }
        if (s.window) {
          if (rounds == 0) {
            windowSeenOnCancel = true;
            return frame % 2 ? gameConfig.padB : 0;
          }
          if (s.boxLines.find("F.U.V") != std::string::npos) return Tap(frame);
          return frame % 2 ? kPadDown : 0;
        }
        quietFrames = !fieldState.airborne ? quietFrames + 1 : 0;
        if (rounds == 1 && fieldState.mapObjects[block].kind == kUsedSuperBlock && quietFrames > 10) {
          kindAfterUse = fieldState.mapObjects[block].kind;
          rounds = 2;
          next(kToBlock);
        } else if (rounds == 0 && quietFrames > 30) {
          next(kLookAfterCancel);
        }
        return 0;
      case kLookAfterCancel:
        kindAfterCancel = fieldState.mapObjects[block].kind;
        rankAfterCancel = partnerStats[kPartnerUdonge].rank;
        rounds = 1;
        next(kToBlock);
        return 0;
      case kUsedJump:
        if (since <= 30) return a;
        next(kUsedWait);
        return 0;
      case kUsedWait:
        if (s.page || s.window) shownAfterUse = true;
        if (since > 120) next(kToSave);
        return 0;
      case kToSave: {
        int save = -1;
        for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
          if (fieldState.mapObjects[i].kind == kSaveBlock) save = static_cast<int>(i);
        bool there = false;
        const int way = save < 0 ? 0 : Toward(fieldState.mapObjects[save].x, frame, there);
        if (save < 0 || there) next(save < 0 ? kDone : kSaveJump);
        return way;
      }
      case kSaveJump:
        if (since <= 30) return a;
        quietFrames = 0;
        next(kSaveAnswer);
        return 0;
      case kSaveAnswer:
        // The question and the word that the game is saved, each with A.
        if (s.page) {
          quietFrames = 0;
          return Tap(frame);
        }
        if (++quietFrames > 30 && since > 60) next(kOut);
        return 0;
      case kOut:
        if (fieldState.area == 13) {
          quietFrames = 0;
          next(kBack);
          return 0;
        }
        return since > 3000 ? (next(kDone), 0) : kPadRight;
      case kBack:
        quietFrames = fieldState.area == 12 ? quietFrames + 1 : 0;
        if (quietFrames > 30) {  // the area loaded and walked into
          const int again = SuperBlockIndex(blockId);
          kindBackInTheArea = again >= 0 ? fieldState.mapObjects[again].kind : -1;
          next(kDone);
          return 0;
        }
        return since > 3000 ? (next(kDone), 0) : kPadLeft;
      case kDone: kit::RequestClose(); return 0;
    }
    return 0;
  });
  Continue();
  ASSERT_EQ(fieldState.area, 12);
  mirte_test::RunFrames(20000, [] { RunFieldFrame(); });

  ASSERT_EQ(phase, kDone);
  ASSERT_GE(blockId, 0) << "no super block in 3-12";
  // B in the window: nothing changed, and the block was bumped again.
  EXPECT_TRUE(pagesSeenOnCancel);
  EXPECT_TRUE(windowSeenOnCancel);
  EXPECT_EQ(kindAfterCancel, kSuperBlock);
  EXPECT_EQ(rankAfterCancel, 0);
  // A on Udonge: she is raised, walks with the heroine, and the block is used.
  EXPECT_EQ(kindAfterUse, kUsedSuperBlock);
  EXPECT_EQ(partnerStats[kPartnerUdonge].rank, 1);
  for (int other : {kPartnerIku, kPartnerShanghai, kPartnerMokou}) EXPECT_EQ(partnerStats[other].rank, 0);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
  EXPECT_EQ(fieldState.objectFlags[blockId], 1);
  EXPECT_FALSE(shownAfterUse) << "the used block opened its pages again";
  EXPECT_EQ(kindBackInTheArea, kUsedSuperBlock) << "back in the area the block is a super block again";

  // A fresh program continues the saved game: the rank and the used block were saved.
  ResetGameRecords();
  bool panelSeen = false;
  std::vector<std::string> partnerRows;  // the names of her panel's rows, A first
  StartWith([&](int frame) -> int {
    if (battleState.underway) {
      if (battleState.battlePhase == 1) {
        for (const kit::DrawnText& t : last_.texts)
          if (t.x == 90 && t.y >= 62 && t.y <= 62 + 28 * 3 && (t.y - 62) % 28 == 0) {
            panelSeen = true;
            partnerRows.resize(std::max<size_t>(partnerRows.size(), (t.y - 62) / 28 + 1));
            partnerRows[(t.y - 62) / 28] = t.text;
          }
        if (panelSeen) kit::RequestClose();
        return 0;
      }
      return Tap(frame);  // the heroine's turn: the hammer, its target and its meter
    }
    return kPadRight;  // on into 3-13, to its field enemy
  });
  Continue();
  ASSERT_EQ(fieldState.area, 12);
  ASSERT_GE(SuperBlockIndex(blockId), 0);
  EXPECT_EQ(fieldState.mapObjects[SuperBlockIndex(blockId)].kind, kUsedSuperBlock);
  EXPECT_EQ(partnerStats[kPartnerUdonge].rank, 1);
  EXPECT_EQ(playerState.partnerIndex, kPartnerUdonge);
  mirte_test::RunFrames(20000, [] { RunFieldFrame(); });

  ASSERT_TRUE(panelSeen) << "no partner's turn in a battle";
  ASSERT_EQ(partnerRows.size(), 3u) << "her panel has " << partnerRows.size() << " rows";
  EXPECT_EQ(partnerRows[2], "F.U.V");  // Udonge's second special
}

// Every super block of the world is bumped by a full jump from the ground under it, in
// the area as she first walks it, and B in its window leaves it there to be used.
TEST_F(SuperBlockPlay, EverySuperBlockOpensItsWindowToAJumpFromTheGroundUnderIt) {
  int blocks = 0;
  for (const auto& [stage, area] : content_test::GameFolderAreas()) {
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = field_test::StoryPointOfStage(stage);
    LoadStageData(0);
    std::vector<MapObject> found;
    for (const MapObject& o : fieldState.mapObjects)
      if (o.kind == kSuperBlock) found.push_back(o);
    for (const MapObject& block : found) {
      SCOPED_TRACE("the super block of " + std::to_string(stage) + "-" + std::to_string(area) + " at x " +
                   std::to_string(static_cast<int>(block.x)));
      ++blocks;
      bool pages = false, window = false;
      StartWith([&](int frame) -> int {
        if (frame < 70) return frame > 40 ? gameConfig.padA : 0;  // she lands, then a full jump
        if (last_.page) return pages = true, Tap(frame);
        if (last_.window) return window = true, frame % 2 ? gameConfig.padB : 0;
        if (frame > 400) kit::RequestClose();
        return 0;
      });
      ResetGameRecords();
      gameConfig = kDefaultGameConfig;
      StartGameState();
      playerState.partnerCount = 2;
      fieldState.storyProgress = field_test::StoryPointOfStage(stage);
      fieldState.stage = static_cast<int16_t>(stage);
      fieldState.area = static_cast<int16_t>(area);
      LoadStageData(0);
      LoadAllGraphics();
      for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
      playerState.heroX = block.x;
      playerState.heroY = block.y + 150 - 46 - 20;  // she drops onto the ground under it
      mirte_test::RunFrames(1000, [] { RunFieldFrame(); });
      EXPECT_TRUE(pages) << "no page";
      EXPECT_TRUE(window) << "no partner window";
      const int index = SuperBlockIndex(block.id);
      ASSERT_GE(index, 0);
      EXPECT_EQ(fieldState.mapObjects[index].kind, kSuperBlock);
      EXPECT_EQ(partnerStats[kPartnerIku].rank, 0);
    }
  }
  EXPECT_GE(blocks, 1);
}

}  // namespace
