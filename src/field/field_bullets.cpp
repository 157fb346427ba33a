// The field enemies' shots. A spawner fires one volley step at the heroine (straight
// shots, fans and arcs), writes the volley's later release frames and its length into
// the enemy; the bullets then fly with a constant acceleration through walls and hurt
// the heroine by one hit point when they touch her.
#include "field/field_bullets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "core/player_state.h"
#include "core/sound_bank.h"
#include "core/sprite_bank.h"
#include "kit/kit.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Kinds 1, 3, 6, 7, 9, 17, 20, 25, 26 and 27 lead their families; the others of a
// family share the leader's spawner.
constexpr FieldShotPattern kPixi{1, true, {8, 0}, {0}, 0, 0.2f, {0}, 40, 0, false, "Pixi-BBullet.png"};
constexpr FieldShotPattern kOnmyoudama{1, false, {8, 0}, {0}, 0, 0, {10, 20}, 60, 0, true,
                                       "Onmyoudama-BBullet.png"};
constexpr FieldShotPattern kMaru9{1, false, {20, 0}, {0}, 0, 0, {5, 10}, 60, 0, true, "Maru9-BBullet.png"};
constexpr FieldShotPattern kKuromaku{1, false, {3, 0}, {0}, 0, 0, {0}, 40, 0, true, "Kuromaku-BBullet.png"};
constexpr FieldShotPattern kBook{1, false, {10, 0}, {0}, 0, 0, {8, 16, 24}, 70, 0, true, "Book-BBullet.png"};
constexpr FieldShotPattern kUsagi{2, false, {10, 0}, {15, -15}, 0, 0, {0}, 60, 0, true, "Usagi-BBullet.png"};
constexpr FieldShotPattern kHUsagi{5, false, {10, 0}, {-18, -9, 0, 9, 18}, 0, 0, {0}, 60, 0, true,
                                   "HUsagi-CBullet.png"};
constexpr FieldShotPattern kTsuchigumo{2, true, {6, 4}, {0}, 0, 0.2f, {0}, 60, 10, true,
                                       "Tsuchigumo-BBullet.png"};
constexpr FieldShotPattern kOnmyoudamaN{1, false, {8, 0}, {0}, 0, 0, {10, 20, 30, 40}, 75, 0, true,
                                        "OnmyoudamaN-BBullet.png"};
constexpr FieldShotPattern kIchimokuren{1, false, {6, 0}, {0}, 0, 0, {10}, 50, 0, true,
                                        "Ichimokuren-BBullet.png"};

// An aimed bullet's velocity: toward the heroine at `speed`, turned by `degrees`.
// An enemy standing exactly on her shoots the way it faces.
void AimStraight(const FieldEnemy& e, float speed, float degrees, float& vx, float& vy) {
  float dx = static_cast<float>(playerState.heroX - e.x);
  float dy = static_cast<float>(playerState.heroY - e.y);
  float d = std::sqrt(dx * dx + dy * dy);
  float ux = e.facing == 1 ? 1.0f : -1.0f, uy = 0;
  if (d > 0) {
    ux = dx / d;
    uy = dy / d;
  }
  float bx = ux * speed, by = uy * speed;
  float a = degrees * kPi / 180;
  vx = bx * std::cos(a) - by * std::sin(a);
  vy = bx * std::sin(a) + by * std::cos(a);
}

// An arc bullet from startX: level speed toward the heroine and the rising speed that
// brings it through her position under ay. On her very column it takes one frame.
void AimArc(const FieldEnemy& e, float startX, float speed, float ay, float& vx, float& vy) {
  vx = e.x <= playerState.heroX ? speed : -speed;
  float t = static_cast<float>(playerState.heroX - startX) / vx;
  if (t == 0 || !std::isfinite(t)) t = 1;
  vy = static_cast<float>(playerState.heroY - e.y) / t - 0.5f * ay * t;
}

void FireVolley(int8_t index, const FieldShotPattern& pattern) {
  if (index < 0 || index >= static_cast<int>(fieldState.fieldEnemies.size())) return;
  FieldEnemy& e = fieldState.fieldEnemies[index];
  e.shotCount = pattern.bullets;
  if (pattern.schedule[0] != 0 && e.shotIndex == 0) {
    e.shotSchedule.clear();
    for (int16_t frame : pattern.schedule)
      if (frame != 0) e.shotSchedule.push_back(frame);
  }
  e.interval = pattern.interval;
  int picture = FieldBulletPicture(pattern.picture);
  for (int k = 0; k < pattern.bullets; ++k) {
    FieldBullet b;
    b.x = static_cast<float>(e.x);
    b.y = static_cast<float>(e.y);
    b.ax = pattern.ax;
    b.ay = pattern.ay;
    if (pattern.arc) {
      float toward = e.x <= playerState.heroX ? pattern.startAhead : -pattern.startAhead;
      b.x = static_cast<float>(e.x + toward);
      AimArc(e, b.x, pattern.speeds[k], pattern.ay, b.vx, b.vy);
    } else {
      AimStraight(e, pattern.speeds[0], pattern.angles[k], b.vx, b.vy);
    }
    b.picture = picture;
    b.damage = 1;
    b.shooter = index;
    fieldState.fieldBullets.push_back(b);
  }
  if (pattern.advancesIndex) e.shotIndex += 1;
}

