// The inn, a night for 1000 yen, and the bed at the heroine's home, free: both refill
// HP and spirit.
#include <algorithm>
#include <functional>

#include "core/field_backdrop.h"
#include "core/field_services.h"
#include "core/field_state.h"
#include "core/game_config.h"
#include "core/list_menu.h"
#include "core/message_windows.h"
#include "core/owned_media.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "inventory/counter_pieces.h"
#include "inventory/counters.h"
#include "kit/kit.h"

namespace {

constexpr int32_t kInnPrice = 1000;

// Sets HP and spirit to their maxima; the inn and the bed both end in this.
void RefillHeroine() {
  PlayerState& p = playerState;
  p.hp = p.maxHp;
  p.spirit = p.maxSpirit;
}

// Covers the screen in black at `opacity`. 9 × i over 30 frames darkens from 0 to 261, and 270 − 9
// × i lightens from 270 to 9.
void DrawBlack(int opacity) {
  KitSetBlendMode(1, opacity);
  KitDrawBox(0, 0, 640, 480, KitGetColor(0, 0, 0), 1);
  KitSetBlendMode(0, 0);
}

// ---- the bed's sequence ----------------------------------------------------------

const FieldServices& S() { return fieldServices; }

// When walking, the field's walk counter picks the frame; standing always uses frame 0.
void Heroine(bool walking = false) {
  S().DrawFieldHeroine(fieldState.facing, 0, 0, walking ? fieldState.walkCounter : 0, 0);
}
void Partner() { S().DrawFieldPartner(0, fieldState.facing, 0, 0, 0, 0); }
// Squashes the first map object by `step`: 0 to 24 opens the door and 24 down to 0 closes it.
// Without map objects nothing is drawn.
void Door(int step) {
  if (!fieldState.mapObjects.empty()) S().DrawObjectSquashed(step, 0);
}
void Room() {
  S().DrawRoomObjects(0);
  S().DrawFieldNpcs();
}

// One frame of the sequence: the background, the layers smoothed, a flip. False when
// the window is closing.
bool BedFrame(const std::function<void()>& layers) {
  if (KitProcessMessages() != 0) return false;
  S().DrawFieldBackground();
  KitSetScaleFilter(1);
  layers();
  KitSetScaleFilter(0);
  KitFlip();
  return true;
}

// The music fading with the counter k: V - V × k / 60, silent from 60.
void FadeAreaMusic(int k) {
  const int v = gameConfig.bgmVolume;
  const int volume = v - v * k / 60;
  KitSetSoundVolume(volume > 0 ? volume : 0, soundBank.handles[kAreaBgm]);
}

// The music counter rises over the first three phases (20 + 24 + 20 = 64 frames), silencing the
// area music from frame 60. It falls over the last three (24 + 20 + 24 = 68 frames) and is held at
// 0 from the 64th, so the volume is back at V before the end.
struct BedSequence {
  int k = 0;  // the music counter

  // Each frame first moves k by kStep, never below 0, when kStep is non-zero, then draws the
  // layers with the frame number. False as soon as a frame finds the window closing.
  bool Phase(int frames, int kStep, const std::function<void(int)>& layers) {
    for (int i = 0; i < frames; ++i) {
      if (kStep != 0) {
        k = std::max(0, k + kStep);
        FadeAreaMusic(k);
      }
      if (!BedFrame([&] { layers(i); })) return false;
    }
    return true;
  }

  bool Run() {
    FieldState& f = fieldState;
    PlayerState& p = playerState;
    // The door is the first map object; without one, the heroine's own x serves.
    const double doorX = f.mapObjects.empty() ? p.heroX : f.mapObjects[0].x;
    // 1: the partner hops into the heroine from the side where it stands.
    const bool fromRight = p.heroX <= f.partnerX;
    // The partner starts 60 px beside the heroine and moves 3 px a frame toward her, reaching her
    // x in 20 frames. vy runs from -10 to 9, so she ends 10 px above where she started while her
    // scale shrinks from 1 to 0.05.
    f.partnerX = p.heroX + (fromRight ? 60 : -60);
    f.partnerY = p.heroY;
    double vx = fromRight ? -3 : 3, vy = -10;
    if (!Phase(20, +1, [&](int i) {
          f.partnerX += vx;
          f.partnerY += vy;
          vy += 1;
          S().DrawMapObjects();
          Heroine();
          S().DrawPartnerScaled(1 - 0.05 * i);
        }))
      return false;
    PlaySlot(kSeDoorOpen);
    // 2 and 3: the door opens, she walks to it.
    if (!Phase(24, +1, [&](int i) { Room(); Door(i); Partner(); Heroine(); })) return false;
    // Facing 0 walks right, toward a door to the right; facing 1 walks left.
    f.facing = doorX > p.heroX ? 0 : 1;
    const double speed = f.facing == 0 ? 2 : -2;
    if (!Phase(20, +1, [&](int) {
          p.heroX += speed;
          // Once she passes the door by 2 px she is snapped onto its x. 20 frames of 2 px cover at
          // most 40 px.
          if ((speed > 0 && p.heroX >= doorX + 2) || (speed < 0 && p.heroX <= doorX - 2)) p.heroX = doorX;
          ++f.walkCounter;
          Room();
          Door(24);
          Partner();
          Heroine(true);
        }))
      return false;
    // 4 to 6: the door closes behind her, the night.
    if (!Phase(24, 0, [&](int i) { Room(); Partner(); Heroine(); Door(24 - i); })) return false;
    PlaySlot(kSeDoorClose);
    if (!Phase(30, 0, [&](int i) { S().DrawMapObjects(); DrawBlack(9 * i); })) return false;
    // The refill happens at full black, between the fade out and the fade in.
    RefillHeroine();
    PlaySlot(kRestBgm, 0);
    if (!Phase(30, 0, [&](int i) { S().DrawMapObjects(); DrawBlack(270 - 9 * i); })) return false;
    // 7 to 9: out again.
    PlaySlot(kSeDoorOpen, 1, 0);
    if (!Phase(24, -1, [&](int i) { Room(); Partner(); Heroine(); Door(i); })) return false;
    if (!Phase(20, -1, [&](int) {
          ++f.walkCounter;
          Room();
          Heroine(true);
          Door(24);
        }))
      return false;
    if (!Phase(24, -1, [&](int i) { Room(); Door(24 - i); Partner(); Heroine(); })) return false;
    PlaySlot(kSeDoorClose);
    return true;
  }
};

}  // namespace

