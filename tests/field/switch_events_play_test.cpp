// The switches of the stand-in world played through the real game from a save: she walks
// up to a lattice and is stopped, strikes its switch with the hammer, sees it rise, walks
// through, and finds it still raised when the area loads again and when the game saved
// is continued. 3-8's switch 5 pans to its lattice first and its switch 11 to the card it
// knocks down; 3-10's colour switch, struck, opens the pit's lid and shuts the road, and
// struck again the other way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/field_state.h"
#include "core/game_config.h"
#include "core/pad_input.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "core/sprite_bank.h"
#include "core/story_points.h"
#include "field/collision_grid.h"
#include "field/field_frame.h"
#include "field/stage_data.h"
#include "field/stage_map.h"
#include "field/switches.h"
#include "flow/game_reset.h"
#include "flow/new_game.h"
#include "kit/kit.h"
#include "support/headless_fixture.h"

namespace {

constexpr int kSlot = 1;
// Frames enough for a switch's event to run out (a pan, then 60 of rising).
constexpr int kEventFrames = 160;

// A player's presses as a list of steps; each gives the pad of a frame until it is done.
class Presses {
 public:
  using Step = std::function<std::optional<int>(int since)>;
  Presses& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  int Pad(int frame) {
    if (started_ < 0) started_ = frame;  // the first step starts with the first frame asked
    while (at_ < steps_.size()) {
      if (std::optional<int> pad = steps_[at_](frame - started_)) return *pad;
      ++at_;
      started_ = frame;
    }
    return 0;
  }
  bool Done() const { return at_ >= steps_.size(); }
  size_t At() const { return at_; }