void ShootPixi(int8_t i) { FireVolley(i, kPixi); }
void ShootOnmyoudama(int8_t i) { FireVolley(i, kOnmyoudama); }
void ShootMaru9(int8_t i) { FireVolley(i, kMaru9); }
void ShootKuromaku(int8_t i) { FireVolley(i, kKuromaku); }
void ShootBook(int8_t i) { FireVolley(i, kBook); }
void ShootUsagi(int8_t i) { FireVolley(i, kUsagi); }
void ShootHUsagi(int8_t i) { FireVolley(i, kHUsagi); }
void ShootTsuchigumo(int8_t i) { FireVolley(i, kTsuchigumo); }
void ShootOnmyoudamaN(int8_t i) { FireVolley(i, kOnmyoudamaN); }
void ShootIchimokuren(int8_t i) { FireVolley(i, kIchimokuren); }

// FieldShotTable: by EnemyKind 0 to 49, the spawner and the pattern it fires.
struct FieldShotEntry {
  FieldShotSpawner spawner;
  const FieldShotPattern* pattern;
};
constexpr FieldShotEntry kFieldShotTable[kFieldShotTableSize] = {
    {}, {ShootPixi, &kPixi}, {}, {ShootOnmyoudama, &kOnmyoudama}, {}, {},
    {ShootMaru9, &kMaru9}, {ShootKuromaku, &kKuromaku}, {}, {ShootBook, &kBook},
    {}, {ShootMaru9, &kMaru9}, {ShootKuromaku, &kKuromaku}, {}, {ShootBook, &kBook},
    {}, {ShootMaru9, &kMaru9}, {ShootUsagi, &kUsagi}, {}, {ShootBook, &kBook},
    {ShootHUsagi, &kHUsagi}, {ShootMaru9, &kMaru9}, {ShootUsagi, &kUsagi}, {}, {ShootBook, &kBook},
    {ShootTsuchigumo, &kTsuchigumo}, {ShootOnmyoudamaN, &kOnmyoudamaN},
    {ShootIchimokuren, &kIchimokuren}, {}, {ShootBook, &kBook},
    // 30 to 49 never shoot.
};

// The bullet pictures by file name, loaded on first use (looked up without making a
// string, since a volley asks for its picture as it fires).
struct BulletPictures {
  std::map<std::string, int, std::less<>> handles;
};
BulletPictures bulletPictures;

void HitHeroine(const FieldBullet& b) {
  PlayerState& p = playerState;
  FieldState& f = fieldState;
  p.heroVx = 0;
  p.heroVy = 0;
  spriteBank.hurtTimer = 1;
  p.hp = std::max(0, p.hp - b.damage);
  spriteBank.hurtDamage = static_cast<int8_t>(b.damage);
  KitPlaySound(soundBank.handles[kSeHit], 1, 1);
  if (b.vx < 0) f.facing = 0;
  if (b.vx > 0) f.facing = 1;
  f.grabbedBlock = 0;
  f.pushCounter = 0;
}

bool PartnerHidesHeroine() {
  return fieldState.partnerAbilityState != 0 && playerState.partnerIndex == kPartnerUdonge;
}

}  // namespace

FieldShotSpawner FieldShotSpawnerFor(int kind) {
  if (kind < 0 || kind >= kFieldShotTableSize) return nullptr;
  return kFieldShotTable[kind].spawner;
}

const FieldShotPattern* FieldShotPatternFor(int kind) {
  if (kind < 0 || kind >= kFieldShotTableSize) return nullptr;
  return kFieldShotTable[kind].pattern;
}

bool BulletTouchesHeroine(float x, float y, int w, int h, double heroX, double heroY) {
  float reachX = static_cast<float>(w - w / 4 + 10);
  float reachY = static_cast<float>(h - h / 4 + 15);
  return std::fabs(x - static_cast<float>(heroX)) < reachX && std::fabs(y - static_cast<float>(heroY)) < reachY;
}

void UpdateFieldBullets() {
  FieldState& f = fieldState;
  std::vector<FieldBullet>& bullets = f.fieldBullets;
  // Hits: every bullet is tested, also the one after a bullet that hit. A bullet that
  // touches her while she is still hurt by the last one (the hurt state holds her still)
  // is used up as a hit would use it, without its damage: a steady stream of shots can
  // neither keep her from moving until she falls nor hit her the moment the hurt ends.
  const bool hurt = spriteBank.hurtTimer != 0;
  if (f.graceTimer == 0 && !PartnerHidesHeroine()) {
    for (size_t k = 0; k < bullets.size();) {
      int w = 0, h = 0;
      KitGetImageSize(bullets[k].picture, &w, &h);
      if (BulletTouchesHeroine(bullets[k].x, bullets[k].y, w, h, playerState.heroX, playerState.heroY)) {
        if (!hurt) HitHeroine(bullets[k]);
        bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        ++k;
      }
    }
  }
  // Out of the map.
  std::erase_if(bullets, [&f](const FieldBullet& b) {
    return b.x < 0 || b.y < 0 || b.x > f.mapWidth || b.y > f.mapHeight;
  });
  // Motion: move, then accelerate. A bullet on the map's very edge (x or y exactly 0)
  // moves too, so that it cannot stay there for ever.
  for (FieldBullet& b : bullets) {
    b.x += b.vx;
    b.y += b.vy;
    b.vx += b.ax;
    b.vy += b.ay;
  }
}

int FieldBulletPicture(const char* name) {
  auto known = bulletPictures.handles.find(std::string_view(name));
  int& handle = known != bulletPictures.handles.end() ? known->second : bulletPictures.handles[name];
  if (handle == 0 || KitGetImageSize(handle, nullptr, nullptr) != 0) {
    handle = KitLoadImage((std::string(".\\Graphic\\") + name).c_str());
  }
  return handle;
}

void ResetFieldBulletPictures() { bulletPictures.handles.clear(); }
