// The font table. Every Part of the game names its fonts by number.
#include "core/font_table.h"

#include <cstring>

#include "kit/kit.h"

namespace {

const char* const kGothic = "ＭＳ Ｐゴシック";
const char* const kPop = "HGP創英角ﾎﾟｯﾌﾟ体";
const char* const kGothicE = "HGSｺﾞｼｯｸE";
const char* const kRounded = "HG丸ｺﾞｼｯｸM-PRO";

const FontSpec kFonts[kFontCount] = {
    {kGothic, 20, 2, 2},   // F1 TwoLineBox, menu lists, pick-up texts
    {kPop, 20, 2, 2},      // F2 the get banner
    {kPop, 32, 3, 2},      // F3 damage and healing numbers
    {kPop, 20, 2, 2},      // F4 the message windows, shops, battle talk
    {kPop, 18, 2, 2},      // F5 battle status
    {kPop, 40, 4, 2},      // F6 the big form of the message windows
    {kGothicE, 20, 2, 3},  // F7 battle command panel
    {kPop, 14, 2, 3},      // F8 action-command meters
    {kPop, 24, 2, 2},      // F9 the battle message bar
    {kPop, 32, 3, 3},      // F10 the button-mash counter
    {kPop, 28, 3, 3},      // F11 battle scene labels
    {kPop, 14, 2, 3},      // F12 battle status labels
    {kGothic, 16, 2, 2},   // F13 battle status and the pause menu
    {kGothic, 20, 2, 3},   // F14 the pause menu
    {kPop, 20, 2, 3},      // F15 the pause menu
    {kPop, 44, 8, 3},      // F16 victory results and level-up
    {kRounded, 32, 6, 3},  // F17 level-up
    {kPop, 24, 6, 3},      // F18
    {kGothicE, 24, 5, 3},  // F19 card and spell-card banners
};

bool IsGothic(const FontSpec& spec) { return std::strcmp(spec.face, kGothic) == 0; }

int Create(const FontSpec& spec) {
  return CreateFontToHandle(spec.face, spec.size, spec.thickness, spec.type);
}

}  // namespace

const char* const kFontCheckSentence = "・・・それでは、時間が迫ってきたのでこの辺で終了します";

FontSpec FontTableSpec(int n, bool fallback) {
  if (n < 1 || n > kFontCount) return FontSpec{kGothic, 16, -1, 2};
  FontSpec spec = kFonts[n - 1];
  if (!fallback || IsGothic(spec)) return spec;
  spec.face = kGothic;
  spec.thickness = -1;
  if (n == 10) spec.type = 2;  // the mash counter's stand-in has no edge
  return spec;
}

void CreateFontTable(SpriteBank& bank) {
  for (int n = 1; n <= kFontCount; ++n) bank.fonts[n - 1] = Create(FontTableSpec(n, false));
}

bool ApplyFontFallback(SpriteBank& bank) {
  int width = KitMeasureText(kFontCheckSentence, static_cast<int>(std::strlen(kFontCheckSentence)),
                             bank.fonts[3]);
  if (width <= 500) return false;
  for (int n = 1; n <= kFontCount; ++n) {
    if (IsGothic(kFonts[n - 1])) continue;
    bank.fonts[n - 1] = Create(FontTableSpec(n, true));
  }
  return true;
}
