// The config tab: the buttons, the volumes, loading a game and the practice battle.
#include "inventory/config_tab.h"

#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/game_flow_hooks.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "core/text_boxes.h"
#include "inventory/pause_menu_drawing.h"
#include "inventory/pause_tabs.h"
#include "kit/kit.h"
#include "techniques/scripted_battles.h"

namespace {

constexpr int kConfigPage = 1;
constexpr int kConfigRows = 5;
enum ConfigRow { kKeysRow = 0, kBgmRow = 1, kSeRow = 2, kLoadRow = 3, kPracticeRow = 4 };

void DrawVolume(int volume, int baseY) {
  KitDrawTriangle(240, baseY, 240 + volume, baseY, 240 + volume, baseY - volume * 40 / kVolumeMax,
                  KitGetColor(50, 200, 255), 1);
}

void DrawConfigRows() {
  DrawMenuTabs();
  const WindowTextBox frame = MenuFrameTextBox();
  const unsigned ink = MenuInk();
  KitDrawText(80, 80, "キーコンフィグ", ink, Font(1));
  KitDrawText(80, 140, "BGM音量", ink, Font(1));
  DrawVolume(gameConfig.bgmVolume, 160);
  KitDrawText(80, 200, "効果音音量", ink, Font(1));
  DrawVolume(gameConfig.seVolume, 220);
  KitDrawText(80, 260, "ロード", ink, Font(1));
  KitDrawText(80, 320, "バトルプラクティス", ink, Font(1));
}

void StepRowVolume(int row, int by) {
  if (row == kBgmRow) {
    gameConfig.bgmVolume = StepVolume(gameConfig.bgmVolume, by);
    ApplyBgmVolume();
    fieldState.bgmFadeStep = 0;  // heard at once: a fade-in after a battle would pull it down again
  } else if (row == kSeRow) {
    gameConfig.seVolume = StepVolume(gameConfig.seVolume, by);
    ApplySeVolume();
  }
}

// Where the heroine stood when the page was entered.
struct HeroinePlace {
  double x, y, vx, vy;
};

// The save-file selection; on a choice the game is played again from it (a new game
// from an empty slot) and the menu closes. False when the player cancelled.
bool LoadChosenGame() {
  PlaySlot(kSeSelect);
  if (gameFlow.SelectSaveFile() != 0) return false;
  if (KitProcessMessages() != 0) return true;
  gameFlow.StartPlay();
  // The area was replaced: the field ends the frame that opened the menu.
  pauseMenu.fieldReloadRequest = 1;
  return true;
}

void RunPractice(const HeroinePlace& place) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  // The transition stops the area music; in the shop or the inn their own tune stops
  // too, and it is that tune that comes back afterwards, alone.
  const int music = soundBank.handles[PlaceMusicSlot()];
  KitStopSound(music);
  // On her mount she gets off for the battle, as in the field's, and back on after it.
  const bool rode = fieldServices.DismountForBattle();
  fieldServices.PlayBattleTransition(0, 1);
  const uint8_t result = RunBattlePractice(0);
  fieldServices.ReturnFromBattle(result, -1, place.x, place.y, rode);
  p.heroVx = place.vx;
  p.heroVy = place.vy;
  f.partnerAbilityState = 0;
  if (p.partnerIndex < 2) {
    f.partnerVx = f.partnerVy = 0;
    f.partnerBobStep = 0.05;
  }
}

// A on a row; true when the page is over.
bool ChooseRow(int row, const HeroinePlace& place, PadEdges& pad) {
  switch (row) {
    case kKeysRow:
      PlaySlot(kSeSelect);
      RunKeyConfig();
      pad.Settle();
      return false;
    case kLoadRow:
      if (!LoadChosenGame()) {
        pad.Settle();
        return false;
      }
      pauseMenu.configState = kTabClosing;
      return true;
    case kPracticeRow:
      RunPractice(place);
      pauseMenu.configState = kTabClosing;
      return true;
    default:
      return false;
  }
}

}  // namespace

void RunConfigPage() {
  const PlayerState& p = playerState;
  const HeroinePlace place{p.heroX, p.heroY, p.heroVx, p.heroVy};
  int row = 0;
  PadEdges pad = PadEdges::Settled();
  while (KitProcessMessages() == 0) {
    pad.Read();
    if (pad.Pressed(kPadDown)) {
      PlaySlot(kSeMoveCursor);
      row = (row + 1) % kConfigRows;
    }
    if (pad.Pressed(kPadUp)) {
      PlaySlot(kSeMoveCursor);
      row = (row + kConfigRows - 1) % kConfigRows;
    }
    for (int direction : {kPadRight, kPadLeft}) {
      if (!pad.Pressed(direction)) continue;
      StepRowVolume(row, direction == kPadRight ? kVolumeStep : -kVolumeStep);
      PlaySlot(kSeMoveCursor);
    }
    if (pad.Pressed(gameConfig.padA)) {
      if (ChooseRow(row, place, pad) || KitProcessMessages() != 0) return;  // also closed in the row's screen
    } else if (pad.Pressed(gameConfig.padB)) {
      PlaySlot(kSeCancel);
      pauseMenu.configState = kTabBar;
      return;
    }
    DrawConfigRows();
    DrawMenuCursor(40, 75 + 60 * row);
    KitFlip();
    pad.Roll();
  }
}

bool RunConfigTab() {
  int8_t& state = pauseMenu.configState;
  if (state != kConfigPage && state != kTabClosing) state = kTabBar;
  if (state == kTabBar) return RunTabBarState(state, DrawConfigRows, true, kConfigTabKeys);
  if (state == kConfigPage) RunConfigPage();
  return state == kTabClosing;
}
