// The items tab's rules, apart from its drawing.
#pragma once

// The grid cursor after a direction key in a bag of `rows` items: Right and Left by
// one, Down and Up by a row of two, held to the first and the last item.
int MoveItemCursor(int cursor, int direction, int rows);

// Uses bag row `row` outside battle: a peach heals, the potion refills spirit, the
// return gate takes the party to the town and closes the menu.
void UseItemFromMenu(int row);

// The return gate's sequence: the party spins away, the town is loaded and the party
// spins in at (400, 50).
void ReturnToTown();

// The bag's icons, two to a row.
void DrawItemIcons();
