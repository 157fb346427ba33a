// The story pilot's battle controller for other drivers of the game in the pilot program
// (the route planner's run drives the field itself).
#pragma once

namespace story_pilot {

// The pad of a frame with a battle on screen: the scenes' battles and those that cannot
// be fled are fought, the field's fled, or fought too with `fightFieldBattles`.
int BattlePad(bool fightFieldBattles);
// Lets the pilot fight the scenes' battles (their entries wrapped); undone by
// ResetSceneBattleEntries(). Call once per run.
void FightSceneBattles();

}  // namespace story_pilot
