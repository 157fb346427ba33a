// The game folder: whether it holds what start-up reads, and where to look for it
// when the command line names none.
#pragma once

#include <string>
#include <vector>

// The files of start-up that are missing from the game folder `dir`, as
// "Data/CardList.txt"; empty when it holds them all.
std::vector<std::string> MissingGameFiles(const std::string& dir);

// The folder of the running program ("" when it cannot be told).
std::string ProgramFolder();

// Picks the game folder: the one named with --data; without one the current folder,
// or else the folder "game" that the build generates beside the program. False with
// one line naming what is missing when none of them holds the game's files.
bool ChooseGameFolder(const std::string& named, const std::string& programFolder,
                      std::string& chosen, std::string& error);
