// The real game from a save, played as a player plays: she walks (jumping where a step
// stops her), swings the hammer at a big block that bars her way, or stands on the
// ground before a blast rock and sends Shanghai's doll at it, pressing nothing more
// while it rolls; then she goes through the way it opened
// and takes what lay behind it. She leaves the area and comes back, saves at the area's
// save block, and the game is loaded again: the block or the rock stays broken.
// In 3-15 she crosses the long wall that lies over the pit on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/game_folder.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"
#include "field/stage_area_test.h"

namespace {

// One leg of a player's script: the pad of this frame, given the frames since the leg
// began; the leg is over when it sets `done`.
using Leg = std::function<int(int since, bool& done)>;

// Walks toward x, jumping (A held) whenever she stands still on the ground with the way
// ahead barred by a step; done once she is within 6 pixels of it on the ground.
Leg WalkTo(double x) {
  auto stuck = std::make_shared<int>(0);
  auto last = std::make_shared<double>(-1);
  auto jump = std::make_shared<int>(0);
  return [=](int, bool& done) {
    const PlayerState& p = playerState;
    const double dx = x - p.heroX;
    if (std::fabs(dx) < 6 && !fieldState.airborne) {
      done = true;
      return 0;
    }
    const int way = dx > 0 ? kPadRight : kPadLeft;
    if (*jump > 0) {
      --*jump;
      return way | gameConfig.padA;
    }
    *stuck = std::fabs(p.heroX - *last) < 0.5 && !fieldState.airborne ? *stuck + 1 : 0;
    *last = p.heroX;
    if (*stuck > 8) {
      *stuck = 0;
      *jump = 22;
      return 0;  // A is newly pressed on the next frame
    }
    return way;
  };
}

// Walks one way until she has stood against something for 12 frames.
Leg WalkUntilStopped(int way) {
  auto stuck = std::make_shared<int>(0);
  auto last = std::make_shared<double>(-1);
  return [=](int, bool& done) {
    *stuck = std::fabs(playerState.heroX - *last) < 0.5 && !fieldState.airborne ? *stuck + 1 : 0;
    *last = playerState.heroX;
    if (*stuck > 12) done = true;
    return way;
  };
}

// A button pressed once, then nothing for `wait` frames.
Leg Press(int button, int wait) {
  return [=](int since, bool& done) {
    done = since >= wait;
    return since == 1 ? button : 0;
  };
}

// Notes something of the game where the script has come to, in no frame of its own.
Leg Note(std::function<void()> note) {
  return [note](int, bool& done) {
    note();
    done = true;
    return 0;
  };
}

// Turns her the `way` (the direction held for a few frames), then she stands.
Leg Face(int way) {
  return [=](int since, bool& done) {
    done = since >= 20;
    return since <= 3 ? way : 0;
  };
}

Leg Wait(int frames) {
  return [=](int since, bool& done) {
    done = since >= frames;
    return 0;
  };
}

// Holds a way until the area is another, or the way back brings her into `area` again.
Leg WalkIntoArea(int way, int area) {
  return [=](int since, bool& done) {
    done = fieldState.area == area && since > 1 && !fieldState.airborne;
    return done ? 0 : way;
  };
}

// Sends the doll (C) once and presses nothing while it rolls and comes back; done when
// it is back with her. `burst` is where it burst (its x), when it did.
Leg SendTheDoll(double* burst = nullptr) {
  return [=](int since, bool& done) {
    const FieldState& f = fieldState;
    if (since == 1) return gameConfig.padC;
    if (burst && f.partnerAbilityState == 2 && *burst == 0) *burst = f.splashX;
    done = since > 10 && f.partnerAbilityState == 0;
    return 0;
  };
}

// A full jump from where she stands (into a block above her), then A tapped for a while:
// the save block's question and its message both take an A.
Leg JumpAndConfirm() {
  return [](int since, bool& done) {
    done = since > 200;
    if (since < 24) return since > 1 ? gameConfig.padA : 0;
    return since % 20 == 0 ? gameConfig.padA : 0;
  };
}

// Runs the legs in order, and closes the window after the last. A pick-up taken on the
// way shows its banner until A: she taps A then, as a player does, and the leg goes on
// after it.
class Player {
 public:
  explicit Player(std::vector<Leg> legs) : legs_(std::move(legs)) {}
  int Pad(int frame) {
    if (leg_ >= legs_.size()) {
      kit::RequestClose();
      return 0;
    }
    if (!taken_.empty() && !std::equal(taken_.begin(), taken_.end(), std::begin(fieldState.storyFlags))) banner_ = 12;
    taken_.assign(std::begin(fieldState.storyFlags), std::end(fieldState.storyFlags));
    if (banner_ > 0) {
      --banner_;
      start_ += 1;  // the leg waits
      return banner_ % 4 == 1 ? gameConfig.padA : 0;
    }
    bool done = false;
    const int pad = legs_[leg_](frame - start_, done);
    if (done) {
      ++leg_;
      start_ = frame;
    }
    return pad;
  }
  size_t LegIndex() const { return leg_; }
  bool Finished() const { return leg_ >= legs_.size(); }

