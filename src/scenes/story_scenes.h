// The story scenes. Each is a modal sequence of frames that returns when it is over or
// when the window closes; the story-trigger table (story_triggers.h) says where and
// when each one starts.
#pragma once

// Started by the main game and by game over's load.
void RunPrologue();
void RunIkuJoinsScene();
void RunWhereNextTalk();

// Started by the area exits.
void RunKedamaKingScene();
void RunShanghaiJoinsScene();
void RunMagicForestScene();
void RunUdongeJoinsScene();
void RunEienteiScene1();
void RunMokouJoinsScene();
void RunErinScene();
void RunEienteiScene2();
void RunUndergroundFinale();
void RunSpiritAmbush();
// The chase through stage 2 area 7 is the field's own set piece, which the story
// starts like a scene.
void RunDollChase();
void RunTurnBackTalk();

// Started by pipes and the destination menu.
void RunRunawayPeachScene();
void RunDarkAreaTutorial();
void RunWaterTutorial();
void RunYugiJoinsScene();

// Started by confirming next to something in the field.
void TalkToTownNpc();
void RunBlackBoxScene();
void OpenHammerChest();
void OpenBootsChest();
