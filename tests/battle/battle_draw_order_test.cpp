// The order in which each blocking battle animation lays its frame: the scene (sky and
// hand), the fighters, the HUD drawn again on top, then its own marks and numbers. Each
// picture the frame draws is known by who it belongs to; the first frame's pictures and
// numbers, with repeats of one kind in a row taken as one, must come in the order the
// animation is made of.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "battle/battle_healing.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/battle_test_support.h"
#include "battle/command_panel.h"
#include "battle/round_start.h"
#include "core/field_state.h"
#include "core/font_table.h"
#include "core/game_records.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace {

using battle_test::SolidPicture;

// Letters of the trace:
//   S the sky and clouds      H the hand (the HUD's cards)    h the heroine standing or posed
//   a the heroine's action    p the partner                   e an enemy
//   m the heal or damage sign, or the spirit icon risen       n a number
//   r a rating picture        i the item held up              t a command tab
//   f the fire over a burning enemy
class BattleDrawOrder : public mirte_test::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetGameRecords();
    CreateFontTable(spriteBank);
    KitMakeImage(4, 4);  // no picture of the test is the kit's first handle
    auto make = [this](char who) {
      const int picture = SolidPicture(40, 40, 200, 100 + static_cast<int>(who), 50);
      who_[picture] = who;
      return picture;
    };
    spriteBank.skyPicture = make('S');
    spriteBank.cloudPictures[0] = make('S');
    spriteBank.cloudPictures[1] = make('S');
    spriteBank.farBackground = -1;
    for (int& card : spriteBank.cardPictures) card = make('H');
    for (int& gauge : spriteBank.cardGaugePictures) gauge = make('H');
    for (int& rp : spriteBank.rpPictures) rp = make('m');  // no spirit icons in the strip (no spirit)
    for (PictureList& pose : spriteBank.heroinePoses) pose = {make('h')};
    for (PictureList& row : spriteBank.heroineActions) row = {make('a'), make('a'), make('a')};
    for (PictureList& pose : spriteBank.partnerLists[kPartnerMokou]) pose = {make('p')};
    for (PictureList& pose : spriteBank.enemyA[2]) pose = {make('e')};
    spriteBank.momoDPicture = make('m');
    for (int& rating : spriteBank.ratingPictures) rating = make('r');
    for (int& fire : battleScene.firePictures) fire = make('f');
    for (int& tab : battleScene.commandTabPictures) tab = make('t');
    Item item;
    item.type = 1;
    item.icon = make('i');
    playerState.inventory.push_back(item);

    // A dark battle with Mokou, whose fire lights it: the HUD is drawn again over the
    // fighters, the scene stays seen.
    fieldState.darkMode = 1;
    playerState.partnerIndex = kPartnerMokou;
    playerState.hp = 9;
    playerState.maxHp = 10;
    playerState.maxSpirit = 0;
    playerState.heroX = playerState.homeX = 140;
    playerState.heroY = playerState.homeY = 314;
    battleState.battlePhase = 3;  // no command labels
    battleState.enemyCount = 2;
    for (int i = 0; i < 2; ++i) {
      battleEnemies[i].kind = 2;
      battleEnemies[i].alive = 1;
      battleEnemies[i].hp = battleEnemies[i].maxHp = 20;
      battleEnemies[i].x = 380.0f + 120 * i;
      battleEnemies[i].y = 300;
    }
  }

  // The first frame of `animation`, as its letters; `number` is the last number drawn.
  std::string FirstFrame(const std::function<void()>& animation, std::string* number = nullptr) {
    std::string trace;
    const int frame = kit::FrameCount();
    auto add = [&trace, frame](char c) {
      if (kit::FrameCount() != frame) return;
      if (trace.empty() || trace.back() != c) trace += c;
    };
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& d) {
      auto found = who_.find(d.image);
      if (found != who_.end()) add(found->second);
    });
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) {
      if (t.text.empty() || t.text.find_first_not_of("-0123456789") != std::string::npos) return;
      add('n');
      if (number && kit::FrameCount() == frame) *number = t.text;
    });
    animation();
    kit::WatchDrawnPictures(nullptr);
    kit::WatchDrawnTexts(nullptr);
    return trace;
  }

  std::map<int, char> who_;
};

