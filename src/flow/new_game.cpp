// New game and continued game set-up.
#include "flow/new_game.h"

#include "core/field_state.h"
#include "core/item_data.h"
#include "core/player_state.h"
#include "core/save_file.h"
#include "field/stage_data.h"
#include "kit/kit.h"

namespace {

// Every value of the field's record as a freshly started program has it, but the
// slot chosen, the pad, and the area's lists and map, which the area load replaces.
void FreshFieldState() {
  FieldState& f = fieldState;
  FieldState fresh;
  fresh.pad = f.pad;
  fresh.saveSlot = f.saveSlot;
  fresh.continueGame = f.continueGame;
  fresh.fieldEnemies = std::move(f.fieldEnemies);
  fresh.fieldItems = std::move(f.fieldItems);
  fresh.fieldNpcs = std::move(f.fieldNpcs);
  fresh.mapObjects = std::move(f.mapObjects);
  fresh.collisionGrid = std::move(f.collisionGrid);
  fresh.mapWidth = f.mapWidth;
  fresh.mapHeight = f.mapHeight;
  fresh.maskPixels = f.maskPixels;
  f = std::move(fresh);
}

}  // namespace

void SetNewGameValues() {
  PlayerState& p = playerState;
  FieldState& f = fieldState;

  // Nothing of a game played before goes on into this one: the heroine's and the
  // field's records start as a freshly started program has them (the raised water, a
  // flat or falling heroine, the status strip's slide included), then take the values
  // of a new game.
  p = PlayerState{};
  FreshFieldState();
  for (PartnerStats& stats : partnerStats) stats = PartnerStats{};
  f.hudSlide = -80;  // the status strip hidden above the screen
  f.hudStep = 8;

  // Statistics and unlocks.
  p.spirit = 5.0;
  p.hp = 10;
  p.maxHp = 10;
  p.expToNext = 20.0;
  p.bShotPower = 0.5;
  p.cShotPower = 0.5;
  p.heroinePose = 1;
  p.skillLevel = 0;
  p.level = 1;
  p.maxSpirit = 5;
  p.bpMax = 3;
  p.deckMax = 2;
  p.grazeFrames = 30;
  p.hammerPower = 1;
  p.money = 100;
  p.currentDeck = 0;
  p.partnerCount = 1;
  p.partnerIndex = kPartnerIku;
  p.peachCoins = 0;
  p.comboUnlocked = 0;
  p.flatModeUnlocked = 0;
  p.hammerGrade = 0;
  p.superBoots = 0;
  StopHeroAction();  // no field action runs into the new game

  // The values of skill level 0.
  RecomputeSkillValues();
  difficulty = 1;

  // Cards.
  for (int32_t& count : p.ownedCardCount) count = 0;
  for (int d = 0; d < kDeckCount; ++d) {
    p.deckSize[d] = 0;
    for (int32_t& count : p.deckCardCount[d]) count = 0;
    p.decks[d].clear();
  }

  // Badges and items.
  p.badges.clear();
  p.inventory.clear();
  p.storageBox.clear();
  p.bpUsed = 0;
  p.inventory.reserve(kInventoryLimit);

  // Position and the walking partner.
  p.heroX = 200;
  p.heroY = -100;
  p.heroVx = 0;
  f.partnerX = 120;
  f.partnerY = p.heroY - 30;
  f.partnerVx = 0;
  f.partnerVy = 0;
  f.partnerBobStep = 0.05;

  // Partners: the powers a new game gives.
  partnerStats[kPartnerIku].power = 1;
  partnerStats[kPartnerShanghai].power = 3;
  partnerStats[kPartnerUdonge].power = 1;
  partnerStats[kPartnerMokou].power = 1;
  partnerStats[kPartnerYugi].power = 4;
  partnerStats[kPartnerIku].special2Power = 1.0;
  partnerStats[kPartnerShanghai].special1Power = 1.0;

  // Place and story.
  f.stage = 0;
  f.area = 0;
  f.storyProgress = kStoryStart;
  f.sideProgress = kSideStoryOpen;
  for (uint8_t& flag : f.storyFlags) flag = 0;
  for (uint8_t& flag : f.defeatedFlags) flag = 0;
  for (uint8_t& known : knownEnemyKinds) known = 0;
  for (uint8_t& flag : f.objectFlags) flag = 0;
  for (uint8_t& flag : f.badgeExchangeBought) flag = 0;
  for (uint8_t& count : f.itemPurchaseCount) count = 0;
}

void StartGameState() {
  FieldState& f = fieldState;
  SetNewGameValues();
  // A save that cannot be read after all starts a new game in its slot.
  if (f.continueGame && !ReadSaveFile()) f.continueGame = 0;
  // A game saved at story point 8 goes on in the town.
  if (f.storyProgress == kStoryAliceBeaten) {
    f.stage = kTownStage;
    f.area = kTownArea;
  }
  LoadStageData(f.continueGame);
  ReadCardNames(playerState.cardNames);
  f.pad.Settle();
}
