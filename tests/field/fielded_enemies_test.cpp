// Every enemy a party of the world fields, as a battle handed over from the field meets
// it: each area's party rows read as the game reads them, with the pictures its stage
// loads. Each enemy is drawn at a size of its own, the heroine's C bullet aimed at its
// middle touches it, and the bullets of each shot it has are drawn.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_setup.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "content/game_folder.h"
#include "core/enemy_pictures.h"
#include "core/field_state.h"
#include "core/sprite_bank.h"
#include "field/stage_area_test.h"
#include "kit/kit.h"
#include "techniques/shots_combo.h"

namespace {

class FieldedEnemies : public field_test::StageAreaTest {
 protected:
  // The enemy pictures of `stage`, loaded as an area's load of that stage loads them.
  void LoadStageEnemyPictures(int stage) {
    if (stage == loadedStage_) return;
    ClearEnemyPictures(spriteBank);
    for (int kind : StageEnemyKinds(stage)) LoadEnemyPictures(spriteBank, kind);
    loadedStage_ = stage;
  }

  static bool Drawn(const PictureList& list) {
    if (list.empty() || list[0] < 0) return false;
    int w = 0, h = 0;
    KitGetImageSize(list[0], &w, &h);
    return w > 0 && h > 0;
  }

  int loadedStage_ = -1;
};

// A kind without pictures of its own (the mystery kedama, kind 5) stood in the cave's
// party as an empty spot: nothing drawn, its bullets unseen and the C shot's hit box,
// a fraction of its picture's width, nothing wide.
TEST_F(FieldedEnemies, EveryKindOfEveryPartyIsDrawnTouchedByACBulletAtItsMiddleAndItsShotsDrawn) {
  std::ostringstream faults;
  std::set<int> fielded;
  int checked = 0;
  for (const auto& [stage, area] : content_test::GameFolderAreas()) {
    fieldState.storyProgress = field_test::StoryPointOfStage(stage);
    LoadArea(stage, area);
    LoadStageEnemyPictures(stage);
    const int rows = static_cast<int>(fieldState.fieldEnemies.size());
    for (int row = 0; row < rows; ++row) {
      LoadEnemyParty(static_cast<int8_t>(row));
      for (int slot = 0; slot < battleState.enemyCount; ++slot) {
        const BattleEnemy& e = battleEnemies[slot];
        std::ostringstream where;
        where << stage << "-" << area << " party " << row << ", kind " << e.kind << " in place " << slot << ": ";
        ++checked;
        fielded.insert(e.kind);
        int w = 0, h = 0;
        GetEnemyPictureSize(slot, &w, &h);
        if (w <= 0 || h <= 0) faults << where.str() << "no battle picture (" << w << " x " << h << ")\n";
        if (!CBulletHits(slot, e.x, e.y)) faults << where.str() << "a C bullet at its middle does not touch it\n";
        if (e.bPower > 0 && e.bHits > 0 && !Drawn(spriteBank.enemyBBullets[e.kind]))
          faults << where.str() << "its B shot's bullets are not drawn\n";
        if (e.cPower > 0 && e.cHits > 0 && !Drawn(spriteBank.enemyCBullets[e.kind]))
          faults << where.str() << "its C shot's bullets are not drawn\n";
      }
    }
  }
  EXPECT_GT(checked, 50);
  EXPECT_GT(fielded.size(), 20u);
  EXPECT_EQ(faults.str(), "");
}

}  // namespace
