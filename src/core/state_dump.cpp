#include "core/state_dump.h"

#include <string>

#include "kit/kit_host.h"

std::string GameStateJson() {
  return "{\"frame\": " + std::to_string(kit::FrameCount()) + "}\n";
}
