// Puts the heroine's and the partner's techniques into the battle's table.
#pragma once

// Fills battleTechniques; the game's start-up calls it once, the tests before each test.
void FillBattleTechniques();