 private:
  std::vector<Leg> legs_;
  size_t leg_ = 0;
  int start_ = 0;
  std::vector<uint8_t> taken_;  // the story flags of the last frame
  int banner_ = 0;              // frames left of tapping A at a pick-up's banner
};

// The object of `kind` in the area's list, or -1.
int Find(int kind) {
  for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
    if (fieldState.mapObjects[i].kind == kind) return static_cast<int>(i);
  return -1;
}

// Whether `o` still stands in the area's list (as loaded from its row).
bool Standing(const MapObject& o) {
  for (const MapObject& other : fieldState.mapObjects)
    if (other.kind == o.kind && other.originX == o.originX && other.originY == o.originY) return true;
  return false;
}

// Solid cells left in the box an object had.
long SolidCellsIn(const MapObject& o) {
  long solid = 0;
  for (int i = -o.halfWidth; i < o.halfWidth; i += 5)
    for (int j = -o.halfHeight; j < o.halfHeight; j += 5)
      solid += IsMapCellSolid(static_cast<float>(o.x + i), static_cast<float>(o.y + j));
  return solid;
}

// The area's first card lying in it (the one kept by storyFlags entry `flag`, when
// given), or null.
const FieldItem* Card(int flag = -1) {
  for (const FieldItem& item : fieldState.fieldItems)
    if (item.kind == 3 && (flag < 0 || item.flag == flag)) return &item;
  return nullptr;
}

class BreaksPlay : public mirte_test::HeadlessTest {
 protected:
  // Continues the game of slot 1 and plays it with `player` for up to `frames` field
  // frames, `watch` called before each pad is asked; false when the script was not
  // played to its end.
  bool Play(Player& player, int frames, std::function<void()> watch = [] {}) {
    Start({.frameLimit = frames, .padProvider = [&player, watch](int frame) {
             watch();
             return player.Pad(frame);
           }});
    Continue();
    mirte_test::RunFrames(frames, [] { RunFieldFrame(); });
    EXPECT_TRUE(player.Finished()) << "stopped in leg " << player.LegIndex() << " at x " << playerState.heroX
                                   << " in " << fieldState.stage << "-" << fieldState.area;
    return player.Finished();
  }
  // The game of slot 1 loaded, as the save selection loads it.
  void Continue() {
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = 1;
    fieldState.continueGame = 1;
    StartGameState();
    LoadAllGraphics();
  }
  // After a run that broke `broken` and saved in `area`: the game of slot 1 loaded
  // again into a fresh program's records has it broken, its cells free, and the card
  // that lay behind it taken.
  void ExpectStillBrokenAfterLoading(const MapObject& broken, int area, int card = -1) {
    EXPECT_EQ(fieldState.objectFlags[broken.id], 1);
    ASSERT_TRUE(folder_.Exists("savefile1.pat"));
    ResetGameRecords();
    Load();
    ASSERT_EQ(fieldState.area, area);
    EXPECT_LT(Find(broken.kind), 0) << "it is back after loading";
    EXPECT_EQ(SolidCellsIn(broken), 0);
    EXPECT_EQ(Card(card), nullptr) << "the card lies there again";
  }
  // The game of slot 1 loaded, to be looked at before it is played.
  void Load() {
    Start({.frameLimit = 10});
    Continue();
  }
};

// 3-15: from the save block she walks over the long wall lying across the pit to the big
// block at the far end, breaks it with the hammer and takes the card in the nook behind.
TEST_F(BreaksPlay, TheHammerBreaksTheBigBlockOverTheBridgeAndTheNookIsHers) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 15, kStoryKaguyaBeaten));
  Load();
  const int blockIndex = Find(kBigBlock), wallIndex = Find(kLongWall), saveIndex = Find(kSaveBlock);
  ASSERT_GE(blockIndex, 0);
  ASSERT_GE(wallIndex, 0);
  ASSERT_GE(saveIndex, 0);
  const MapObject block = fieldState.mapObjects[blockIndex], wall = fieldState.mapObjects[wallIndex];
  const double saveX = fieldState.mapObjects[saveIndex].x;
  ASSERT_NE(Card(), nullptr);
  const int card = Card()->flag;
  const double cardX = Card()->x;
  ASSERT_GT(cardX, block.x) << "the card lies behind the block";

  // Over the bridge she never sinks below the height of the floor beyond it.
  double groundY = 0, lowest = 0;
  bool blockStood = true;
  double stoppedAt = 0;
  Player player({Wait(30), WalkUntilStopped(kPadRight),
                 Note([&] {  // stopped by the block, on the ground beyond the pit
                   stoppedAt = playerState.heroX;
                   groundY = playerState.heroY;
                   blockStood = Find(kBigBlock) >= 0;
                 }),
                 Press(gameConfig.padB, 30), WalkTo(cardX),
                 // Out to 3-14 and back in.
                 WalkIntoArea(kPadLeft, 14), WalkIntoArea(kPadRight, 15), Wait(20),
                 Note([&] { blockStood = blockStood && Find(kBigBlock) < 0 && SolidCellsIn(block) == 0; }),
                 WalkTo(saveX), JumpAndConfirm()});
  ASSERT_TRUE(Play(player, 4000, [&lowest] {
    if (fieldState.area == 15 && playerState.heroX > 700 && playerState.heroX < 1350)
      lowest = std::max(lowest, playerState.heroY);
  }));
  EXPECT_TRUE(blockStood) << "the block was not there to stop her, or came back";
  EXPECT_LT(stoppedAt, block.x - block.halfWidth) << "the block did not stop her";
  EXPECT_GT(stoppedAt, wall.x + wall.halfWidth - 100) << "she stopped short of the block";
  EXPECT_LE(lowest, groundY + 1) << "she sank into the pit under the bridge";
  EXPECT_EQ(fieldState.storyFlags[card], 1) << "the card behind the block is not hers";
  ExpectStillBrokenAfterLoading(block, 15, card);
  EXPECT_GE(Find(kLongWall), 0);
}

