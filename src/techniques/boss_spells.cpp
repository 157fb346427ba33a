/*
 * Plays the spell cards of Alice, Kaguya and Suika as blocking frame loops that stop early once
 * the battle window closes. Each spell opens with RunSpellBanner, which slides its name over the
 * darkened scene while a callback draws the caster. Alice's throw, Kaguya's ceiling and Suika's
 * chains then go through a BossBlow: open the guard window, read it every frame, close it, deal
 * damage, draw the aftermath with DrawFront and DrawOverlay, and End. The dragon jewel instead
 * drives bullets in battleState.shotBullets itself, with graze, counters and hit tests, then hands
 * the total to DamageHeroine. Pictures and sounds are freed as their owners leave scope.
 */
#include "techniques/boss_spells.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "battle/battle_frame.h"
#include "battle/battle_overlays.h"
#include "battle/battle_scene.h"
#include "battle/battle_sprites.h"
#include "battle/battle_state.h"
#include "battle/card_gauge.h"
#include "battle/enemy_defeats.h"
#include "battle/enemy_turn.h"
#include "battle/guard_counters.h"
#include "battle/round_start.h"
#include "battle/scene_drawing.h"
#include "core/enemy_kinds.h"
#include "core/game_config.h"
#include "core/owned_media.h"
#include "core/pad_input.h"
#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"
#include "techniques/boss_blow.h"

namespace {

// A sound effect played from its file, freed when the step that played it ends.
class EffectSound {
 public:
  // Copying is deleted, so no handle has two owners; the enclosing scope sets how long the sound
  // lives.
  explicit EffectSound(const char* path) : handle_(PlayEffectFile(path)) {}
  ~EffectSound() { KitDeleteSound(handle_); }
  EffectSound(const EffectSound&) = delete;
  EffectSound& operator=(const EffectSound&) = delete;

 private:
  int handle_;
};

void DrawDarkFront() {
  DrawBattleSceneDark();
  DrawHeroine(0);
  DrawPartner(0);
}

}  // namespace

// ---- the banner ----------------------------------------------------------------------------

int BannerX(int frame, int width) { return std::max(820 - 40 * frame, 620 - width); }

// Counts bytes, not characters, and never more than 30.
int BannerNameBytes(const char* name) { return static_cast<int>(std::min<size_t>(std::strlen(name), 30)); }

// Sixty frames; the caster callback gets the frame index and draws over the dark front, before the
// name, so the text lies on top.
void RunSpellBanner(const char* name, const std::function<void(int frame)>& drawCaster) {
  PlaySlot(kSeSpell);
  const int width = KitMeasureText(name, BannerNameBytes(name), Font(19));
  for (int f = 0; f < 60 && BattleWindowOpen(); ++f) {
    DrawDarkFront();
    drawCaster(f);
    // BannerX slides in from 820 at 40 pixels a frame until the right end reaches 620: width 300
    // gives 340 at frame 12 and 320 from frame 13 on.
    KitDrawText(BannerX(f, width), 80, name, KitGetColor(150, 150, 255), Font(19));
    KitFlip();
  }
}

// ---- Alice -----------------------------------------------------------------------------------

