// The real game from a save in stage 2 area 8, played as a player plays: she stands under
// the pipe that hangs with its mouth down and holds Up, comes out of the pipe whose mouth
// opens left on the ledge above, takes the ledge's coins and card and walks back into
// that pipe, coming down out of the hanging one;
// she walks into the pipe whose mouth opens left at the hall's end, comes out of the
// mouth that opens right in the vault behind the wall, takes its coins and card and
// walks back into that pipe. Every pipe is a link inside the area: the camera pans to
// the other pipe in 30 frames, and she comes out where and as the pipe's side says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/story_points.h"
#include "field/field_frame.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"
#include "support/save_text.h"

namespace {

// One flip of the run, as the watch saw it.
struct Seen {
  double x, y;
  int scrollX, scrollY;
  int facing;
  double partnerX;
};

// A part of the player's script: the pad to give at this flip, `since` the flips since it
// began; it is over once it sets `done`.
using Move = std::function<int(int since, bool& done)>;

// Walks to x, letting go early enough that she slides to a stop there, and jumps when a
// step holds her back; over once she stands within 8 pixels of it.
Move GoTo(double x) {
  auto held = std::make_shared<int>(0), jumping = std::make_shared<int>(0);
  auto last = std::make_shared<double>(0);
  return [=](int, bool& done) {
    const double dx = x - playerState.heroX, v = playerState.heroVx;
    const bool ground = !fieldState.airborne;
    const int way = dx > 0 ? kPadRight : kPadLeft;
    if (*jumping > 0) return --*jumping > 0 ? way | gameConfig.padA : way;
    if (ground && std::fabs(dx) < 8 && v == 0) {
      done = true;
      return 0;
    }
    *held = ground && std::fabs(playerState.heroX - *last) < 0.3 && std::fabs(dx) >= 8 ? *held + 1 : 0;
    *last = playerState.heroX;
    if (*held > 10) {  // against a step: a full jump toward x
      *held = 0;
      *jumping = 24;
      return 0;
    }
    const double slide = v * v / 0.4 + 3;  // the speed falls 0.2 a frame once she lets go
    return std::fabs(dx) > slide ? way : 0;
  };
}

// A full jump where she stands.
Move Jump() {
  return [](int since, bool& done) {
    done = since > 40 && !fieldState.airborne;
    return since > 1 && since < 24 ? gameConfig.padA : 0;
  };
}

// Holds `pad` until `until` holds (or for at most `most` flips).
Move HoldUntil(int pad, std::function<bool()> until, int most = 600) {
  return [=](int since, bool& done) {
    done = until() || since >= most;
    return done ? 0 : pad;
  };
}

Move Wait(int flips) {
  return [=](int since, bool& done) {
    done = since >= flips;
    return 0;
  };
}

// Gives the script's pads flip by flip, noting each flip, and taps A through the banner
// of a pick-up as a player does.
class Player {
 public:
  Player(std::vector<Move> moves, std::shared_ptr<std::vector<Seen>> seen) : moves_(std::move(moves)), seen_(seen) {}
  int Pad(int flip) {
    seen_->push_back({playerState.heroX, playerState.heroY, fieldState.scrollX, fieldState.scrollY, fieldState.facing,
                     fieldState.partnerX});
    const std::vector<uint8_t> flags(std::begin(fieldState.storyFlags), std::end(fieldState.storyFlags));
    if (!flags_.empty() && flags != flags_) banner_ = 12;
    flags_ = flags;
    if (banner_ > 0) {
      --banner_;
      ++start_;
      return banner_ % 4 == 1 ? gameConfig.padA : 0;
    }
    if (move_ >= moves_.size()) {
      kit::RequestClose();
      return 0;
    }
    bool done = false;
    const int pad = moves_[move_](flip - start_, done);
    if (done) {
      ++move_;
      start_ = flip;
    }
    return pad;
  }
  bool Finished() const { return move_ >= moves_.size(); }
  size_t MoveIndex() const { return move_; }
  const std::vector<Seen>& SeenFlips() const { return *seen_; }