TEST_F(BattleDrawOrder, EachAnimationLaysItsFrameInItsOrder) {
  static const float oneEnemy[1] = {3.0f};
  struct Case {
    const char* name;
    std::function<void()> animation;
    const char* order;
    const char* number;  // the number it shows, when it shows one
  };
  const Case cases[] = {
      // The heals: scene, heroine, enemies, partner, HUD, the mark, the amount asked
      // (also when the cap took part of it).
      {"HealHeroine(15) at 9 of 10", [] { HealHeroine(15); }, "SHhepHmn", "15"},
      {"RestoreSpirit(1)", [] { RestoreSpirit(1, 1); }, "SHhepHmn", "1"},
      {"HealEnemy(5, 1)", [] { HealEnemy(5, 1); }, "SHhepHmn", "5"},
      // An item held up: scene, enemies, partner, the heroine holding it, the item, HUD.
      {"PlayItemUse(0)", [] { PlayItemUse(0); }, "SHephiH", nullptr},
      // A hit: scene, enemies, partner, her action picture, HUD, then the rating, the
      // sign and the damage.
      {"PlayEnemyHit", [] { PlayEnemyHit(oneEnemy, 0, 0, 0, 0, 2); }, "SHepaHrmn", "3"},
      // One frame of a hit: scene, partner, enemies, her action picture, HUD, damage.
      {"DrawEnemyHit", [] {
         DrawEnemyHit(oneEnemy, 0, 0, 0, 0, 0, 0);
         KitFlip();
       }, "SHpeaHmn", "3"},
      // An action row: scene, partner, enemies, her picture; no HUD.
      {"PlayHeroineAction(0)", [] { PlayHeroineAction(0); }, "SHpea", nullptr},
      // A chosen command: scene, heroine, partner, enemies, HUD, the panel.
      {"FlashChosenCommand", [] { FlashChosenCommand(0, 1); }, "SHhpeHt", nullptr},
      // A burn at the round start: scene, heroine, enemies (the burning one with its
      // fire), partner, the fire over the burning enemy.
      {"TickEnemyBurns", [] {
         battleEnemies[0].statusEffects = {MakeEffect(10, 2)};
         TickEnemyBurns();
       }, "SHhefepf", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playerState.hp = 9;
    std::string number;
    EXPECT_EQ(FirstFrame(c.animation, &number), c.order);
    if (c.number) {
      EXPECT_EQ(number, c.number);
    }
    for (int i = 0; i < 2; ++i) {
      battleEnemies[i].pose = 0;
      battleEnemies[i].statusEffects.clear();
      battleEnemies[i].alive = 1;
      battleEnemies[i].hp = 20;
    }
  }
}

// Where the heals show their mark and their number, rising 0.8 pixels a frame from 50
// and 68 pixels above whom they heal, and where an item is held up: beside the heroine
// in front, or over the partner's head when the partner stands in front.
TEST_F(BattleDrawOrder, TheMarksRiseOverWhomTheyHealAndTheItemIsHeldUp) {
  struct Case {
    const char* name;
    std::function<void()> run;
    double x, y;     // the centre of the mark or the item in the first frame
    double numberY;  // the number's top in the first frame; < 0: no number
    int frames;
  };
  const Case cases[] = {
      {"HealHeroine", [] { HealHeroine(3); }, 140, 314 - 50, 314 - 68, 70},
      {"RestoreSpirit", [] { RestoreSpirit(1, 1); }, 140, 314 - 50, 314 - 68, 70},
      {"HealEnemy", [] { HealEnemy(4, 1); }, 500, 300 - 50, 300 - 68, 70},
      {"PlayItemUse, the heroine in front", [] { PlayItemUse(0); }, 140 + 35, 314 - 10, -1, 50},
      {"PlayItemUse, the partner in front",
       [] {
         playerState.heroX = 60;
         partnerBattle.partnerBattleX = 150;
         partnerBattle.partnerBattleY = 300;
         PlayItemUse(0);
       },
       150, 300 - 100, -1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playerState.heroX = 140;
    const int first = kit::FrameCount();
    std::map<int, std::pair<double, double>> mark;  // frame -> centre
    std::map<int, std::pair<double, int>> number;   // frame -> centre x, top
    kit::WatchDrawnPictures([&](const kit::DrawnPicture& d) {
      auto found = who_.find(d.image);
      if (found != who_.end() && (found->second == 'm' || found->second == 'i'))
        mark[kit::FrameCount() - first] = {(d.x0 + d.x1) / 2.0, (d.y0 + d.y1) / 2.0};
    });
    kit::WatchDrawnTexts([&](const kit::DrawnText& t) {
      if (t.text.find_first_not_of("0123456789") == std::string::npos)
        number[kit::FrameCount() - first] = {(t.x + t.right) / 2.0, t.y};
    });
    c.run();
    kit::WatchDrawnPictures(nullptr);
    kit::WatchDrawnTexts(nullptr);
    ASSERT_EQ(mark.size(), static_cast<size_t>(c.frames));
    const double rise = c.numberY < 0 ? 0 : 0.8;
    for (int i : {0, c.frames - 1}) {
      EXPECT_NEAR(mark[i].first, c.x, 1.5) << "frame " << i;
      EXPECT_NEAR(mark[i].second, c.y - rise * i, 1.5) << "frame " << i;
      if (c.numberY >= 0) {
        EXPECT_NEAR(number[i].first, c.x, 2) << "frame " << i;
        EXPECT_NEAR(number[i].second, c.numberY - rise * i, 1) << "frame " << i;
      }
    }
    if (c.numberY < 0) {
      EXPECT_TRUE(number.empty());
    }
  }
}

}  // namespace
