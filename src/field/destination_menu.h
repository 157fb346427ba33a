// The menu of destinations at the town's right edge.
#pragma once

// Offers the stages the story has opened and travels to the chosen one.
void ChooseDestination();