 private:
  std::vector<Step> steps_;
  size_t at_ = 0;
  int started_ = -1;
};

const FieldState& F() { return fieldState; }
const PlayerState& P() { return playerState; }

// Walks toward x until she stands within 4 pixels of it; a block in the way is hopped
// over (A held a while when she has not moved for a few frames). Done as well when she
// has stood stopped for a second, or after `giveUp` frames; `furthest` keeps how far
// right she got.
Presses::Step WalkTo(std::function<double()> x, double* furthest = nullptr, int giveUp = 900) {
  struct State {
    double lastX = -1e9;
    int still = 0, hop = 0;
  };
  auto s = std::make_shared<State>();
  return [=](int since) -> std::optional<int> {
    const double dx = x() - P().heroX;
    if (furthest) *furthest = std::max(*furthest, P().heroX);
    if (since > giveUp || (std::fabs(dx) < 4 && !F().airborne) || s->still > 60) return std::nullopt;
    s->still = std::fabs(P().heroX - s->lastX) < 0.5 ? s->still + 1 : 0;
    s->lastX = P().heroX;
    if (s->hop > 0) {
      --s->hop;
    } else if (s->still > 4 && !F().airborne && s->still < 30) {
      s->hop = 12;
    }
    return (dx > 0 ? kPadRight : kPadLeft) | (s->hop > 0 ? gameConfig.padA : 0);
  };
}

// A pressed now and then for a while: the window of a pick-up read and closed.
Presses::Step ReadTheWindow() {
  return [](int since) -> std::optional<int> {
    if (since >= 60) return std::nullopt;
    return since % 10 == 0 ? gameConfig.padA : 0;
  };
}

// Runs `what` once.
Presses::Step Do(std::function<void()> what) {
  return [what](int) -> std::optional<int> {
    what();
    return std::nullopt;
  };
}

// Turns to face right (or left), the way held until she does, then presses `button` once and
// waits out `frames`.
Presses::Step FaceAndPress(bool right, std::function<int()> button, int frames) {
  auto pressedAt = std::make_shared<int>(-1);
  return [=](int since) -> std::optional<int> {
    if (*pressedAt < 0) {
      if ((F().facing == 0) != right && since < 30) return right ? kPadRight : kPadLeft;
      if (*pressedAt == -1) {  // a frame of nothing before the press
        *pressedAt = -2;
        return 0;
      }
      *pressedAt = since;
      return button();
    }
    if (since - *pressedAt < frames) return 0;
    return std::nullopt;
  };
}

int IndexOf(int kind, int id) {
  for (size_t i = 0; i < F().mapObjects.size(); ++i)
    if (F().mapObjects[i].kind == kind && F().mapObjects[i].id == id) return static_cast<int>(i);
  return -1;
}

double ObjectX(int index) {
  return index >= 0 && index < static_cast<int>(F().mapObjects.size()) ? F().mapObjects[index].x : 0;
}

// The right end of the ground the object `index` stands on (the first free column of
// the row under it, to its right).
double LedgeEnd(int index) {
  const MapObject& o = F().mapObjects[index];
  const float row = static_cast<float>(o.y + o.halfHeight);
  double x = o.x;
  while (x < F().mapWidth && IsMapCellSolid(static_cast<float>(x), row)) ++x;
  return x;
}

// From the road right of the ledge the object `index` stands on, a full jump up onto it
// (the way left held), then left along it until something stops her.
void ClimbTo(Presses& presses, int index) {
  presses.Then(WalkTo([index] { return LedgeEnd(index) + 25; }))
      .Then([index](int since) -> std::optional<int> {
        const MapObject& o = F().mapObjects[index];
        const bool onIt = !F().airborne && P().heroY < o.y + o.halfHeight - 40;
        if (since > 120 || (since > 30 && onIt)) return std::nullopt;
        return kPadLeft | (since >= 1 && since < 30 ? gameConfig.padA : 0);
      })
      .Then([last = std::make_shared<double>(-1), still = std::make_shared<int>(0)](int since) -> std::optional<int> {
        *still = std::fabs(P().heroX - *last) < 0.5 && !F().airborne ? *still + 1 : 0;
        *last = P().heroX;
        if (*still > 10 || since > 200) return std::nullopt;
        return kPadLeft;
      });
}

// The field enemies stand aside: the switches are what is played here.
void EnemiesAway() {
  for (FieldEnemy& e : fieldState.fieldEnemies) e.state = 0;
}

class SwitchEventsPlay : public mirte_test::HeadlessTest {
 protected:
  // A game saved at stage-area with the Super Hammer, the party of five, Shanghai
  // walking, and the heroine on the floor under the area's save block (`floorY`);
  // `flags` are objectFlags entries already set.
  void SaveAt(int stage, int area, double floorY, std::vector<int> flags = {}) {
    SetNewGameValues();
    fieldState.stage = static_cast<int16_t>(stage);
    fieldState.area = static_cast<int16_t>(area);
    fieldState.storyProgress = kStorySuperBootsFound;
    fieldState.saveSlot = kSlot;
    playerState.partnerCount = 5;
    playerState.partnerIndex = kPartnerShanghai;
    playerState.heroY = floorY - 46;
    for (int flag : flags) fieldState.objectFlags[flag] = 1;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
  }
  // The saved game continued, as the slot list does it.
  void Continue() {
    gameConfig = kDefaultGameConfig;
    fieldState.saveSlot = kSlot;
    fieldState.continueGame = 1;
    StartGameState();
    LoadAllGraphics();
    EnemiesAway();
  }
  // The area loaded again, as an exit, a pipe or a door does it.
  static void LoadAgain() {
    FreeCollisionGrid();
    LoadStageData(0);
    LoadStageMap();
    EnemiesAway();
  }
  // The game saved at the save block (standing on `floorY` under it), and continued from
  // the title.
  void SaveAndContinue(double floorY) {
    playerState.heroY = floorY - 46;
    ASSERT_TRUE(WriteSaveFile());
    ResetGameRecords();
    Continue();
  }
  // Field frames until the presses are done (false when `limit` frames ran first).
  bool Play(Presses& presses, int limit = 6000) {
    if (KitProcessMessages() != 0) return false;  // closed: a window waited out the frames
    presses_ = &presses;
    int frames = 0;
    while (!presses.Done() && frames++ < limit && KitProcessMessages() == 0) {
      RunFieldFrame();
      KitFlip();
    }
    presses_ = nullptr;
    return presses.Done();
  }
  // The kit started with a pad that the current presses give (and a frame watch).
  void StartKit(std::function<void(int)> watch = nullptr) {
    watch_ = std::move(watch);
    Start({.frameLimit = 200000, .padProvider = [this](int frame) {
             if (watch_) watch_(frame);
             return presses_ ? presses_->Pad(frame) : 0;
           }});
  }

