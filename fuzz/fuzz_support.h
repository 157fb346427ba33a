// What every fuzz harness shares: a private game folder that the kit reads from, set
// up once, into which each input is written as the file the reader under test opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace mirte_fuzz {

// Starts the kit headless over a new temporary game folder (once; later calls do
// nothing) and returns the folder's path.
const std::string& StartKit();

// Writes `data` as the game file `relative` ("Data/EnemyList.txt"), making its folders.
void WriteGameFile(const std::string& relative, const uint8_t* data, size_t size);

}  // namespace mirte_fuzz