void RunAliceSpell() {
  BattleEnemy& alice = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  PlayerState& p = playerState;
  OwnedPicture doll(".\\Graphic\\ShanhaiE1.png");
  OwnedPicture throwing(".\\Graphic\\Alice-C.png");
  OwnedPicture burst[3];
  for (int i = 0; i < 3; ++i) burst[i].Load((".\\Graphic\\Return" + std::to_string(i + 1) + ".png").c_str());
  const float gatherX = alice.x + 30, gatherY = alice.y;

  // Slots 0 to 2 are treated as the dolls. Each glides over 30 frames to a point 30 pixels right
  // of Alice while the bundle there grows by 0.16 per doll already gathered.
  for (int k = 0; k < 3; ++k) {
    BattleEnemy& d = battleEnemies[k];
    const float fromX = d.x, fromY = d.y;
    for (int f = 1; f <= 30 && BattleWindowOpen(); ++f) {
      // f / 30 reaches 1 on the last frame, so the doll ends exactly on the gather point.
      d.x = fromX + (gatherX - fromX) * f / 30;
      d.y = fromY + (gatherY - fromY) * f / 30;
      DrawBattleScene();
      DrawHeroine(0);
      DrawPartner(0);
      DrawEnemyAction(slot, 0, 0);
      DrawCentred(gatherX, gatherY, 0.16 * k, doll.Handle());
      DrawOtherEnemies(slot);
      KitFlip();
    }
  }
  // All three are removed and sent home whether they stood or not, so later summons find them
  // free.
  for (int k = 0; k < 3; ++k) {
    battleEnemies[k].alive = 0;
    battleEnemies[k].removed = 1;
    battleEnemies[k].x = battleEnemies[k].homeX;
    battleEnemies[k].y = battleEnemies[k].homeY;
  }

  RunSpellBanner("魔操「リターンイナニメトネス」", [&](int) {
    DrawEnemyAction(slot, 0, 0);
    DrawCentred(gatherX, gatherY, 0.5, doll.Handle());
  });

  BossBlow blow;
  blow.OpenWindow(20);
  // The doll reaches the heroine's x in 20 frames; its vertical speed starts at -30 and gains 3 a
  // frame, so it ends 30 pixels above its start after one full turn.
  float x = alice.x - 10, y = alice.y - 10;
  const float vx = static_cast<float>((p.heroX - x) / 20);
  float vy = -30;
  PlaySlot(kSeThrow);
  for (int f = 0; f < 20 && BattleWindowOpen(); ++f) {
    // A false read ends the spell at once, before any damage.
    if (!blow.ReadWindow()) return;
    x += vx;
    y += vy;
    vy += 3;
    DrawBattleScene();
    DrawHeroine(blow.WindowPose());
    DrawPartner(0);
    DrawCentred(alice.x, alice.y, 0.25, throwing.Handle());
    DrawCentred(x, y, 0.5, doll.Handle(), 0, 2 * M_PI / 20 * f);
    KitFlip();
  }
  blow.CloseWindow(true);
  PlaySlot(kSeBom);
  // A fixed 10 in the direct form, whatever Alice's strike power.
  blow.DirectDamage(10);
  for (int f = 0; f < 40 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    blow.DrawFront(f);
    DrawEnemies();
    // The picture changes every 4 frames, the third staying from frame 8, when the fade starts:
    // alpha 192 at frame 8, 0 from frame 32.
    const int picture = burst[std::min(f / 4, 2)].Handle();
    int w = 0, h = 0;
    KitGetImageSize(picture, &w, &h);
    if (f >= 8) KitSetBlendMode(1, std::clamp(256 - 8 * f, 0, 255));
    KitDrawImage(static_cast<int>(p.heroX) - w / 2, 380 - h, picture, 1);
    KitSetBlendMode(0, 0);
    blow.DrawOverlay();
    KitFlip();
  }
  blow.End(slot, false);
}

// ---- Kaguya ----------------------------------------------------------------------------------

namespace {

void DrawKaguyaStanding(const BattleEnemy& e, bool mirrored) {
  DrawCentred(e.x, e.y, 0.25, PictureAt(EnemyPoseList(e.kind, 0), 0), mirrored ? 1 : 0);
}

}  // namespace

void RunKaguyaCeiling() {
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  OwnedPicture ceiling(".\\Graphic\\Kinkakuji.png");
  RunSpellBanner("新難題「金閣寺の一枚天井」", [slot](int) { DrawEnemyAction(slot, 0, 0); });
  for (int f = 0; f < 60 && BattleWindowOpen(); ++f) {
    // Kaguya walks 6 pixels right a frame, 360 in all, drawn mirrored; the aftermath walks her the
    // same 360 back.
    e.x += 6;
    DrawDarkFront();
    DrawKaguyaStanding(e, true);
    KitFlip();
  }
  EffectSound fall(".\\SE\\Fall.wav");
  BossBlow blow(false);
  blow.OpenWindow(40);
  // Falls 20 pixels a frame from -627 and rests at y 173, where the aftermath keeps drawing it.
  int y = -627;
  for (int f = 0; f < 40 && BattleWindowOpen(); ++f) {
    if (!blow.ReadWindow()) return;
    y += 20;
    DrawBattleSceneDark();
    DrawHeroine(blow.WindowPose());
    DrawPartner(0);
    KitDrawImage(200, y, ceiling.Handle(), 1);
    KitFlip();
  }
  PlaySlot(kSeQuake);
  PlaySlot(kSeBom);
  blow.CloseWindow(false);
  blow.FullDamage(e.strikePower, true);
  for (int f = 0; f < 60 && BattleWindowOpen(); ++f) {
    e.x -= 6;
    DrawBattleSceneDark();
    blow.DrawFront(f);
    DrawEnemies();
    KitDrawImage(200, y, ceiling.Handle(), 1);
    blow.DrawOverlay();
    KitFlip();
  }
  blow.End(slot, true);
  e.charged = 0;
}

