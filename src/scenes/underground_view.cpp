/*
 * Builds the scene views for the underground talks and sets the partner's height for them. The
 * talk views draw the scene's own characters last. StandPartnerForTalk only moves Udonge or Yugi,
 * so it belongs before a talk in which another partner takes her place.
 */
#include "scenes/underground_view.h"

#include <utility>

#include "core/field_backdrop.h"
#include "core/field_state.h"
#include "core/partner_kinds.h"
#include "core/player_state.h"

SceneView UndergroundView(int facing, int expression) {
  using L = SceneLayer;
  SceneView view{.layers = {L::kNpcs, L::kPartner, L::kHeroine, L::kObjects, L::kOwn}};
  view.heroine.facing = facing;
  view.heroine.expression = expression;
  view.own = [] { DrawFieldBackdrop({FieldLayer::kOverlay, FieldLayer::kDarkness}); };
  return view;
}

void StandPartnerForTalk() {
  const int32_t walking = playerState.partnerIndex;
  // 40 above the heroine is the rise that the finale's PartnerRise gives every partner but these
  // two; any other partner is left where she stands.
  if (walking == kPartnerUdonge || walking == kPartnerYugi) fieldState.partnerY = playerState.heroY - 40;
}

SceneView CharacterTalkView(std::function<void()> drawCharacter, int expression) {
  using L = SceneLayer;
  SceneView view{.layers = {L::kObjects, L::kPartner, L::kHeroine, L::kEnemies, L::kOwn}};
  view.heroine.expression = expression;
  view.own = std::move(drawCharacter);
  return view;
}
