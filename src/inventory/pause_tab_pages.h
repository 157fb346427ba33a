// The pages of the pause menu's partners, badges and deck tabs: what they draw for one
// frame (no flip) and the little they keep between frames.
#pragma once

// The partners tab keeps the roster's animation counter.
struct PartnersTabRecord {
  int rosterCounter = 0;  // one up per roster drawn, back to 0 after 1,000,000
};
extern PartnersTabRecord partnersTab;
void ResetPartnersTab();

// The roster: the partner `chosen` bright and moving, the others dimmed, the chosen
// partner's name under it.
void DrawPartnersTabRoster(int chosen);
// A partner's page: rank, field ability and the moves the rank shows.
void DrawPartnerMoves(int kind);

// The badge list: the two list tabs, the BP left and its marks, and seven rows from
// `top` of all badges or (equippedOnly) of the worn ones.
void DrawBadgeList(int top, bool equippedOnly);

// The deck tab's names with the chosen one bright and the "E" over the deck in use.
void DrawDeckSelector(int deck);
// The deck's cards as small pictures, ten to a row.
void DrawDeckCardIcons(int deck);
// The deck page of pauseMenu.deckChoice with twelve card rows from id `first`.
void DrawDeckPage(int first);