// One bullet per bHits; zero or a negative count gives none.
int DragonJewelBullets(int bHits) { return bHits >= 1 ? bHits : 0; }

// A still bullet gets angle 0 instead of the atan2 of a zero vector.
float BulletAngle(float vx, float vy) { return vx == 0 && vy == 0 ? 0.0f : std::atan2(vy, vx); }

namespace {

// The jewel's own bullet pictures stand in for Kaguya's bullet list while the volley
// flies; her list is given back, and the jewel's pictures freed, when it ends.
class JewelPictures {
 public:
  // list_ is bound to Kaguya's bullet list; swapping it into saved_ empties it for the n pictures,
  // each picked by KitRandom(4) + 1. The destructor frees them and swaps her list back.
  explicit JewelPictures(int n) : list_(spriteBank.enemyBBullets[kEnemyKaguya]) {
    saved_.swap(list_);
    for (int i = 0; i < n; ++i)
      list_.push_back(KitLoadImage((".\\Graphic\\Bullet-Dragon" + std::to_string(KitRandom(4) + 1) + ".png").c_str(), 0));
  }
  ~JewelPictures() {
    for (int picture : list_) KitDeleteImage(picture, 0);
    list_.clear();
    list_.swap(saved_);
  }
  JewelPictures(const JewelPictures&) = delete;
  JewelPictures& operator=(const JewelPictures&) = delete;
  int First() const { return list_.empty() ? -1 : list_[0]; }

 private:
  PictureList& list_;
  PictureList saved_;
};

// The volley's running state.
struct Volley {
  float damage = 0;
  int graze = 0, frame = 0;
  bool pressed = false, hittable = true, dashing = false, counterRan = false, zeroHit = false;
  bool evaded = false;
  MirroredStar star;
};

}  // namespace

