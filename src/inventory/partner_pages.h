// What the partners tab tells of each partner: the roster's names and lines, the rank,
// the field ability and the moves a rank shows, and the roster cursor's move to the other row.
#pragma once

// One row of a partner's page: the field ability or a move.
struct PartnerPageRow {
  const char* name;
  const char* cost;  // the spirit cost shown beside the icon, or nullptr
  const char* line1;
  const char* line2;
};

constexpr int kPartnerMoveRows = 4;  // moves 0 to 3

// The partners on the roster (partnerCount, held to 0..6).
int RosterSize();
// The name under the roster and the two lines of the partner choice (the pause menu's
// own wording) ("" out of range).
const char* PartnerRosterName(int kind);
const char* PartnerMenuLine(int kind, int line);
// The rank label ("ランク　ノーマル" ...) of a partner's rank.
const char* PartnerRankLabel(int kind);
// Moves shown: rank + 2 (moves 0 to rank + 1).
int ShownMoveCount(int kind);
// Row -1 is the field ability, rows 0 to 3 the moves. Out of range: an empty row.
PartnerPageRow PartnerRow(int kind, int row);

// The roster cursor after Up or Down: with more than three partners to the other row
// (three slots to a row) when that slot holds a partner, else where it was.
int RosterOtherRow(int cursor);