 private:
  std::vector<Move> moves_;
  size_t move_ = 0;
  int start_ = 0;
  std::vector<uint8_t> flags_;
  int banner_ = 0;
  std::shared_ptr<std::vector<Seen>> seen_;
};

// Notes in `at` the flip of the run at which the script comes here.
Move Mark(std::shared_ptr<std::vector<Seen>> seen, size_t& at) {
  return [seen, &at](int, bool& done) {
    at = seen->size();
    done = true;
    return 0;
  };
}

const MapObject& Pipe(int index) { return fieldState.mapObjects.at(static_cast<size_t>(index)); }

// Where she stands once she has come out of a pipe, by the side of its mouth: 56 pixels
// past the centre of a mouth up or down and 36 beside one on a side, then 90 further out.
struct Exit {
  double x, y;
  int facing;  // -1: as she was
};
Exit ExitEnd(const MapObject& pipe) {
  switch (pipe.param) {
    case 0: return {pipe.x, pipe.y - 56 - 90, -1};
    case 1: return {pipe.x, pipe.y + 56 + 90, -1};
    case 2: return {pipe.x - 36 - 90, pipe.y, 1};
    default: return {pipe.x + 36 + 90, pipe.y, 0};
  }
}

// The camera a link pans to: the pipe it leads to 320 pixels from the screen's left and
// 240 from its top, held inside the map.
int PanTarget(double at, int mapSize, int half) {
  if (mapSize - half < at) return mapSize - 2 * half;
  return std::max(0, static_cast<int>(at - half));
}

// One pipe taken in the run: from the flips seen, the flip at which she stood where the
// arrival pipe lets her out, the camera then, and how many flips the camera moved while
// she stayed where she was (the pan).
struct Passage {
  bool found = false;
  Seen out{};
  double partnerAfter = 0;  // the partner's x on the flip after she is out
  int panFlips = 0;
  int scrollBefore = 0;  // the camera's x before the pan
};
Passage FindPassage(const std::vector<Seen>& seen, size_t from, const Exit& end) {
  Passage p;
  for (size_t i = from; i < seen.size(); ++i) {
    if (seen[i].x != end.x || seen[i].y != end.y) continue;
    p.found = true;
    p.out = seen[i];
    p.partnerAfter = i + 1 < seen.size() ? seen[i + 1].partnerX : seen[i].partnerX;
    // Back over the exit's 45 flips to the pan before it.
    size_t j = i >= 45 ? i - 45 : 0;
    int still = 0;
    while (j > from && seen[j].x == seen[j - 1].x && seen[j].y == seen[j - 1].y) {
      if (seen[j].scrollX != seen[j - 1].scrollX || seen[j].scrollY != seen[j - 1].scrollY) ++still;
      --j;
    }
    p.panFlips = still;
    p.scrollBefore = seen[j].scrollX;
    return p;
  }
  return p;
}

class PipesPlay : public mirte_test::HeadlessTest {
 protected:
  // 2-8 from a save at its save block, after the magic forest's scene.
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_TRUE(mirte_test::WriteNewGameSave(1, 2, 8, kStoryEienteiChosen));
  }
  bool Play(Player& player, int flips) {
    Start({.frameLimit = flips, .padProvider = [&player](int flip) { return player.Pad(flip); }});
    mirte_test::ContinueSavedGame(1);
    coinsBefore_ = playerState.peachCoins;
    mirte_test::RunFrames(flips, [] { RunFieldFrame(); });
    EXPECT_TRUE(player.Finished()) << "stopped in move " << player.MoveIndex() << " at (" << playerState.heroX << ", "
                                   << playerState.heroY << ") in " << fieldState.stage << "-" << fieldState.area;
    return player.Finished();
  }
  // The pipe of `side` in the area's list (the first), -1 when there is none.
  static int PipeOpening(int side) {
    for (size_t i = 0; i < fieldState.mapObjects.size(); ++i)
      if (fieldState.mapObjects[i].kind == kPipe && fieldState.mapObjects[i].param == side) return static_cast<int>(i);
    return -1;
  }
  // Checks one link taken: she came out of `to` where and as its side says, her partner
  // with her (put on her as she is out, then following her), after a pan of 30 flips to the camera the link gives (the pan cuts each
  // step to whole pixels, so it may end up to 30 pixels off).
  void ExpectPassage(const Player& player, size_t from, int to, const char* what) {
    SCOPED_TRACE(what);
    const MapObject& pipe = Pipe(to);
    const Exit end = ExitEnd(pipe);
    const Passage p = FindPassage(player.SeenFlips(), from, end);
    ASSERT_TRUE(p.found) << "she never stood at (" << end.x << ", " << end.y << ")";
    if (end.facing >= 0) {
      EXPECT_EQ(p.out.facing, end.facing);
    }
    EXPECT_NEAR(p.partnerAfter, end.x, 8) << "her partner is not with her";
    EXPECT_EQ(p.panFlips, 30);
    const int tx = PanTarget(pipe.x, fieldState.mapWidth, 320), ty = PanTarget(pipe.y, fieldState.mapHeight, 240);
    EXPECT_NEAR(p.out.scrollX, tx, 30);
    EXPECT_NEAR(p.out.scrollY, ty, 30);
    EXPECT_GT(std::abs(p.out.scrollX - p.scrollBefore), 200) << "the camera hardly moved";
  }
  int coinsBefore_ = 0;
};

