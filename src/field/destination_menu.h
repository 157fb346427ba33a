// The menu of destinations at the town's right edge.
#pragma once

// How many destinations the story has opened: 1 before kStoryEienteiChosen, 2 before
// kStoryKaguyaBeaten, then 3.
int DestinationRowCount(int storyProgress);
// The stage a row leads to (row + 2) and the heroine's y at its area 1.
int DestinationStage(int row);
int DestinationEntryY(int row);

// Offers the stages the story has opened and travels to the chosen one.
void ChooseDestination();
