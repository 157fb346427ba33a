/*
 * Loads one pad script of the story folder, found under the source directory, whole into a string.
 */
#include "story/story_scripts.h"

#include <fstream>
#include <sstream>

std::string ReadStoryScript(const std::string& name) {
  std::ifstream in(std::string(MIRTE_SOURCE_DIR) + "/tests/story/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
