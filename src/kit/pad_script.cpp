// Pad scripts: "COUNT BUTTONS [mouse=X,Y,BUTTONS]" a line holds a pad word (and the
// mouse) for COUNT frames; BUTTONS is "-", a decimal word or names joined by '+';
// '#' starts a comment.
#include "kit/pad_script.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>

namespace kit {
namespace {

// A name that ButtonMask matches without regard to case, and the bit it puts into the pad word.
struct ButtonName {
  const char* name;
  int bit;
};

// The buttons' default masks.
constexpr ButtonName kButtonNames[] = {
    {"down", 1},     {"left", 2},  {"right", 4},     {"up", 8},        {"A", 16},
    {"B", 32},       {"C", 64},    {"D", 128},       {"L", 1024},      {"R", 2048},
    {"START", 4096}, {"SELECT", 8192},
};

// Each byte goes through tolower as an unsigned char, since a negative char passed to tolower is
// undefined behaviour.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The whole text must be a non-negative decimal: "12x" fails because from_chars stops before the
// x, "-3" parses but fails the sign check, and a value too large for int fails with an error.
bool ParseNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Always gives one part at least: "" gives one empty part, and "a++b" gives "a", "", "b", whose
// empty part ParseButtons then rejects.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool ButtonMask(std::string_view name, int& mask) {
  for (const ButtonName& button : kButtonNames) {
    if (EqualsIgnoringCase(name, button.name)) {
      mask = button.bit;
      return true;
    }
  }
  return false;
}

// "-", a decimal word, or names and numbers joined by '+'.
bool ParseButtons(std::string_view text, int& word, std::string& error) {
  word = 0;
  if (text == "-") return true;
  // Parts are ORed together, so "up+A" gives 8 | 16 = 24, and "A+16" gives 16 because both name
  // the same bit.
  for (std::string_view part : Split(text, '+')) {
    int value = 0;
    if (!ParseNumber(part, value) && !ButtonMask(part, value)) {
      error = "unknown button \"" + std::string(part) + "\"";
      return false;
    }
    word |= value;
  }
  return true;
}

// "mouse=X,Y,BUTTONS"; BUTTONS is "-" or the mouse bits.
bool ParseMouse(std::string_view text, PadStep& step, std::string& error) {
  constexpr std::string_view kPrefix = "mouse=";
  bool ok = text.substr(0, kPrefix.size()) == kPrefix;
  // The text is split even without the prefix; ok stays false then, so the error is still
  // reported.
  auto parts = Split(text.substr(ok ? kPrefix.size() : 0), ',');
  ok = ok && parts.size() == 3 && ParseNumber(parts[0], step.mouseX) &&
       ParseNumber(parts[1], step.mouseY) &&
       (parts[2] == "-" || ParseNumber(parts[2], step.mouseButtons));
  if (!ok) error = "expected mouse=X,Y,BUTTONS, not \"" + std::string(text) + "\"";
  // A bad mouse word leaves the step without a mouse, and ParseLine then drops the step along with
  // the script.
  step.hasMouse = ok;
  return ok;
}

bool ParseLine(const std::string& line, std::vector<PadStep>& steps, std::string& error) {
  // Everything from the first '#' on is cut off before the words are read.
  std::istringstream words(line.substr(0, line.find('#')));
  std::string count, buttons, mouse, extra;
  if (!(words >> count)) return true;  // blank or comment only
  PadStep step;
  if (!ParseNumber(count, step.frames) || step.frames == 0) {
    error = "bad frame count \"" + count + "\"";
    return false;
  }
  if (!(words >> buttons)) {
    error = "missing buttons after the frame count";
    return false;
  }
  if (!ParseButtons(buttons, step.pad, error)) return false;
  // The mouse word is optional; any fourth word is an error.
  if (words >> mouse && !ParseMouse(mouse, step, error)) return false;
  if (words >> extra) {
    error = "unexpected \"" + extra + "\"";
    return false;
  }
  steps.push_back(step);
  return true;
}

}  // namespace

bool ParsePadScript(const std::string& text, std::vector<PadStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!ParseLine(line, steps, error)) {
      error = "line " + std::to_string(number) + ": " + error;
      steps.clear();
      return false;
    }
  }
  return true;
}

// All playback state is reset; the first step's mouse is taken at once, so it holds from frame 0.
void PadScriptPlayer::Load(const std::vector<PadStep>& steps) {
  *this = PadScriptPlayer();
  steps_ = steps;
  TakeMouse();
}

int PadScriptPlayer::Pad() const { return Ended() ? 0 : Current()->pad; }

int PadScriptPlayer::MouseButtons() const {
  return Ended() || !Current()->hasMouse ? 0 : Current()->mouseButtons;
}

void PadScriptPlayer::AdvanceFrame() {
  if (Ended()) return;
  // With frames 3, the step plays for 3 frames: frameInStep_ goes 1, 2, then 3, which moves to the
  // next step.
  if (++frameInStep_ >= steps_[step_].frames) {
    ++step_;
    frameInStep_ = 0;
    TakeMouse();
  }
}

void PadScriptPlayer::TakeMouse() {
  // A step without a mouse leaves the last position in place.
  if (Ended() || !Current()->hasMouse) return;
  hasMouse_ = true;
  mouseX_ = Current()->mouseX;
  mouseY_ = Current()->mouseY;
}

}  // namespace kit
