// The two locked treasure chests: the hammer chest of stage 3 gives the Super Hammer,
// the boots chest of stage 4 the Super Boots. Each needs its own key; without it the
// chest only says that it is locked.
#include <cmath>
#include <vector>

#include "core/character_pictures.h"
#include "core/field_state.h"
#include "core/player_state.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "scenes/scene_framework.h"
#include "scenes/story_scenes.h"
#include "scenes/story_stores.h"

using L = SceneLayer;

namespace {

struct ChestLine {
  Line text;
  bool showsBlock = false;  // the example block is drawn in this step
};

struct Chest {
  int keyFlag;
  const char* item;
  const char* block;
  double blockScale;
  StoryPoint stores;
  std::vector<ChestLine> lines;
  void (*upgrade)();
};

void SuperHammer() {
  PlayerState& p = playerState;
  p.hammerPower += 1;
  p.hammerGrade = 1;
  // The swing shows the Super Hammer at once (every later load picks it by the grade).
  PictureList& swing = spriteBank.heroineActions[0];
  for (int picture : swing) KitDeleteImage(picture);
  swing.clear();
  for (const char* name : {"Mirte-NAttack1S.png", "Mirte-NAttack2S.png", "Mirte-NAttack2S.png"})
    swing.push_back(LoadGraphic(name));
}

void SuperBoots() { playerState.superBoots = 1; }

const Chest kHammerChest = {
    kFlagHammerChestKey,
    ".\\Graphic\\SHammer.png",
    ".\\Graphic\\BigBlockS.png",
    0.2,
    kStorySuperHammerFound,
    {{{"スーパーハンマーをゲット！", "ハンマーの攻撃力が1アップ！"}},
     {{"　　　　　　　　　こんなブロックを壊せるようになったぞ！", "　　　　　　　　　"}, true},
     {{"さらに、Ｄボタンでハンマーブーメランを使える", "ようになったぞ！", "遠くにあるスイッチなんかを押せるぞ！"}},
     {{"ハンマーブーメランは戦闘では地上と低空の敵を", "まとめて攻撃できるぞ！"}}},
    SuperHammer,
};

const Chest kBootsChest = {
    kFlagBootsChestKey,
    ".\\Graphic\\SuperBoots.png",
    ".\\Graphic\\Block.png",
    0.5,
    kStorySuperBootsFound,
    {{{"スーパーブーツをゲット！", "ジャンプの攻撃力が1アップ！"}},
     {{"ジャンプ中に↓+ Aでプレス攻撃が", "できるようになったぞ！"}},
     {{"　　　　　　　　　プレス攻撃でこんなブロックを壊せるぞ！", "　　　　　　　　　"}, true}},
    SuperBoots,
};

// The closed chest the heroine stands at: the first object in reach, when it is a
// treasure box not yet opened; nullptr otherwise.
MapObject* ClosedChestInReach() {
  FieldState& f = fieldState;
  for (MapObject& object : f.mapObjects) {
    if (std::fabs(playerState.heroX - object.x) >= 25 || std::fabs(playerState.heroY - object.y) >= 70) continue;
    if (object.kind != kTreasureBox) return nullptr;
    return IsOpenedChest(object) ? nullptr : &object;
  }
  return nullptr;
}

SceneView ChestView() {
  SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kOwn}};
  view.partner.facing = 1;
  return view;
}

// The chest stays open: its flag is set and it is drawn open from now on.
void OpenTheLid(MapObject& chest) {
  if (chest.id >= 0 && chest.id < kObjectFlagCount) fieldState.objectFlags[chest.id] = 1;
  for (int picture : chest.pictures) KitDeleteImage(picture);
  chest.pictures.clear();
  chest.pictures.push_back(LoadGraphic("TBox-open.png"));
}

// The item flies from the chest in an arc to above the heroine.
void ItemFlies(SceneContext& scene, const MapObject& chest, int item) {
  double x = chest.x, y = chest.y;
  const double step = (playerState.heroX - x) / 30;
  double speed = -15;
  SceneView view = ChestView();
  view.own = [&] { DrawAtMapPoint(item, x, y - 80, 1.0); };
  RunTimedStep(scene, 30, view, {}, [&](int) {
    x += step;
    y += speed;
    speed += 1;
  });
}

void ShowsTheItem(SceneContext& scene, const Chest& chest, int item, int block) {
  StartJoinJingle(scene);
  SceneView view = ChestView();
  view.own = [item] { DrawAtMapPoint(item, playerState.heroX, playerState.heroY - 80, 1.0); };
  for (const ChestLine& line : chest.lines) {
    DialogueStep step{.text = line.text, .narration = true};
    if (line.showsBlock)
      step.overWindow = [&chest, block] { KitDrawImageRotated(105, 70, chest.blockScale, 0, block, 1, 0); };
    RunDialogueStep(scene, step, view);
  }
  EndJoinJingle(scene);
}

void OpenChest(const Chest& chest) {
  SceneContext scene;
  if (fieldState.storyFlags[chest.keyFlag] == 0) {
    Narrate(scene, ChestView(), "カギがかかっていて開かない！");
    return;
  }
  MapObject* box = ClosedChestInReach();
  if (!box) return;
  OwnedPicture item(chest.item);
  OwnedPicture block(chest.block);
  chest.upgrade();
  OpenTheLid(*box);
  SceneView view = ChestView();
  RunTimedStep(scene, 30, view);
  ItemFlies(scene, *box, item.Handle());
  ShowsTheItem(scene, chest, item.Handle(), block.Handle());
  RaiseStory(chest.stores);
}

}  // namespace

void OpenHammerChest() { OpenChest(kHammerChest); }
void OpenBootsChest() { OpenChest(kBootsChest); }
