// Drawing a full text page (23 x 16 cells of 26-pixel glyphs) through the
// 3x glyph pipeline and the blend, with the glyph cache and without it. The
// bold double strike rasterises each character once; the "Redraw" run keeps
// the older way (rasterised twice) as the same-run reference.
#include <benchmark/benchmark.h>

#include <string>

#include "shell/platform/encoding.h"
#include "text/glyph_blend.h"
#include "text/glyph_renderer.h"

namespace {

constexpr int kColumns = 23, kLines = 16, kGlyph = 26, kAdvanceX = 26, kAdvanceY = 28;

// The text holds only characters that take two bytes in Shift_JIS, so the cut to 2 x 23 x 16 = 736
// bytes falls between characters. The fill loop ends only if the conversion returns a non-empty
// string.
std::string PageText() {
  std::string utf8 =
      "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした"
      "所でニャーニャー泣いていた事だけは記憶している。吾輩はここで始めて人間というものを見た。";
  std::string sjis = tarv::shell::Sjis(utf8);
  std::string page;
  while (page.size() < 2u * kColumns * kLines) page += sjis;
  page.resize(2u * kColumns * kLines);
  return page;
}

// Setup stays outside the timed loop. The renderer lives through all iterations of a run, so with
// the cache on, later passes can reuse what the first one left in it.
void DrawPage(benchmark::State& state, bool cached, bool redraw_strike = false) {
  tarv::GlyphRenderer renderer;
  renderer.SetCacheEnabled(cached);
  renderer.SetStrikeByRedraw(redraw_strike);
  tarv::FontRequest request;
  request.face = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  request.height = 3 * kGlyph;
  request.width = 3 * kGlyph / 2;
  request.bold = true;
  tarv::SizedFont* font = renderer.Select(request);
  tarv::shell::PixelBuffer screen;
  screen.Reset(640, 480);
  tarv::TextLayer layer;
  layer.colourPlane.width = 640;
  layer.colourPlane.height = 480;
  layer.colourPlane.bitsPerPixel = 24;
  // Rows are packed without padding, 1920 bytes each, and the pixel array below must have exactly
  // stride x height bytes.
  layer.colourPlane.stride = 640 * 3;
  layer.colourPlane.pixels.assign(640 * 480 * 3, 0);
  layer.width = 640;
  layer.height = 480;
  layer.coverage.assign(640 * 480, 0);
  tarv::PixelView view = tarv::ViewOf(screen);
  tarv::ShadowRule shadow;
  shadow.on = true;
  std::string page = PageText();
  tarv::shell::Rect clip{0, 0, 640, 480};
  for (auto _ : state) {
    for (int i = 0; i < kColumns * kLines; ++i) {
      // The cast keeps bytes above 0x7F, such as Shift_JIS lead bytes, from turning negative where
      // char is signed.
      uint8_t b0 = static_cast<uint8_t>(page[2 * i]), b1 = static_cast<uint8_t>(page[2 * i + 1]);
      const tarv::GlyphBitmap& g = renderer.Filtered(*font, kGlyph, kGlyph, b0, b1, true);
      // Cells fill row by row: i = 24 gives column 1, row 1, so x = 47 and y = 44. The last cell,
      // i = 367, starts at (593, 436), and its 26-pixel square still ends inside 640 x 480.
      int x = 21 + (i % kColumns) * kAdvanceX, y = 16 + (i / kColumns) * kAdvanceY;
      tarv::BlendGlyph(view, &layer, g, x, y, tarv::RgbColour{255, 255, 255}, shadow, clip);
    }
    // Without this the compiler could drop drawing whose result is not read.
    benchmark::DoNotOptimize(screen.bytes.data());
  }
  state.counters["glyphs/s"] =
      benchmark::Counter(kColumns * kLines, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FullPageCached(benchmark::State& state) {
  DrawPage(state, true);
}
void BM_FullPageUncached(benchmark::State& state) {
  DrawPage(state, false);
}
void BM_FullPageUncachedRedraw(benchmark::State& state) {
  DrawPage(state, false, true);
}

BENCHMARK(BM_FullPageCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullPageUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPageUncachedRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