void RunKaguyaDragonJewel() {
  BattleState& b = battleState;
  PlayerState& p = playerState;
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  const int n = DragonJewelBullets(e.bHits);
  // Without bullets the spell is skipped and only the charge is spent.
  if (n == 0) {
    e.charged = 0;
    return;
  }
  RunSpellBanner("難題「龍の頸の玉　-五色の弾丸-」", [slot](int) { DrawEnemyAction(slot, 0, 0); });
  const float perHit = static_cast<float>(ShotHitDamage(e.bPower, p.heroineDefence));
  ShotBullets& shots = b.shotBullets;
  shots.Allocate(n);
  // The first bullet is out at once and bullet i leaves at frame 5i, e.g. three bullets at frames
  // 0, 5 and 10; Kaguya's own release frames are overwritten.
  shots.SetReleased(1);
  e.bSpawnFrames.clear();
  for (int i = 1; i < n; ++i) e.bSpawnFrames.push_back(static_cast<int16_t>(5 * i));
  JewelPictures pictures(n);

  // Each bullet leaves 90 pixels left of Kaguya at 12 pixels a frame, aimed at x 140 and the
  // heroine's height, its vertical part jittered by up to 25 before dividing; d is at least 1.
  const double dx = 140 - e.x, dy = p.heroY - e.y;
  const double d = std::max(1.0, std::hypot(dx, dy));
  for (int i = 0; i < shots.size; ++i) {
    shots.x[i] = e.x - 90;
    shots.y[i] = e.y;
    shots.vx[i] = static_cast<float>(12 * dx / d);
    shots.vy[i] = static_cast<float>(12 * (dy + KitRandom(50) - 25) / d);
    shots.ax[i] = shots.ay[i] = 0;
  }
  e.vy = 0;
  for (int f = 0; f < 30 && BattleWindowOpen(); ++f) {
    DrawDarkFront();
    DrawOtherEnemies(slot);
    DrawEnemyAction(slot, 0, 0);
    KitFlip();
  }

  Volley v;
  // Evasion is drawn once for the whole volley, before any bullet flies.
  v.evaded = b.evasion && KitRandom(20000) > 9999;
  PlaySlot(kSeShot);
  int bw = 0, bh = 0;
  KitGetImageSize(pictures.First(), &bw, &bh);
  PadEdges pad = PadEdges::Settled();
  while (BattleWindowOpen()) {
    for (int i = 0; i < shots.released; ++i) {
      // A bullet past x -50 is parked at -51 and stops moving sideways; one heading down below y
      // 360 turns back up.
      if (shots.x[i] >= -50) shots.x[i] += shots.vx[i];
      shots.y[i] += shots.vy[i];
      shots.vx[i] += shots.ax[i];
      shots.vy[i] += shots.ay[i];
      if (shots.x[i] < -50) shots.x[i] = -51;
      if (shots.y[i] > 360 && shots.vy[i] > 0) shots.vy[i] = -shots.vy[i];
    }
    // The volley is gone only when every bullet is released and parked; ShotOver decides whether
    // the loop ends.
    bool allGone = shots.released >= shots.size;
    for (int i = 0; i < shots.size && allGone; ++i) allGone = shots.x[i] < -50;
    if (ShotOver(allGone, v.graze, v.pressed, e)) break;

    ++v.frame;
    // bSpawnFrames[released - 1] holds the next bullet's frame; the sound plays only when
    // ReleaseOne succeeds.
    if (shots.released < shots.size && v.frame == e.bSpawnFrames[shots.released - 1] && shots.ReleaseOne())
      PlaySlot(kSeShot);

    const int newly = pad.Step();
    const bool grazing = v.graze > 0;
    // Grazing is allowed only while no damage and no zero hit has landed.
    StepGraze(newly, v.damage < 1 && !v.zeroHit, p.grazeFrames, e, v.graze, v.pressed, v.hittable);
    if (grazing && v.graze == 0) p.heroinePose = 0;  // the graze has ended: home, in her plain pose
    // The dash moves the heroine 10 pixels a frame; within 50 pixels of Kaguya it hits, parks
    // every bullet and ends the volley.
    if (DashCounterRuns(v.pressed, e)) {
      v.dashing = true;
      p.heroVx = 10;
      p.heroX += 10;
      if (p.heroX >= e.x - 50) {
        CounterDashHit();
        for (int i = 0; i < shots.size; ++i) {
          shots.x[i] = -51;
          shots.y[i] = 500;
          shots.vx[i] = shots.vy[i] = 0;
        }
        v.counterRan = true;
        break;
      }
    }
    // A press in guard stance 3 or higher counters at once and knocks Kaguya back.
    if (v.pressed && p.guardStance >= 3) {
      TendoCounter(1);
      KnockBackEnemy(slot);
      v.counterRan = true;
      break;
    }

    bool hurtFrame = false;
    if (!b.shotImmune) {
      // Bullets are tested against the partner while it stands in front, else against the heroine,
      // and not at all while shot-immune.
      const double cx = b.partnerInFront ? partnerBattle.partnerBattleX : p.heroX;
      const double cy = b.partnerInFront ? partnerBattle.partnerBattleY : p.heroY;
      for (int i = 0; i < shots.released; ++i) {
        if (shots.x[i] < -50 || !BulletTouches(shots.x[i], shots.y[i], cx, cy, bw, bh)) continue;
        // A touching bullet that is not hittable passes on unparked. A hittable one is parked and
        // adds perHit; a perHit of 0 counts as a zero hit with the star instead. An evaded hit
        // resets the total to 0, and only a hit on the heroine charges the card gauge.
        const float hit = perHit * (v.hittable ? 1.0f : 0.0f);
        if (!v.hittable) continue;
        v.damage += hit;
        shots.x[i] = -51;
        shots.y[i] = 500;
        shots.vx[i] = shots.vy[i] = 0;
        if (hit > 0) {
          hurtFrame = true;
          PlaySlot(kSeHit);
          if (v.evaded)
            v.damage = 0;
          else if (!b.partnerInFront)
            ChargeCardGauge();
        } else {
          v.zeroHit = true;
          v.star.Start();
          PlaySlot(kSeNoDamage);
        }
      }
    }

    DrawBattleSceneDark();
    // Pose priority: dashing, then an evaded hit, then a plain hit (6), else her current pose.
    if (v.dashing)
      DrawHeroineAction(5, 0);
    else if (hurtFrame && !b.partnerInFront && v.evaded)
      DrawHeroineEvaded();
    else if (hurtFrame && !b.partnerInFront)
      DrawHeroine(6);
    else
      DrawHeroine(p.heroinePose);
    DrawPartner(hurtFrame && b.partnerInFront ? 6 : 0);
    DrawOtherEnemies(slot);
    DrawEnemyAction(slot, 0, 0);
    for (int i = 0; i < shots.released; ++i)
      DrawEnemyBulletFrame(shots.x[i], shots.y[i], BulletAngle(shots.vx[i], shots.vy[i]), 0, i);
    DrawBattleHud();
    if (v.damage > 0) {
      ShowFrontDamage(static_cast<int16_t>(v.damage));
    } else if (v.star.running) {
      DrawNoDamageStar(static_cast<int>(p.heroX - 20 + v.star.ox), static_cast<int>(p.heroY - 20 + v.star.oy), -1);
      v.star.Step();
    }
    KitFlip();
  }

  float damage = v.damage;
  uint8_t evaded = v.evaded ? 1 : 0, mark = 0, shown = 0;
  int16_t factor = v.hittable ? 1 : 0;
  // DamageHeroine takes its values by pointer and may change damage and evaded before they are
  // read below.
  DamageHeroine(&damage, &evaded, &mark, 0, static_cast<int16_t>(v.graze), &shown, &factor);

  // A clean volley, with no damage, zero hit, counter, immunity or evasion, plays the nice sound.
  const bool nice = damage <= 0 && !v.zeroHit && !v.counterRan && !b.shotImmune && !evaded;
  if (nice) PlaySlot(kSeNice);
  // Thirty after-frames when damage landed, 20 after a zero hit or a clean volley, none otherwise.
  const int frames = damage > 0 ? 30 : (v.zeroHit || nice) ? 20 : 0;
  for (int f = 0; f < frames && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    DrawHeroine(damage > 0 && !b.partnerInFront ? 1 : 0);
    DrawPartner(damage > 0 && b.partnerInFront ? 1 : 0);
    DrawEnemies();
    if (damage > 0) {
      ShowFrontDamage(static_cast<int16_t>(damage));
    } else if (v.zeroHit) {
      DrawNoDamageStar(static_cast<int>(p.heroX - 20 + v.star.ox), static_cast<int>(p.heroY - 20 + v.star.oy), -1);
      v.star.Step();
    } else {
      DrawHeroineMark(1);
    }
    KitFlip();
  }

  // Everyone returns home and standing, the bullets are freed, and the shield drops once its HP is
  // below 1; a counter skips the wait.
  e.y = e.homeY;
  p.heroX = p.homeX;
  p.heroY = p.homeY;
  p.heroinePose = 0;
  for (int i = 0; i < b.enemyCount && i < kBattleEnemySlots; ++i) battleEnemies[i].pose = 0;
  shots.Free();
  if (b.shieldHp < 1) b.shieldUp = 0;
  if (!v.counterRan) KitWait(250);
  e.charged = 0;
}