  Presses* presses_ = nullptr;
  std::function<void(int)> watch_;
};

// What one lattice does in play: stopped before it is raised, let through after.
struct LatticeSeen {
  double fileY = 0, raisedY = 0;
  double furthestShut = 0, furthestOpen = 0;
  bool flagged = false, doorwayOpen = false;
};

// Presses that walk up to the lattice at `lattice` (stopped there), strike the switch
// of id `switchId` from her side of it, and walk through the doorway.
void RaiseAndWalkThrough(Presses& presses, int switchId, int lattice, LatticeSeen& seen) {
  const auto beyond = [lattice] { return ObjectX(lattice) + 70; };
  presses.Then(Do([&seen, lattice] { seen.fileY = F().mapObjects[lattice].y; }))
      .Then(WalkTo(beyond, &seen.furthestShut, 700))
      .Then(WalkTo([switchId] {
        const double x = ObjectX(IndexOf(kSwitch, switchId));
        return P().heroX > x ? x + 55 : x - 55;
      }))
      .Then([switchId, inner = std::make_shared<Presses::Step>()](int since) -> std::optional<int> {
        if (!*inner) *inner = FaceAndPress(P().heroX < ObjectX(IndexOf(kSwitch, switchId)),
                                           [] { return gameConfig.padB; }, kEventFrames);
        return (*inner)(since);
      })
      .Then(Do([&seen, lattice] {
        const MapObject& gate = F().mapObjects[lattice];
        seen.raisedY = gate.y;
        seen.flagged = F().objectFlags[gate.id] != 0;
        seen.doorwayOpen = IsMapCellSolid(static_cast<float>(gate.x), static_cast<float>(gate.y + 119)) == 0;
      }))
      .Then(WalkTo(beyond, &seen.furthestOpen, 700));
}

void ExpectRaisedAndPassed(const LatticeSeen& seen, double latticeX, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_LT(seen.furthestShut, latticeX - 20) << "the shut lattice let her through";
  EXPECT_DOUBLE_EQ(seen.raisedY, seen.fileY - 120);
  EXPECT_TRUE(seen.flagged) << "the raised lattice's objectFlags entry is not set";
  EXPECT_TRUE(seen.doorwayOpen);
  EXPECT_GT(seen.furthestOpen, latticeX + 40) << "she did not get through the raised lattice";
}


using Scroll = std::pair<int32_t, int32_t>;

// The scrolls of a pan's frames, from `from` (the scroll of the frame before it), each
// the sum of the last and the step cut to whole pixels.
std::vector<Scroll> PanFrames(Scroll from, double stepX, double stepY, int frames) {
  std::vector<Scroll> out;
  double x = from.first, y = from.second;
  for (int n = 0; n < frames; ++n) {
    x = static_cast<int32_t>(x + stepX);
    y = static_cast<int32_t>(y + stepY);
    out.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
  }
  return out;
}

struct AreaCase {
  int stage, area;
  double floorY;  // the floor under the save block
  std::vector<std::pair<int, int>> raises;  // switch id, lattice index, in the order met
};

TEST_F(SwitchEventsPlay, EachLatticeRisesForItsSwitchAndStaysRaised) {
  const AreaCase cases[] = {
      {4, 1, 400, {{4, 2}}},
      {4, 2, 400, {{8, 1}, {37, 9}}},
      {3, 8, 600, {{5, 3}}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "area " << c.stage << "-" << c.area);
    SaveAt(c.stage, c.area, c.floorY);
    StartKit();
    Continue();
    ASSERT_EQ(F().stage, c.stage);
    ASSERT_EQ(F().area, c.area);
    std::vector<LatticeSeen> seen(c.raises.size());
    std::vector<double> fileYs;
    for (const auto& [id, lattice] : c.raises) {
      ASSERT_LT(lattice, static_cast<int>(F().mapObjects.size()));
      ASSERT_EQ(F().mapObjects[lattice].kind, kLattice) << "object " << lattice;
      ASSERT_GE(IndexOf(kSwitch, id), 0) << "no switch of id " << id;
      fileYs.push_back(F().mapObjects[lattice].y);
    }
    Presses raising;
    for (size_t k = 0; k < c.raises.size(); ++k) RaiseAndWalkThrough(raising, c.raises[k].first, c.raises[k].second, seen[k]);
    ASSERT_TRUE(Play(raising)) << "stopped at step " << raising.At();
    for (size_t k = 0; k < c.raises.size(); ++k)
      ExpectRaisedAndPassed(seen[k], ObjectX(c.raises[k].second), "switch " + std::to_string(c.raises[k].first));

    // Loaded again, and continued from a save: each lattice stands raised and lets her by.
    for (bool saved : {false, true}) {
      SCOPED_TRACE(saved ? "the saved game continued" : "the area loaded again");
      if (saved) {
        SaveAndContinue(c.floorY);
      } else {
        LoadAgain();
      }
      // From before the first lattice, through each.
      Presses walking;
      const int first = c.raises[0].second;
      walking.Then(WalkTo([first] { return ObjectX(first) - 100; }));
      std::vector<double> furthest(c.raises.size(), 0);
      for (size_t k = 0; k < c.raises.size(); ++k) {
        const int lattice = c.raises[k].second;
        EXPECT_DOUBLE_EQ(F().mapObjects[lattice].y, fileYs[k] - 120);
        EXPECT_EQ(F().mapObjects[lattice].originY, static_cast<int32_t>(fileYs[k]));
        walking.Then(WalkTo([lattice] { return ObjectX(lattice) + 70; }, &furthest[k], 700));
      }
      ASSERT_TRUE(Play(walking));
      for (size_t k = 0; k < c.raises.size(); ++k) EXPECT_GT(furthest[k], ObjectX(c.raises[k].second) + 40);
    }
  }
}

// 3-8: switch 5 pans to the right end and toward its lattice before raising it; each
// frame the scroll moves by its steps, fixed as the pan starts: x by (mapWidth − scrollX
// − 640) / 60, y by (the lattice's y − (mapHeight − 240)) / 60, each sum cut to whole
// pixels.
TEST_F(SwitchEventsPlay, SwitchFivePansToTheLatticeByItsSteps) {
  SaveAt(3, 8, 600);
  std::vector<std::pair<int32_t, int32_t>> scrolls;  // after each frame
  int pressedAt = -1;
  int switchIndex = -1;
  StartKit([&](int) {
    scrolls.push_back({F().scrollX, F().scrollY});
    if (pressedAt < 0 && switchIndex >= 0 && F().mapObjects[switchIndex].kind == kPressedSwitch)
      pressedAt = static_cast<int>(scrolls.size()) - 1;
  });
  Continue();
  switchIndex = IndexOf(kSwitch, 5);
  ASSERT_GE(switchIndex, 0);
  const MapObject gate = F().mapObjects[3];
  ASSERT_EQ(gate.kind, kLattice);
  Presses presses;
  presses.Then(WalkTo([&] { return ObjectX(switchIndex) + 55; }))
      .Then(FaceAndPress(false, [] { return gameConfig.padB; }, kEventFrames));
  ASSERT_TRUE(Play(presses));
  ASSERT_GT(pressedAt, 0) << "the switch was not struck";
  ASSERT_GE(static_cast<int>(scrolls.size()), pressedAt + 60);

  // The scroll as the field frame that struck the switch left it: she stood still.
  const auto [startX, startY] = scrolls[pressedAt - 1];
  const double stepX = (F().mapWidth - startX - 640) / 60.0;
  const double stepY = (gate.y - (F().mapHeight - 240)) / 60.0;
  ASSERT_NE(stepX, 0.0) << "the pan starts at the right end already";
  ASSERT_NE(stepY, 0.0) << "the pan does not move up or down";
  const std::vector<Scroll> pan = PanFrames(scrolls[pressedAt - 1], stepX, stepY, 60);
  for (int n = 0; n < 60; ++n) ASSERT_EQ(scrolls[pressedAt + n], pan[n]) << "pan frame " << n + 1;
  const double x = pan.back().first, y = pan.back().second;
  // It ends looking at the lattice, and the lattice then rises.
  EXPECT_GE(gate.x - x, 0);
  EXPECT_LE(gate.x - x, 640);
  EXPECT_GE(gate.y - y, 0);
  EXPECT_LE(gate.y - y, 480);
  EXPECT_DOUBLE_EQ(F().mapObjects[3].y, gate.y - 120);
}

// 3-8: switch 11 moves the area's first pick-up, the card out of reach on its shelf, to
// y 546 and pans to the scroll (0, 306), where the card is in view on the floor; she
// walks to it and has it.
TEST_F(SwitchEventsPlay, SwitchElevenBringsTheCardIntoViewAndHerReach) {
  SaveAt(3, 8, 600);
  std::vector<std::pair<int32_t, int32_t>> scrolls;
  int watchedButton = -1, pressedAt = -1;
  double cardYAtPress = 0;
  StartKit([&](int) {
    scrolls.push_back({F().scrollX, F().scrollY});
    if (pressedAt < 0 && watchedButton >= 0 && F().mapObjects[watchedButton].kind == kPressedSwitch) {
      pressedAt = static_cast<int>(scrolls.size()) - 1;
      cardYAtPress = F().fieldItems.empty() ? 0 : F().fieldItems[0].y;
    }
  });
  Continue();
  ASSERT_FALSE(F().fieldItems.empty());
  const FieldItem card = F().fieldItems[0];
  const int button = IndexOf(kSwitch, 11);
  ASSERT_GE(button, 0);

  // First she cannot reach it: under it, a full jump.
  double highestReach = 1e9;
  Presses presses;
  presses.Then(WalkTo([&] { return card.x; }))
      .Then([&](int since) -> std::optional<int> {
        highestReach = std::min(highestReach, P().heroY);
        if (since < 60) return since < 30 ? gameConfig.padA : 0;
        return std::nullopt;
      });
  ASSERT_TRUE(Play(presses));
  EXPECT_EQ(F().fieldItems.size(), 1u) << "she reached the card on its shelf";
  EXPECT_GT(highestReach - 32, card.y + 20) << "her reach came up to the shelf";

  Presses striking;
  striking.Then(WalkTo([&] { return ObjectX(button) + 55; }))
      .Then(FaceAndPress(false, [] { return gameConfig.padB; }, kEventFrames));
  watchedButton = button;
  ASSERT_TRUE(Play(striking));
  ASSERT_EQ(F().mapObjects[button].kind, kPressedSwitch);
  ASSERT_GT(pressedAt, 0) << "the switch was not struck";
  ASSERT_GE(static_cast<int>(scrolls.size()), pressedAt + 90);
  // As the pan starts the card lies at y 546; the pan's steps lead to (0, 306), each
  // frame's sum cut to whole pixels, and 30 still frames follow.
  EXPECT_DOUBLE_EQ(cardYAtPress, 546);
  const Scroll from = scrolls[pressedAt - 1];
  const std::vector<Scroll> pan = PanFrames(from, (0 - from.first) / 60.0, (306 - from.second) / 60.0, 60);
  for (int n = 0; n < 60; ++n) ASSERT_EQ(scrolls[pressedAt + n], pan[n]) << "pan frame " << n + 1;
  for (int n = 60; n < 90; ++n) EXPECT_EQ(scrolls[pressedAt + n], pan.back()) << "still frame " << n - 59;
  const auto [endX, endY] = pan.back();
  // The card is then in view.
  EXPECT_GE(card.x - endX, 0);
  EXPECT_LT(card.x - endX, 640);
  EXPECT_GE(546 - endY, 0);
  EXPECT_LT(546 - endY, 480);

  Presses taking;
  taking.Then(WalkTo([&] { return card.x; })).Then(ReadTheWindow());
  ASSERT_TRUE(Play(taking));
  EXPECT_TRUE(F().fieldItems.empty()) << "she did not get the card";
  EXPECT_NE(F().storyFlags[card.flag], 0);
}

// A full jump toward x: A held as long as it lifts her, the way toward x held until she
// is over it; done once she stands again.
Presses::Step JumpToward(double x) {
  return [x](int since) -> std::optional<int> {
    if (since > 5 && !F().airborne) return std::nullopt;
    if (since > 120) return std::nullopt;
    const double dx = x - P().heroX;
    const int way = std::fabs(dx) < 4 ? 0 : dx > 0 ? kPadRight : kPadLeft;
    return way | (since < 30 ? gameConfig.padA : 0);
  };
}

// 3-8 loaded again with switch 11 pressed: the card lies back on its shelf and the switch
// cannot be struck again. The long way up still brings her to it: onto the pipe, a jump
// onto the ledge left of it, one onto the ledge over it, and a hop onto the shelf.
TEST_F(SwitchEventsPlay, WithSwitchElevenPressedTheCardOnItsShelfIsReachedTheLongWayUp) {
  SaveAt(3, 8, 600, {11});
  StartKit();
  Continue();
  ASSERT_GE(IndexOf(kPressedSwitch, 11), 0) << "the switch does not stay pressed";
  EXPECT_LT(IndexOf(kSwitch, 11), 0);
  ASSERT_FALSE(F().fieldItems.empty());
  const FieldItem card = F().fieldItems[0];
  ASSERT_LT(card.y, 300) << "the card is not on its shelf";
  const int pipe = IndexOf(kPipe, 0);
  ASSERT_GE(pipe, 0);
  const MapObject& tube = F().mapObjects[pipe];
  const double pipeLeftEnd = tube.x - tube.halfWidth + 14;
  std::vector<double> stoodAt;  // her y and x after each climb
  const auto note = [&] { return Do([&] { stoodAt.insert(stoodAt.end(), {P().heroY, P().heroX}); }); };
  Presses climbing;
  climbing.Then(WalkTo([&] { return ObjectX(pipe); }))
      .Then(note())
      .Then(WalkTo([&] { return pipeLeftEnd; }))
      .Then(JumpToward(160))  // the low ledge, left of the pipe
      .Then(note())
      .Then(WalkTo([] { return 194; }))  // the low ledge's right end
      .Then(JumpToward(400))  // the high ledge, over the pipe's right half
      .Then(note())
      .Then(WalkTo([] { return 434; }))  // the high ledge's right end
      .Then(JumpToward(card.x))  // the shelf
      .Then(note())
      .Then(ReadTheWindow());
  ASSERT_TRUE(Play(climbing));
  EXPECT_TRUE(F().fieldItems.empty()) << "she did not get the card; she stood at (y, x)" << testing::PrintToString(stoodAt);
  EXPECT_NE(F().storyFlags[card.flag], 0);
}

// 3-10: the colour switch stands on the ledge over the way in, in a slot too low for
// her. The hammer swung from wherever she can stand near it leaves it red: on the ledge
// up against the slot, and on the road under it, facing either way. The doll she sends
// along the ledge turns it blue, and the hammer she throws from there red again.
TEST_F(SwitchEventsPlay, TheColourSwitchIsOutOfTheSwingsReachAndInTheDollsAndTheThrowsWay) {
  SaveAt(3, 10, 400);
  StartKit();
  Continue();
  const int button = IndexOf(kColourSwitch, 0);
  ASSERT_GE(button, 0) << "no colour switch of id 0";
  const MapObject sw = F().mapObjects[button];
  auto param = [button] { return F().mapObjects[button].param; };

  // Swung at from the road, all along under the ledge, facing it and away.
  std::vector<std::string> flipped;
  for (double x = LedgeEnd(button) + 40; x > 110; x -= 30)
    for (bool right : {false, true}) {
      Presses swing;
      swing.Then(WalkTo([x] { return x; })).Then(FaceAndPress(right, [] { return gameConfig.padB; }, 40));
      ASSERT_TRUE(Play(swing));
      if (param() != 0) flipped.push_back("from the road at x " + std::to_string(static_cast<int>(P().heroX)));
    }
  // Up on the ledge, as close as she gets.
  double closest = 0, stoodY = 0;
  Presses ledge;
  ClimbTo(ledge, button);
  ledge.Then(Do([&] {
         closest = P().heroX;
         stoodY = P().heroY;
       }))
      .Then(FaceAndPress(false, [] { return gameConfig.padB; }, 40))
      .Then(FaceAndPress(true, [] { return gameConfig.padB; }, 40))
      .Then(FaceAndPress(false, [] { return gameConfig.padB; }, 40));
  ASSERT_TRUE(Play(ledge)) << "stopped at step " << ledge.At();
  if (param() != 0) flipped.push_back("from the ledge");
  EXPECT_TRUE(flipped.empty()) << "the swing flipped it " << flipped.front();
  EXPECT_NEAR(stoodY + 46, sw.y + sw.halfHeight, 2) << "she does not stand on the ground the switch stands on";
  EXPECT_GT(closest - (sw.x + sw.halfWidth), 65) << "she stands within the swing's reach of it";

  // The doll, sent from where she stands: blue. The thrown hammer: red again.
  int afterDoll = -1, afterThrow = -1;
  Presses strikes;
  strikes.Then(FaceAndPress(false, [] { return gameConfig.padC; }, 100))
      .Then(Do([&] { afterDoll = param(); }))
      .Then(FaceAndPress(false, [] { return gameConfig.padD; }, 100))
      .Then(Do([&] { afterThrow = param(); }));
  ASSERT_TRUE(Play(strikes));
  EXPECT_EQ(afterDoll, 1) << "the doll did not turn it blue";
  EXPECT_EQ(afterThrow, 0) << "the thrown hammer did not turn it red";
}

// 3-10: the colour switch turned blue: the lid (object 4) slides 180 off the pit and the
// portcullis (object 3) comes down 120 onto the road. She drops into the pit for the
// coin, is stopped at the portcullis; turned red, the lid shuts, the portcullis rises and
// she walks on. Each time she climbs onto the ledge and strikes it from there.
TEST_F(SwitchEventsPlay, TheColourSwitchOpensThePitAndShutsTheRoadThenTheOtherWay) {
  SaveAt(3, 10, 400);
  StartKit();
  Continue();
  int button = -1;
  for (size_t i = 0; i < F().mapObjects.size(); ++i)
    if (F().mapObjects[i].kind == kColourSwitch && F().mapObjects[i].id == 0) button = static_cast<int>(i);
  ASSERT_GE(button, 0) << "no colour switch of id 0";
  ASSERT_GE(F().mapObjects.size(), 5u);
  const MapObject portcullis = F().mapObjects[3], lid = F().mapObjects[4];
  ASSERT_EQ(F().fieldItems.size(), 1u);
  const FieldItem coin = F().fieldItems[0];
  // Loaded red: the road open under the portcullis, the lid over the pit.
  const int floorY = 400;
  EXPECT_EQ(F().mapObjects[button].param, 0);
  EXPECT_EQ(IsMapCellSolid(static_cast<float>(portcullis.x), floorY - 10), 0);
  EXPECT_EQ(IsMapCellSolid(static_cast<float>(coin.x), floorY + 5), 1);

  // Blue: the switch struck by the doll she sends at it.
  double furthestBlue = 0, deepest = 0;
  int blueParam = -1;
  bool lidOff = false, roadShut = false;
  Presses blue;
  ClimbTo(blue, button);
  blue.Then(FaceAndPress(false, [] { return gameConfig.padC; }, 100));
  blue.Then(Do([&] {
        blueParam = F().mapObjects[button].param;
        lidOff = F().mapObjects[4].x == lid.x - 180 && IsMapCellSolid(static_cast<float>(coin.x), floorY + 5) == 0;
        roadShut = F().mapObjects[3].y == portcullis.y + 120 &&
                   IsMapCellSolid(static_cast<float>(portcullis.x), floorY - 10) == 1;
      }))
      .Then(WalkTo([&] { return coin.x; }))
      .Then(Do([&] { deepest = P().heroY; }))
      .Then(ReadTheWindow())
      .Then(WalkTo([&] { return portcullis.x + 100; }, &furthestBlue, 500));
  ASSERT_TRUE(Play(blue)) << "stopped at step " << blue.At();
  EXPECT_EQ(blueParam, 1);
  EXPECT_TRUE(lidOff) << "the lid did not slide 180 off the pit";
  EXPECT_TRUE(roadShut) << "the portcullis did not come down onto the road";
  EXPECT_GT(deepest, floorY - 46 + 40) << "she did not get down into the pit";
  EXPECT_TRUE(F().fieldItems.empty()) << "she did not get the coin in the pit";
  EXPECT_LT(furthestBlue, portcullis.x - 15) << "the shut portcullis let her through";

  // Red: struck again by the hammer she throws, back from the portcullis.
  double furthestRed = 0;
  int redParam = -1;
  Presses red;
  ClimbTo(red, button);
  red.Then(FaceAndPress(false, [] { return gameConfig.padD; }, 100));
  red.Then(Do([&] { redParam = F().mapObjects[button].param; }))
      .Then(WalkTo([&] { return portcullis.x + 100; }, &furthestRed, 700));
  ASSERT_TRUE(Play(red)) << "stopped at step " << red.At();
  EXPECT_EQ(redParam, 0);
  EXPECT_DOUBLE_EQ(F().mapObjects[3].y, portcullis.y);
  EXPECT_DOUBLE_EQ(F().mapObjects[4].x, lid.x);
  EXPECT_EQ(IsMapCellSolid(static_cast<float>(coin.x), floorY + 5), 1) << "the lid did not shut";
  EXPECT_GT(furthestRed, portcullis.x + 60) << "the road did not open again";
}

}  // namespace
