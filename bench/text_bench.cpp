// Text a frame: 20 lines of Japanese in the message font, glyph cache warm.
#include <benchmark/benchmark.h>

#include "kit/kit.h"
#include "kit/kit_host.h"
#include "kit/kit_internal.h"

namespace {

const char* const kLines[] = {
    "ミルテ「ここが妖怪の山のふもとね。",
    "　　　　ずいぶん静かなところだわ」",
    "イク「気をつけてください。この先には",
    "　　　手ごわい妖怪が住んでいるそうです」",
    "・・・それでは、時間が迫ってきたので",
    "この辺で終了します。ＨＰ　１２／２０",
    "ハンマーで地面をたたいて岩をこわそう！",
    "Ａボタンでジャンプ、Ｂボタンでハンマー",
    "スペルカード「符の壱　体験版の弾幕」",
    "キノコをゲット！　所持金　１２３４円",
};

void DrawLines(int font, unsigned colour) {
  for (int line = 0; line < 20; ++line) {
    KitDrawText(20, 20 + line * 22, kLines[line % 10], colour, font, 0);
  }
}

void BM_TextTwentyLines(benchmark::State& state) {
  kit::HostOptions options;
  options.headless = true;
  kit::Configure(options);
  KitInit();
  kit::TextReset();
  // The message windows' font; edged with range(0) == 1 (the pause menu's).
  const int type = state.range(0) == 1 ? 3 : 2;
  int font = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 20, 2, type, -1, -1, 0, -1, -1);
  const unsigned white = KitGetColor(255, 255, 255);
  DrawLines(font, white);  // warm the glyph cache
  for (auto _ : state) {
    DrawLines(font, white);
    benchmark::ClobberMemory();
  }
  KitEnd();
  kit::TextReset();
}
BENCHMARK(BM_TextTwentyLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same lines measured, not drawn: decoding and glyph look-ups without the blitter.
void BM_TextMeasureTwentyLines(benchmark::State& state) {
  kit::TextReset();
  int font = CreateFontToHandle("HGP創英角ﾎﾟｯﾌﾟ体", 20, 2, 2, -1, -1, 0, -1, -1);
  int width = 0;
  for (int line = 0; line < 10; ++line) width += KitMeasureText(kLines[line], 100, font, 0);
  for (auto _ : state) {
    for (int line = 0; line < 20; ++line) width += KitMeasureText(kLines[line % 10], 100, font, 0);
    benchmark::DoNotOptimize(width);
  }
  kit::TextReset();
}
BENCHMARK(BM_TextMeasureTwentyLines)->Unit(benchmark::kMicrosecond);

}  // namespace