// The ledge over the hall's end: its coins and card 4 are out of a jump's reach from the
// hall; the pipe hanging from the pillar, its mouth down, takes her up, out of the pipe
// in the wall there, its mouth to the left, and that pipe brings her back down under the
// pillar.
TEST_F(PipesPlay, TheHangingPipeTakesHerUpToTheLedgeAndTheLedgesPipeBringsHerBack) {
  Start({.frameLimit = 10});
  mirte_test::ContinueSavedGame(1);
  const int down = PipeOpening(1), up = down >= 0 ? Pipe(down).id - 1 : -1;
  ASSERT_GE(down, 0) << "no pipe opens downward in 2-8";
  ASSERT_GE(up, 0);
  ASSERT_EQ(Pipe(up).id - 1, down) << "the ledge's pipe does not lead back";
  const MapObject hanging = Pipe(down), onLedge = Pipe(up);
  const double ledge = onLedge.y + 46;  // its ground
  std::vector<double> prizes;
  for (const FieldItem& item : fieldState.fieldItems)
    if (item.y < ledge) prizes.push_back(item.x);
  std::sort(prizes.rbegin(), prizes.rend());  // from the pipe toward the ledge's open end
  ASSERT_GE(prizes.size(), 5u);

  auto seen = std::make_shared<std::vector<Seen>>();
  size_t upFrom = 0, downFrom = 0, jumpFrom = 0;
  std::vector<Move> moves = {Wait(30), GoTo(hanging.x - 150), Mark(seen, jumpFrom), Jump(),
                             GoTo(hanging.x), Wait(10), Mark(seen, upFrom),
                             HoldUntil(kPadUp, [&] { return playerState.heroX == ExitEnd(onLedge).x; }, 300)};
  for (double x : prizes) {  // a jump at each: some hang above the ledge
    moves.push_back(GoTo(x));
    moves.push_back(Jump());
  }
  moves.push_back(Mark(seen, downFrom));
  moves.push_back(HoldUntil(
      onLedge.param == 2 ? kPadRight : kPadLeft, [&] { return playerState.heroY == ExitEnd(hanging).y; }, 600));
  moves.push_back(Wait(30));
  Player player(std::move(moves), seen);
  ASSERT_TRUE(Play(player, 6000));
  // From the hall a jump does not bring her feet up to the ledge.
  double highestFeet = 1e9;
  for (size_t i = jumpFrom; i < upFrom; ++i) highestFeet = std::min(highestFeet, (*seen)[i].y + 46);
  EXPECT_GT(highestFeet, ledge) << "a jump from the hall reaches the ledge";

  ExpectPassage(player, upFrom, up, "up through the hanging pipe onto the ledge");
  ExpectPassage(player, downFrom, down, "back through the ledge's pipe, down under the pillar");
  // Back in the hall, on the ground under the pillar.
  EXPECT_DOUBLE_EQ(playerState.heroX, hanging.x);
  EXPECT_NEAR(playerState.heroY + 46, hanging.y + 196, 1);
  EXPECT_EQ(fieldState.area, 8);
  EXPECT_EQ(playerState.ownedCardCount[4 - 1], 1) << "card 4 on the ledge is not hers";
  EXPECT_EQ(playerState.peachCoins - coinsBefore_, static_cast<int>(prizes.size()) - 1);
  for (const FieldItem& item : fieldState.fieldItems) EXPECT_GT(item.y, ledge) << "left on the ledge: x " << item.x;
}