// 3-5: past the hard gate a big block stands across the road; the hammer opens the way on
// to the right edge and 3-6. She comes back into 3-5 and saves at its save block by the
// left edge, and the block stays broken in the game loaded again.
TEST_F(BreaksPlay, TheHammerOpensTheRoadPastTheHardGate) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 5, kStorySuperHammerFound));
  Load();
  const int gate = Find(kHardBigBlock);
  ASSERT_GE(gate, 0);
  const int gateId = fieldState.mapObjects[gate].id;
  ResetGameRecords();
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 5, kStorySuperHammerFound, [gateId] {
    playerState.hammerGrade = 1;
    fieldState.objectFlags[gateId] = 1;  // the hard gate broken already
  }));
  Continue();
  const int blockIndex = Find(kBigBlock);
  ASSERT_GE(blockIndex, 0);
  const MapObject block = fieldState.mapObjects[blockIndex];
  const int saveIndex = Find(kSaveBlock);
  ASSERT_GE(saveIndex, 0);
  const double saveX = fieldState.mapObjects[saveIndex].x;
  ASSERT_LT(saveX, block.x) << "the save block stands on her way back";
  double stoppedAt = 0;
  bool reachedTheNextArea = false, goneWhenBack = false;
  Player player({Wait(30), WalkTo(block.x - block.halfWidth - 200), WalkUntilStopped(kPadRight),
                 Note([&] { stoppedAt = playerState.heroX; }),
                 // On along the road, up out of the hyper rabbit's dip, and over the edge.
                 Press(gameConfig.padB, 30), WalkTo(fieldState.mapWidth - 150), WalkIntoArea(kPadRight, 6),
                 Note([&] { reachedTheNextArea = fieldState.area == 6; }),
                 // Back into 3-5 and along the road to its save block.
                 WalkIntoArea(kPadLeft, 5), Wait(20),
                 Note([&] { goneWhenBack = Find(kBigBlock) < 0 && SolidCellsIn(block) == 0; }),
                 WalkTo(saveX), JumpAndConfirm()});
  // The road's jumper is beaten already: she meets only the block.
  ASSERT_TRUE(Play(player, 6000, [] {
    for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  }));
  EXPECT_LT(stoppedAt, block.x - block.halfWidth) << "the block did not bar the road";
  EXPECT_TRUE(reachedTheNextArea);
  EXPECT_TRUE(goneWhenBack) << "the block is back after leaving and coming in again";
  ExpectStillBrokenAfterLoading(block, 5);
  EXPECT_NEAR(playerState.heroX, saveX, 40) << "the game loaded is not the one she saved";
}

