// A small battle laid out in the test for the heroine's techniques: a headless kit
// with a pad script, enemies of 64 x 96 pixels standing at x 400, 500, ... on the
// heroine's line, the heroine at home (140, 314) and the partner behind her.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/battle_state.h"
#include "core/game_config.h"
#include "core/game_records.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "flow/game_reset.h"
#include "kit/kit.h"
#include "kit/kit_host.h"
#include "support/headless_fixture.h"

namespace technique_test {

// An enemy list: "name level hp strike b bHits c cHits defence altitude" for the kinds
// of `rows`; every kind not named is a weak kedama.
inline std::string EnemyListText(const std::map<int, std::string>& rows) {
  std::string text = "name level hp strike b bHits c cHits def alt\n";
  for (int kind = 0; kind < 35; ++kind) {
    auto row = rows.find(kind);
    text += (row != rows.end() ? row->second : "E 1 1 1 0 0 0 0 0 0") + "\n";
  }
  return text;
}

// n copies of a script line.
inline std::string Repeat(const std::string& lines, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += lines;
  return out;
}

class TechniqueBattle : public mirte_test::HeadlessTest {
 protected:
  TechniqueBattle() : HeadlessTest(mirte_test::TestFolder::kEmpty) {}

  // Restarts the kit with a script (the window closes when it ends) and lays out the
  // battle afresh; the frames presented at the flips `screenshots` names are saved.
  void Start(const std::string& script, int enemies = 2, uint32_t seed = 1,
             const std::map<int, std::string>& screenshots = {}) {
    Start({.padScript = script, .seed = seed, .screenshots = screenshots}, enemies);
  }
  // The same with the kit's options given whole (a pad provider that watches the
  // battle frame by frame, for one).
  void Start(mirte_test::HeadlessOptions options, int enemies) {
    ResetGameRecords();
    HeadlessTest::Start(std::move(options));
    gameConfig = kDefaultGameConfig;
    spriteBank.enemyA[0][0] = {KitMakeImage(64, 96)};
    for (int kind = 0; kind < 3; ++kind) spriteBank.partnerLists[kind][0] = {KitMakeImage(40, 160)};
    BattleState& b = battleState;
    b.enemyCount = enemies;
    b.battlePhase = 0;
    for (int i = 0; i < enemies; ++i) {
      BattleEnemy& e = battleEnemies[i];
      e.alive = 1;
      e.removed = 0;
      e.hp = e.maxHp = 100;
      e.kind = 0;
      e.x = e.homeX = static_cast<float>(400 + 100 * i);
      e.y = e.homeY = 314;
    }
    for (int i = enemies; i < kBattleEnemySlots; ++i) battleEnemies[i].removed = 1;
    PlayerState& p = playerState;
    p.homeX = 140;
    p.homeY = 314;
    p.heroX = 140;
    p.heroY = 314;
    p.heroVx = 8;
    p.hp = p.maxHp = 10;
    p.spirit = p.maxSpirit = 5;
    p.drawPile = {1, 2, 3, 4, 5, 6};
    p.partnerCount = 3;
    partnerBattle.partnerHomeX = 60;
    partnerBattle.partnerBattleX = 60;
    partnerBattle.partnerBattleY = 300;
  }
};

// The pictures each frame drew, in order: the game's pictures by their file name, the
// scene's backdrop, the heroine, the enemies and the partner by what they show (solid
// stand-ins put in the sprite bank). A frame counts from its last backdrop on (what a
// loop drew and left unshown lies under it). Draws of one picture in a row count once:
// the enemies of a party, a band drawn in two halves.
class DrawnOrder {
 public:
  // The backdrop and every picture list of the heroine, of enemy kind 0 and of `partner`
  // made one solid picture of its own; call after the kit has started.
  // The partner's action pictures (her attacks' sets) are "partner action", her poses and
  // victory pictures "partner"; the heroine's action pictures are "heroine action"
  // with their row and column ("heroine action 13.0"), her thrown hammer "thrown hammer".
  void StandIns(int partner) {
    const int scene = Solid(640, 480), heroine = Solid(40, 160), enemy = Solid(64, 96), mate = Solid(40, 160),
              action = Solid(40, 160);
    names_ = {{scene, "scene"}, {heroine, "heroine"}, {enemy, "enemy"}, {mate, "partner"}, {action, "partner action"}};
    spriteBank.farBackground = scene;
    for (PictureList& list : spriteBank.heroinePoses) list = {heroine, heroine};
    for (int row = 0; row < kHeroineActionRows; ++row) {
      PictureList& list = spriteBank.heroineActions[row];
      list.clear();
      for (int column = 0; column < 3; ++column) {
        list.push_back(Solid(40, 160));
        names_[list.back()] = "heroine action " + std::to_string(row) + "." + std::to_string(column);
      }
    }
    const int hammer = Solid(80, 80);
    names_[hammer] = "thrown hammer";
    spriteBank.thrownHammerPicture = hammer;
    for (PictureList& list : spriteBank.enemyA[0]) list = {enemy};
    for (PictureList& list : spriteBank.partnerLists[partner]) list = {mate};
    spriteBank.partnerVictory[partner] = {mate, mate};
    for (PictureList& list : spriteBank.partnerAttacks[partner]) list = {action};
  }
  // Game pictures whose file names start with one of `aliases`' keys are noted by its
  // value instead: a beam's five step pictures as one "beam".
  void Aliases(std::map<std::string, std::string> aliases) { aliases_ = std::move(aliases); }
  // Every filled disc drawn (its box square, 20 pixels or wider) is noted as `name` from
  // now on.
  void NoteFilledDiscs(const std::string& name) {
    kit::WatchDrawnBoxes([this, name](const kit::DrawnBox& box) {
      if (box.x1 - box.x0 == box.y1 - box.y0 && box.x1 - box.x0 >= 20) Note(name);
    });
  }
  // Each pose list of the heroine and of `partner` one solid picture of its own, named
  // "heroine N" and "partner N" by the pose N (after StandIns).
  void PoseStandIns(int partner) {
    for (int pose = 0; pose < kHeroinePoseLists; ++pose) {
      const int picture = Solid(40, 160);
      names_[picture] = "heroine " + std::to_string(pose);
      spriteBank.heroinePoses[pose] = {picture};
    }
    for (int pose = 0; pose < kPartnerLists; ++pose) {
      const int picture = Solid(40, 160);
      names_[picture] = "partner " + std::to_string(pose);
      spriteBank.partnerLists[partner][pose] = {picture};
    }
  }
  // Each action row R of the heroine one solid picture named "action R", in six columns.
  void ActionStandIns() {
    for (int row = 0; row < kHeroineActionRows; ++row) {
      const int picture = Solid(40, 160);
      names_[picture] = "action " + std::to_string(row);
      spriteBank.heroineActions[row] = PictureList(6, picture);
    }
  }
  // Every picture list of enemy `kind` (standing, hit, actions) the "enemy" stand-in.
  void EnemyStandIns(int kind) {
    int enemy = 0;
    for (const auto& [picture, name] : names_)
      if (name == "enemy") enemy = picture;
    for (PictureList& list : spriteBank.enemyA[kind]) list = {enemy};
    for (PictureList& list : spriteBank.enemyB[kind]) list = PictureList(6, enemy);
  }
  // A picture of the game given a name of its own ("shot").
  void Name(int picture, const std::string& name) { names_[picture] = name; }
  // A solid stand-in picture of that name.
  int NamedSolid(const std::string& name) {
    const int picture = Solid(40, 40);
    names_[picture] = name;
    return picture;
  }
  // One picture drawn: its name (as in Frames) and the screen box it covered.
  struct Placed {
    std::string name;
    int x0, y0, x1, y1;
  };
  // Watches the drawing from now on; each frame ends at EndFrame (the options' watch).
  void Watch() {
    frames_.clear();
    frame_.clear();
    placedFrames_.clear();
    placed_.clear();
    kit::WatchDrawnPictures([this](const kit::DrawnPicture& drawn) {
      std::string name;
      auto known = names_.find(drawn.image);
      if (known != names_.end()) {
        name = known->second;
      } else {
        name = kit::PictureFile(drawn.image);
        name = name.substr(name.find_last_of("/\\") + 1);
        for (const auto& [prefix, alias] : aliases_)
          if (name.rfind(prefix, 0) == 0) name = alias;
      }
      if (name == "scene") {
        frame_.clear();
        placed_.clear();
      }
      Note(name);
      if (!name.empty()) placed_.push_back({name, drawn.x0, drawn.y0, drawn.x1, drawn.y1});
    });
  }
  void Stop() {
    kit::WatchDrawnPictures({});
    kit::WatchDrawnBoxes({});
  }
  void EndFrame() {
    frames_.push_back(frame_);
    frame_.clear();
    placedFrames_.push_back(placed_);
    placed_.clear();
  }
  // Every picture each frame that drew `with` drew, in order, with its place (draws of
  // one picture in a row kept apart).
  std::vector<std::vector<Placed>> PlacedFrames(const std::string& with) const {
    std::vector<std::vector<Placed>> out;
    for (const std::vector<Placed>& frame : placedFrames_) {
      bool has = false;
      for (const Placed& drawn : frame) has = has || drawn.name == with;
      if (has) out.push_back(frame);
    }
    return out;
  }
  // The frames that drew `with` (any frame for "") and none of `without`, each cut to
  // the names of `shown`.
  std::vector<std::vector<std::string>> Frames(const std::string& with, const std::set<std::string>& shown,
                                               const std::set<std::string>& without = {}) const {
    std::vector<std::vector<std::string>> out;
    for (const std::vector<std::string>& frame : frames_) {
      bool has = false, excluded = false;
      for (const std::string& name : frame) {
        has = has || with.empty() || name == with;
        excluded = excluded || without.count(name) > 0;
      }
      if (!has || excluded) continue;
      std::vector<std::string> cut;
      for (const std::string& name : frame)
        if (shown.count(name) && (cut.empty() || cut.back() != name)) cut.push_back(name);
      out.push_back(cut);
    }
    return out;
  }

 private:
  void Note(const std::string& name) {
    if (!name.empty() && (frame_.empty() || frame_.back() != name)) frame_.push_back(name);
  }
  static int Solid(int width, int height) {
    const int picture = KitMakeImage(width, height);
    KitDrawBox(0, 0, width, height, KitGetColor(200, 200, 200), 1);
    KitCaptureScreen(0, 0, width, height, picture, 1);
    KitClearScreen();
    return picture;
  }

  std::map<int, std::string> names_;
  std::map<std::string, std::string> aliases_;
  std::vector<std::string> frame_;
  std::vector<std::vector<std::string>> frames_;
  std::vector<Placed> placed_;
  std::vector<std::vector<Placed>> placedFrames_;
};

// Copies pictures of the stand-in game folder into a test's empty folder ("Sode.png"
// to "Graphic/Sode.png").
inline void CopyGamePictures(const mirte_test::TempFolder& folder, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::ifstream in(std::string(MIRTE_GAME_DIR) + "/Graphic/" + name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    folder.Write(std::string("Graphic/") + name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
}

}  // namespace technique_test
