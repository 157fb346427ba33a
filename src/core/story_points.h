// How far the story has come, by name: the values of storyProgress, and the story
// flags that the game itself tests.
#pragma once

#include <cstdint>

// The values of storyProgress. It only grows: each story scene stores the point it
// reaches when it ends (a lost battle stores nothing), the stage title cards store
// theirs, and so does the doll chase. Triggers compare against these names.
enum StoryPoint : int16_t {
  kStoryStart = 0,                // a new game (also when the practice battle was declined)
  kStoryPracticeDone = 1,         // Iku joined and the practice battle was fought
  kStoryKedamaKingBeaten = 2,     // the follow-up combo is learnt
  kStoryTownReached = 3,          // the runaway peach fled from the town
  kStoryMagicForestEntered = 4,   // the first stage title card
  kStoryShanghaiJoined = 5,
  kStoryBlackBoxBeaten = 6,       // the paper mode is learnt
  kStoryDollChaseWon = 7,
  kStoryAliceBeaten = 8,          // the party stands in the town's shop
  kStoryEienteiChosen = 9,        // the where-next talk; the second destination opens
  kStoryBambooForestEntered = 10, // the second stage title card
  kStoryUdongeJoined = 11,
  kStorySuperHammerFound = 12,
  kStoryKaguyaFirstMet = 13,      // the first Kaguya battle; the way into Eientei closes
  kStoryMokouJoined = 14,
  kStoryErinsPeachGot = 15,       // Erin's peach; the way into Eientei opens again
  kStoryKaguyaBeaten = 16,        // the third destination and the status service open
  kStoryUndergroundEntered = 17,  // the third stage title card
  kStoryYugiJoined = 18,
  kStoryDarkAreaShown = 19,       // Mokou lights the dark areas
  kStoryWaterShown = 20,
  kStorySuperBootsFound = 21,
  kStorySuikaBeaten = 22,         // the end of this edition's story
};

// The values of sideProgress: the one optional encounter.
enum SideStoryPoint : int16_t {
  kSideStoryOpen = 0,
  kSideSpiritBeaten = 1,
};

// The storyFlags entries the game tests by number (the other entries belong to the
// pick-ups the stage files name).
enum StoryFlag : int {
  kFlagHammerChestKey = 25,
  kFlagBadgeFragment1 = 34,
  kFlagBadgeFragment2 = 35,
  kFlagBadgeFragment3 = 40,
  kFlagBallPrize = 48,  // the pick-up of stage 4 area 6's party balls
  kFlagBootsChestKey = 51,
  kFlagBadgeRepaired = 52,
};