// 3-3: the hammer does nothing to the blast rock at the left end; the doll she sends
// along the ground rolls into it and blows it up, and the card in the nook behind is
// hers.
TEST_F(BreaksPlay, ShanghaisDollBlowsUpTheRockTheHammerCannot) {
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 3, 3, kStoryUdongeJoined, [] {
    playerState.partnerCount = 2;
    playerState.partnerIndex = kPartnerShanghai;
  }));
  Load();
  const int rockIndex = Find(kBlastRock), saveIndex = Find(kSaveBlock);
  ASSERT_GE(rockIndex, 0);
  ASSERT_GE(saveIndex, 0);
  const MapObject rock = fieldState.mapObjects[rockIndex];
  const double saveX = fieldState.mapObjects[saveIndex].x;
  ASSERT_NE(Card(), nullptr);
  const int card = Card()->flag;
  const double cardX = Card()->x;
  ASSERT_LT(cardX, rock.x) << "the card lies behind the rock";

  bool rockStoodTheHammer = false, rockStoodTheRoll = true, rockGone = false;
  double stoppedAt = 0;
  Player player({Wait(30), WalkUntilStopped(kPadLeft),
                 Note([&] { stoppedAt = playerState.heroX; }),
                 Press(gameConfig.padB, 40),
                 Note([&] { rockStoodTheHammer = Find(kBlastRock) >= 0; }),
                 // A step back, so that the doll is down on the ground before the rock.
                 [&](int since, bool& done) {
                   done = playerState.heroX > stoppedAt + 40 || since > 60;
                   return done ? 0 : kPadRight;
                 },
                 Face(kPadLeft), SendTheDoll(),
                 Note([&] { rockStoodTheRoll = Find(kBlastRock) >= 0; }),
                 WalkTo(cardX),
                 // Out to 3-2 and back in.
                 WalkIntoArea(kPadRight, 2), WalkIntoArea(kPadLeft, 3), Wait(20),
                 Note([&] { rockGone = Find(kBlastRock) < 0 && SolidCellsIn(rock) == 0; }),
                 WalkTo(saveX), JumpAndConfirm()});
  // 3-2's walker is away.
  ASSERT_TRUE(Play(player, 4000, [] {
    for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
  }));
  EXPECT_LT(stoppedAt, rock.x + rock.halfWidth + 30) << "she did not reach the rock";
  EXPECT_GT(stoppedAt, rock.x + rock.halfWidth) << "the rock did not stop her";
  EXPECT_TRUE(rockStoodTheHammer) << "the hammer broke the blast rock";
  EXPECT_FALSE(rockStoodTheRoll) << "the doll rolled into the rock and did not break it";
  EXPECT_EQ(fieldState.storyFlags[card], 1) << "the card behind the rock is not hers";
  EXPECT_TRUE(rockGone) << "the rock is back after leaving and coming in again";
  ExpectStillBrokenAfterLoading(rock, 3, card);
}

// Every blast rock of the game folder, played where it stands from a save of its area:
// it rests on solid ground; she cannot walk past it nor break it with the hammer, swung
// or thrown (she has the Super Hammer); from
// the ground before it, near or a few steps back, she sends the doll, which rolls into
// it and blows it up, no button pressed while it rolls.
using content_test::ObjectRowPlace;

