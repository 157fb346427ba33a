// The battle scene object: its command names and the pictures each battle loads.
#include "battle/battle_scene.h"

#include <string>

#include "battle/battle_state.h"
#include "battle/picture_copies.h"
#include "battle/round_start.h"
#include "core/coming_pictures.h"
#include "core/player_state.h"
#include "kit/kit.h"

namespace {

// Read as group × kCommandRows + row: the heroine's group is 0 and partner kind k is group k + 1.
// Partner 5's row A is empty text.
const char* const kCommandNames[kCommandGroups * kCommandRows] = {
    "ハンマー",     "B射撃",         "C射撃",          "カード",          // the heroine
    "ドリル",       "実はものしり",  "ビリビリそで",   "雷電フィーバー",  // partner 0
    "カミカゼ",     "レーザー",      "みがわり",       "上海ﾊﾞｸﾊﾂ劇場",  // partner 1
    "座薬爆弾",     "F.U.R",         "F.U.V",          "瓦斯織物の玉",    // partner 2
    "もこーキック", "不死のともしび", "ﾌｪﾆｯｸｽの羽",    "ゴッドバード",    // partner 3
    "パンチ",       "天人投げ",      "はがねのコブシ", "三歩必殺",        // partner 4
    "",             "ひまわリフト",  "罵倒",           "元祖マスパ",      // partner 5
};
const char* const kLeftCommandNames[kCommandRows] = {"アイテム", "なかまチェンジ", "ぼうぎょ", "にげる"};

// A battle's own pictures are small and mostly drawn from its first frame: they are
// decoded on a worker while the rest loads.
int Load(const char* name) {
  const int picture = KitLoadImage((std::string(".\\Graphic\\") + name).c_str(), 0);
  // Only a successfully loaded picture (not -1) is passed on to KitPrepareImage.
  if (picture != -1) KitPrepareImage(picture, 0);
  return picture;
}

}  // namespace

BattleScene MakeBattleScene() {
  BattleScene scene;
  // The scene holds pointers to these static strings, not copies.
  for (int i = 0; i < kCommandGroups * kCommandRows; ++i) scene.commandNames[i] = kCommandNames[i];
  for (int i = 0; i < kCommandRows; ++i) scene.leftCommandNames[i] = kLeftCommandNames[i];
  return scene;
}

// A group or row out of range, or a null entry, gives empty text instead of reading past the
// table.
const char* CommandName(int group, int row) {
  if (group < 0 || group >= kCommandGroups || row < 0 || row >= kCommandRows) return "";
  const char* name = battleScene.commandNames[group * kCommandRows + row];
  return name ? name : "";
}

void LoadBattleGraphics() {
  BattleScene& s = battleScene;
  // Reset on every battle. Row B follows jumpMenuUnlocked, which SetUpBattle has
  // ApplyEquippedBadges set just before this runs.
  s.leftCommandNames[0] = kLeftCommandNames[0];
  s.commandNames[1] = playerState.jumpMenuUnlocked ? "ジャンプ" : "B射撃";

  KitSetTransparentColor(0, 123, 140);
  s.shotPicture = Load("Shot01.png");
  s.smallShotPicture = Load("SShot.bmp");
  s.deathSmokePicture = Load("DeathSmoke.png");
  s.noDamagePicture = Load("NoDamageStar.png");
  s.powerMeterPicture = Load("PowerMater.png");
  s.keyPicture = Load("Key.png");
  s.drillCommandPicture = Load("DrillCommand.png");
  s.pillarPicture = Load("Sekichu.png");
  // The pillar's white copy is made once and kept from battle to battle (until a load
  // of every picture takes it).
  if (KitGetImageSize(s.pillarFlashPicture, nullptr, nullptr) != 0)
    s.pillarFlashPicture = MakeSilhouettePicture(".\\Graphic\\Sekichu.png");
  s.leftPicture = Load("Left.png");
  s.replacePicture = Load("Replace.png");
  s.cardRotatePicture = Load("CardRotate.png");
  s.yenPicture = Load("Yen.png");
  s.crossPicture = Load("Batsu.png");
  for (int i = 0; i < 5; ++i)
    s.firePictures[i] = Load(("Effect-Fire" + std::to_string(i + 1) + ".png").c_str());
  s.burstPicture = Load("Effect-BS.png");
  s.burstFadePicture = Load("Effect-BS2.png");

  KitSetTransparentColor(0, 123, 140);
  for (int i = 0; i < kCommandRows; ++i)
    s.commandTabPictures[i] = Load(("CommandTab" + std::to_string(i + 1) + ".png").c_str());

  KitSetTransparentColor(0, 123, 140);
  s.menuWindowPicture = Load("MenuWindow.png");
  s.messageWindowPicture = Load("MessageWindow.png");
  s.loreWindowPicture = Load("MonoshiriWindow.png");
  s.enemyTabPicture = Load("EnemyTab.png");
  s.battleWindowPicture = Load("BattleWindow.png");
}

void ReleaseBattleGraphics() {
  // Every battle ends here: nothing of it outlives it but the pillar's white copy.
  EndBattleEffects();
  ReleaseBattlePictures();
  // Cleared here, so the battle counts as over before any picture is freed.
  battleState.underway = 0;
  BattleScene& s = battleScene;
  // pillarFlashPicture is left out on purpose, so it stays loaded.
  const int pictures[] = {s.shotPicture,         s.smallShotPicture,   s.deathSmokePicture,
                          s.noDamagePicture,     s.powerMeterPicture,  s.keyPicture,
                          s.drillCommandPicture, s.pillarPicture,
                          s.leftPicture,         s.replacePicture,     s.cardRotatePicture,
                          s.yenPicture,          s.crossPicture,       s.burstPicture,
                          s.burstFadePicture,    s.menuWindowPicture,  s.messageWindowPicture,
                          s.loreWindowPicture,   s.enemyTabPicture,    s.battleWindowPicture};
  for (int picture : pictures) KitDeleteImage(picture, 0);
  for (int picture : s.firePictures) KitDeleteImage(picture, 0);
  for (int picture : s.commandTabPictures) KitDeleteImage(picture, 0);
  // Also frees the fireWallPictures, which LoadBattleGraphics itself does not load.
  for (int picture : s.fireWallPictures) KitDeleteImage(picture, 0);
}

void EmptySceneStep(int32_t) {}
