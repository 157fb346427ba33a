// Iku's talk about an enemy kind: six lines of lore per EnemyKind 0 to 33, three to
// a page; the giant Suika's talk has a third page.
#pragma once

constexpr int kLoreKinds = 34;
constexpr int kLoreLines = 6;
constexpr int kLoreThreePageKind = 33;

// The pages of a kind's talk: 3 for the giant Suika, else 2.
int LorePages(int kind);
// A line (0 to 2) of a page (0 to 2); "" for anything outside the table.
const char* LoreLine(int kind, int page, int line);
