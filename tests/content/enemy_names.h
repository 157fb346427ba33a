// The names the enemy list gives the kinds that the areas' parties field, and the Latin
// letters their pictures spell them in.
#pragma once

#include <set>
#include <string>

namespace content_test {

// A list name (Shift-JIS bytes) in Latin capitals, kana by kana, long vowels unmarked:
// "ピクシー" PIKUSHI, "しゃんはい" SHANHAI, "ウィルオウィスプ" WIRUOWISUPU, "⑨" MARU9,
// "おんみょうだまE" ONMYOUDAMAE. A character it has no reading for comes out as "?".
std::string LatinReading(const std::string& name);

// The name of an EnemyKind in the game folder's enemy list (Shift-JIS bytes).
std::string EnemyListName(int kind);

// Every EnemyKind that a party file of the game folder fields.
std::set<int> FieldedEnemyKinds();

// The name a character picture's figure wears when it is a battle picture (standing, hit,
// shot, action or C-shot pose) of a kind that a party fields: the Latin reading of that
// kind's list name. Empty for any other picture.
std::string FieldedEnemyFigureName(const std::string& file);

}  // namespace content_test