// The vault behind the hall's end wall: she walks into the pipe that opens left, comes out
// of the one that opens right in the vault facing right, takes the vault's coins and card
// 9, and walks back into the vault's pipe, coming out into the hall facing left.
TEST_F(PipesPlay, ThePipeThroughTheWallLeadsIntoTheVaultAndBack) {
  Start({.frameLimit = 10});
  mirte_test::ContinueSavedGame(1);
  const int hallPipe = PipeOpening(2), vaultPipe = hallPipe >= 0 ? Pipe(hallPipe).id - 1 : -1;
  ASSERT_GE(hallPipe, 0) << "no pipe opens to the left in 2-8";
  ASSERT_GE(vaultPipe, 0);
  ASSERT_EQ(Pipe(vaultPipe).param, 3);
  ASSERT_EQ(Pipe(vaultPipe).id - 1, hallPipe) << "the vault's pipe does not lead back";
  const MapObject inHall = Pipe(hallPipe), inVault = Pipe(vaultPipe);
  std::vector<double> prizes;
  for (const FieldItem& item : fieldState.fieldItems)
    if (item.x > inVault.x) prizes.push_back(item.x);
  std::sort(prizes.begin(), prizes.end());
  ASSERT_GE(prizes.size(), 8u);

  auto seen = std::make_shared<std::vector<Seen>>();
  size_t backFrom = 0;
  std::vector<Move> moves = {Wait(30), HoldUntil(kPadRight, [&] { return playerState.heroX == ExitEnd(inVault).x; }, 900)};
  for (double x : prizes) {
    moves.push_back(GoTo(x));
    moves.push_back(Jump());  // every other coin hangs a jump up
  }
  moves.push_back(Mark(seen, backFrom));
  moves.push_back(HoldUntil(kPadLeft, [&] { return playerState.heroX == ExitEnd(inHall).x; }, 900));
  moves.push_back(Wait(30));
  Player player(std::move(moves), seen);
  ASSERT_TRUE(Play(player, 8000));

  ExpectPassage(player, 0, vaultPipe, "into the pipe that opens left, out of the one that opens right");
  ExpectPassage(player, backFrom, hallPipe, "into the pipe that opens right, out of the one that opens left");
  EXPECT_LT(playerState.heroX, inHall.x - 100);
  EXPECT_EQ(fieldState.facing, 1);
  EXPECT_EQ(playerState.ownedCardCount[9 - 1], 1) << "card 9 in the vault is not hers";
  EXPECT_EQ(playerState.peachCoins - coinsBefore_, static_cast<int>(prizes.size()) - 1);
  for (const FieldItem& item : fieldState.fieldItems) EXPECT_LT(item.x, inVault.x) << "left in the vault: x " << item.x;
}

}  // namespace
