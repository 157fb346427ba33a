// The story scenes the main game and the field start. Each is a modal sequence of
// frames that returns when it is over or when the window closes.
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
