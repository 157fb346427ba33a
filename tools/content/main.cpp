// Writes the stand-in game folder: make_content OUTPUT_DIR
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_content OUTPUT_DIR\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  for (const char* folder : {"Graphic", "BGM", "SE", "Data"})
    std::filesystem::create_directories(root / folder);
  return 0;
}