void RunInn() {
  PlayerState& p = playerState;
  // Her horizontal speed is zeroed so she does not slide during the visit.
  p.heroVx = 0;
  CounterVisit visit(kShopKeeper);
  if (!CounterSays(visit, "ﾊﾟﾙﾊﾟﾙ・・・　　　　", "嫉妬と羨望渦巻くパルスィハウスへようこそ・・・　")) return;
  const char* const question = "・・・1000円でベッドインする？　　";
  int tailX = 0, tailY = 0;
  CounterSpeakerTail(visit.speaker, tailX, tailY);
  // The question's balloon is drawn once here before the yes/no step takes over.
  SpeechBalloon(question, kEmptyLine, kEmptyLine, 1, tailX, tailY, 0);
  const int answer = AskCounterYesNo(visit, question, kEmptyLine, kEmptyLine, CounterBox::kNone, false);
  if (answer == kMenuClosed) return;
  if (answer == kNo) {
    CounterSays(visit, "そう・・・　　", "まあ別にいいけど　");
    return;
  }
  // The money is checked only after yes, so a no never reaches the shortfall line.
  if (p.money < kInnPrice) {
    CounterSays(visit, "・・・お金が足りないようね　", "（貧乏人は帰れよ）　");
    return;
  }
  if (!CounterSays(visit, "ではごゆっくり・・・　　")) return;
  fieldServices.PlayBattleTransition(0, 0);
  // The night and its price go together.
  RefillHeroine();
  p.money -= kInnPrice;
  KitStopSound(soundBank.handles[kInnBgm]);
  PlaySlot(kRestBgm, 0);
  PlaySlot(kInnBgm, 3, 1);
  // The screen lightens from black over 30 frames while the area music climbs to full. With V 300
  // that is 10 on the first frame and 300 on the last.
  for (int i = 0; i < 30 && KitProcessMessages() == 0; ++i) {
    DrawCounterField();
    DrawBlack(270 - 9 * i);
    KitSetSoundVolume(gameConfig.bgmVolume * (i + 1) / 30, soundBank.handles[kAreaBgm]);
    KitFlip();
  }
  if (!CounterSays(visit, "熱い夜はすごせたかしら・・・？　　　　", "私のジェラスィを感じたくなったらまたいつでも　",
                   "いらっしゃい　")) {
    return;
  }
  CounterSays(visit, "あぁ、主人公サマ妬ましい・・・　　　　");
}

// The sequence moves the partner, so her position is saved here and put back afterwards.
void RestInHomeBed() {
  FieldState& f = fieldState;
  playerState.heroVx = 0;
  const int savedPartnerX = static_cast<int>(f.partnerX);
  const int savedPartnerY = static_cast<int>(f.partnerY);
  OwnedPicture cursor(".\\Graphic\\icon.bmp");
  PadEdges pad = PadEdges::Settled();
  const char* const question = "ベッドインしますか？　";
  NarrationWindow(question, kEmptyLine, kEmptyLine, 1, 0);
  YesNoQuestion ask;
  ask.drawBehind = [&] {
    DrawFieldBackdrop({FieldLayer::kBack, FieldLayer::kSmooth, FieldLayer::kObjects, FieldLayer::kPartner,
                       FieldLayer::kHeroineOrAction, FieldLayer::kSharp});
    NarrationWindow(question, kEmptyLine, kEmptyLine, 0, 0);
  };
  ask.cursorPicture = cursor.Handle();
  ask.drawFirst = true;
  // Any answer but yes, a closing window included, leaves before the sequence.
  if (AskYesNoQuestion(ask, pad) != kYes) return;
  BedSequence bed;
  // Whether the sequence finished is not checked: the partner and the music volume are restored
  // either way.
  bed.Run();
  f.partnerX = savedPartnerX;
  f.partnerY = savedPartnerY;
  KitSetSoundVolume(gameConfig.bgmVolume, soundBank.handles[kAreaBgm]);
}
