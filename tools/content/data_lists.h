// The game's data lists (Shift-JIS text; this file is compiled to Shift-JIS literals).
#pragma once
#include <string>

std::string EnemyListText();
std::string ItemListText();
std::string ItemExplainListText();
std::string BadgeListText();
std::string BadgeExplainListText();
std::string CardListText();
std::string CardExplainListText();

// The text of the data file at `path` ("Data/..."), or false when it is not one of ours.
bool DataFileText(const std::string& path, std::string& text);