struct RockShot {
  ObjectRowPlace rock;
  int back = 0;  // how far she steps back from where the rock stopped her
};

std::vector<RockShot> RockShots() {
  std::vector<RockShot> out;
  for (const ObjectRowPlace& r : content_test::GameFolderObjectRows(kBlastRock))
    for (int back : {0, 60, 200}) out.push_back({r, back});
  return out;
}

class BlastRockPlay : public BreaksPlay, public testing::WithParamInterface<RockShot> {};

TEST_P(BlastRockPlay, TheDollRolledIntoItFromTheGroundBreaksIt) {
  const ObjectRowPlace& r = GetParam().rock;
  const int back = GetParam().back;
  const int16_t story = std::max<int16_t>(field_test::StoryPointOfStage(r.stage), kStoryDollChaseWon);
  ASSERT_TRUE(mirte_test::WriteNewGameSave(1, r.stage, r.area, story, [] {
    playerState.partnerCount = 2;
    playerState.partnerIndex = kPartnerShanghai;
  }));
  Load();
  int index = -1;
  for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
    if (fieldState.mapObjects[i].originX == r.x && fieldState.mapObjects[i].originY == r.y) index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  const MapObject rock = fieldState.mapObjects[index];
  // It rests on solid ground: the row under its box is solid all along it.
  for (int i = -rock.halfWidth; i < rock.halfWidth; i += 5)
    EXPECT_TRUE(IsMapCellSolid(static_cast<float>(rock.x + i), static_cast<float>(rock.y + rock.halfHeight)))
        << "no ground under the rock at x " << rock.x + i;

  bool passed = false, stoodTheHammer = false, stoodTheThrow = false, thrown = false, stoodTheRoll = true;
  double stoppedAt = 0, burst = 0;
  Player player({Wait(20), Note([&] {  // she comes down on the ground beside it, on the side she came from
                   playerState.heroX = rock.x + rock.halfWidth + 100;
                   playerState.heroY = rock.y;
                   playerState.hammerGrade = 1;  // the Super Hammer, thrown with D
                   for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
                 }),
                 Wait(40), WalkUntilStopped(kPadLeft),
                 Note([&] {
                   stoppedAt = playerState.heroX;
                   passed = stoppedAt < rock.x + rock.halfWidth;
                 }),
                 Press(gameConfig.padB, 40), Note([&] { stoodTheHammer = Standing(rock); }),
                 [&](int since, bool& done) {  // the hammer thrown at it, until it is back in her hand
                   thrown |= fieldState.shotAlive != 0;
                   done = since > 60 && fieldState.shotAlive == 0;
                   return since == 1 ? gameConfig.padD : 0;
                 },
                 Note([&] { stoodTheThrow = Standing(rock); }),
                 [&](int since, bool& done) {  // steps back, on the ground
                   done = (playerState.heroX >= stoppedAt + back && !fieldState.airborne) || since > 200;
                   return done ? 0 : kPadRight;
                 },
                 Face(kPadLeft), Note([&] { ASSERT_FALSE(fieldState.airborne); }), SendTheDoll(&burst),
                 Note([&] { stoodTheRoll = Standing(rock); })});
  ASSERT_TRUE(Play(player, 3000));
  EXPECT_FALSE(passed) << "she walked past the rock";
  EXPECT_LT(stoppedAt, rock.x + rock.halfWidth + 30) << "she did not come up to the rock";
  EXPECT_TRUE(stoodTheHammer) << "the hammer broke it";
  EXPECT_TRUE(thrown) << "the hammer was not thrown";
  EXPECT_TRUE(stoodTheThrow) << "the thrown hammer broke it";
  EXPECT_FALSE(stoodTheRoll) << "the doll did not break it (it burst at x " << burst << ")";
  EXPECT_EQ(fieldState.objectFlags[rock.id], 1);
}

INSTANTIATE_TEST_SUITE_P(EveryArea, BlastRockPlay, testing::ValuesIn(RockShots()),
                         [](const testing::TestParamInfo<RockShot>& info) {
                           const ObjectRowPlace& r = info.param.rock;
                           return "Stage" + std::to_string(r.stage) + "_" + std::to_string(r.area) + "_" +
                                  std::to_string(r.x) + "_Back" + std::to_string(info.param.back);
                         });

}  // namespace