void RunKaguyaFireRobe() {
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  RunSpellBanner("難題「火鼠の皮衣　-焦れぬ心-」", [slot](int) { DrawEnemyAction(slot, 0, 0); });
  // Adds effect 8 and 2 to defence, while baseDefence stays at the row's value.
  e.statusEffects.push_back(MakeEffect(8, 2));
  e.defence = static_cast<int16_t>(e.defence + 2);
  EffectSound flame(".\\SE\\Tomoshibi.wav");
  for (int f = 0; f < 60 && BattleWindowOpen(); ++f) {
    DrawDarkFront();
    DrawEnemies();
    KitFlip();
  }
}

// ---- Suika -----------------------------------------------------------------------------------

namespace {

// Renews or lays the chains' drain on the heroine; true when it took hold.
bool LayDrain(bool evaded) {
  // No drain with badge 15 or while the decoy is in front. An existing effect 11 is renewed even
  // after an evaded blow; a new one is laid only when the blow was not evaded.
  if (BadgeFlag(15) || battleState.partnerInFront) return false;
  bool renewed = false;
  for (StatusEffect& effect : playerState.statusEffects)
    if (EffectId(effect) == 11) {
      effect = MakeEffect(11, 3);
      renewed = true;
    }
  if (renewed) return true;
  if (evaded) return false;
  playerState.statusEffects.push_back(MakeEffect(11, 3));
  return true;
}

}  // namespace

void RunSuikaChains() {
  BattleEnemy& e = ActingBoss();
  const uint8_t slot = ActingBossSlot();
  const PlayerState& p = playerState;
  OwnedPicture chain[5];
  for (int i = 0; i < 5; ++i) chain[i].Load((".\\Graphic\\Suika-Chain" + std::to_string(i + 1) + ".png").c_str());
  OwnedPicture effect(".\\Graphic\\Suika-Effect.png");
  auto drawSuika = [&](int picture) { DrawCentred(e.x, e.y, 1.0, chain[picture].Handle()); };
  {
    // A raw handle, so it can replay at banner frames 10, 20, 30, 40 and 50; it is deleted right
    // after the banner.
    int swing = PlayEffectFile(".\\SE\\Swing.wav");
    RunSpellBanner("酔夢「施餓鬼縛りの術」", [&](int f) {
      if (f > 0 && f % 10 == 0) KitPlaySound(swing, 1, 1);
      DrawOtherEnemies(slot);
      // Alternates chain pictures 0 and 1 every 8 frames; the wind-up below shows 2, then 3.
      drawSuika((f / 8) % 2);
    });
    KitDeleteSound(swing);
  }
  {
    EffectSound swing(".\\SE\\Swing2.wav");
    for (int f = 0; f < 10 && BattleWindowOpen(); ++f) {
      DrawDarkFront();
      DrawOtherEnemies(slot);
      drawSuika(f < 5 ? 2 : 3);
      KitFlip();
    }
  }
  EffectSound drain(".\\SE\\Drain.wav");
  BossBlow blow;
  // The decoy takes her full strike power; the heroine takes 5 less her defence, unguarded.
  const float damage = battleState.partnerInFront ? static_cast<float>(e.strikePower)
                                                  : static_cast<float>(5 - p.heroineDefence);
  blow.UnguardedDamage(damage);
  const bool drained = LayDrain(blow.Evaded());
  // The effect's scale swings between 0.5 and 1.0 by 0.05 a frame, turning at either end, 10
  // frames each way.
  double scale = 0.5, step = 0.05;
  // The chained one: the heroine, or the decoy 30 pixels below its place while it
  // stands in front; held in the hit pose whatever the chains dealt.
  const bool decoy = battleState.partnerInFront != 0;
  for (int f = 0; f < 100 && BattleWindowOpen(); ++f) {
    // The hit pose shows only on the first frame, and only when the blow hurt.
    const int chainedPose = f == 0 && blow.Hurt() ? 6 : 1;
    DrawBattleScene();
    if (decoy) {
      DrawHeroine(0);
      // The 30-pixel drop is undone right after drawing, so the partner's stored place is
      // unchanged.
      partnerBattle.partnerBattleY += 30;
      DrawPartner(static_cast<uint8_t>(chainedPose));
      partnerBattle.partnerBattleY -= 30;
    } else {
      DrawHeroine(chainedPose);
      DrawPartner(0);
    }
    DrawOtherEnemies(slot);
    drawSuika(4);
    DrawCentred(p.heroX, p.heroY, scale, effect.Handle());
    scale += step;
    if (scale >= 1.0 || scale <= 0.5) step = -step;
    if (drained) DrawBurstEffect(static_cast<int>(p.heroX + 10), static_cast<int>(p.heroY), f);
    blow.DrawOverlay();
    KitFlip();
  }
  for (int f = 0; f < 10 && BattleWindowOpen(); ++f) {
    DrawBattleScene();
    DrawHeroine(0);
    DrawPartner(0);
    DrawOtherEnemies(slot);
    // Unwinds through pictures 4, 3 and 2 over frames 0-3, 4-6 and 7-9.
    drawSuika(4 - std::min(f * 3 / 10, 2));
    KitFlip();
  }
  blow.End(slot, false, false);
  battleState.battlePhase = 0;
}
