// A full 800 x 600 composition: a background, three standing pictures, 50
// alpha sprites of 200 x 300 and a text window, through RefreshScene and,
// for reference, the same layers through pixman's OVER onto a 24-bit picture
// and onto a 32-bit one (x8r8g8b8, the layout pixman is fastest with).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "engine/engine_state.h"
#include "engine/subsystem_hooks.h"
#include "graphics/composition.h"
#include "graphics/composition_rows.h"
#include "graphics/screen_surfaces.h"
#include "shell/headless/headless_platform.h"

#if TARV_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// The colour and the mask value (0 opaque ... 255 transparent) of one layer
// pixel. Sprites are soft-edged ellipses: opaque inside, transparent outside
// and an 8-pixel gradient between, as drawn character pictures are.
struct LayerPixel {
  uint8_t blue, green, red, mask;
};
using LayerShape = LayerPixel (*)(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t seed);

LayerPixel Ellipse(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t seed) {
  const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
  const double edge = (1.0 - std::sqrt(dx * dx + dy * dy)) * std::min(w, h) / 2.0;  // pixels inside
  const int32_t mask = edge >= 8 ? 0 : edge <= 0 ? 255 : static_cast<int32_t>(255 - edge * 32);
  return {static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 3 + seed * 5),
          static_cast<uint8_t>((x ^ y) + seed), static_cast<uint8_t>(std::clamp(mask, 0, 255))};
}

// The text window's picture: translucent all over.
LayerPixel Window(int32_t x, int32_t y, int32_t, int32_t, uint32_t) {
  return {static_cast<uint8_t>(40 + x % 7), static_cast<uint8_t>(30 + y % 5), 20, 110};
}

struct Layer {
  int32_t x, y, w, h;
  LayerShape shape;
  uint32_t seed;
};

// Back to front: three standing pictures, 50 sprites, the window.
std::vector<Layer> SceneLayers() {
  std::vector<Layer> layers;
  for (int32_t i = 0; i < 3; ++i) layers.push_back({40 + 250 * i, 100, 300, 500, Ellipse, 11u * i});
  std::mt19937 random(7);
  for (int32_t i = 0; i < 50; ++i) {
    layers.push_back({static_cast<int32_t>(random() % 700) - 50,
                      static_cast<int32_t>(random() % 400) - 50, 200, 300, Ellipse,
                      static_cast<uint32_t>(i)});
  }
  layers.push_back({20, 430, 760, 150, Window, 0});
  return layers;
}

// A picture in mode alpha: the colour on the left half, the mask on the right.
tarv::Surface AlphaPicture(const Layer& l) {
  tarv::Surface s;
  tarv::AllocateBlankSurface(s, 2 * l.w, l.h);
  for (int32_t y = 0; y < l.h; ++y) {
    uint8_t* row = s.Row(y);
    for (int32_t x = 0; x < l.w; ++x) {
      LayerPixel p = l.shape(x, y, l.w, l.h, l.seed);
      row[3 * x] = p.blue;
      row[3 * x + 1] = p.green;
      row[3 * x + 2] = p.red;
      row[3 * (l.w + x)] = row[3 * (l.w + x) + 1] = row[3 * (l.w + x) + 2] = p.mask;
    }
  }
  s.mode = 1;
  return s;
}

uint8_t BackgroundByte(int32_t x, int32_t y, int32_t c) {
  return static_cast<uint8_t>(x * (c + 1) + y * (3 - c));
}

struct SceneFixture {
  std::unique_ptr<tarv::shell::Platform> platform =
      tarv::shell::CreateHeadlessPlatform(tarv::shell::HeadlessOptions{});
  std::unique_ptr<tarv::EngineState> state = std::make_unique<tarv::EngineState>();

  SceneFixture() {
    state->platform = platform.get();
    state->script.screenWidth = kWidth;
    state->script.screenHeight = kHeight;
    platform->SetScreenSize(kWidth, kHeight);
    tarv::CreateScreenSurfaces(*state);
    tarv::SceneState& scene = state->graphics.scene;
    tarv::Surface& bg = scene.backgroundSurface;
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        for (int32_t c = 0; c < 3; ++c) bg.Row(y)[3 * x + c] = BackgroundByte(x, y, c);
      }
    }
    std::vector<Layer> layers = SceneLayers();
    for (int32_t i = 0; i < 3; ++i) {
      scene.standing[i].tag = "standing";
      scene.standing[i].surface = AlphaPicture(layers[i]);
      scene.standing[i].x = layers[i].x;
      scene.standing[i].y = layers[i].y;
    }
    // Sprites 60 ... 11 are in front of the standing pictures (humanZ 499),
    // later ones in front of earlier ones; sprite 0 is the window.
    for (size_t i = 3; i < layers.size(); ++i) {
      const int32_t n = i + 1 == layers.size() ? 0 : 63 - static_cast<int32_t>(i);
      tarv::SpriteSlot& s = scene.sprites[n];
      s.tag = "sprite";
      s.surface = AlphaPicture(layers[i]);
      s.x = layers[i].x;
      s.y = layers[i].y;
      s.visible = 1;
    }
  }
};

void BM_RefreshScene(benchmark::State& bench) {
  SceneFixture f;
  for (auto _ : bench) {
    tarv::RefreshScene(*f.state, nullptr);
    benchmark::DoNotOptimize(f.state->graphics.scene.sceneBuffer.pixels.data());
  }
  bench.SetItemsProcessed(bench.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_RefreshScene)->Unit(benchmark::kMillisecond);

// A sprite moved: only its old and new rectangles are composed.
void BM_RefreshSceneDirtyArea(benchmark::State& bench) {
  SceneFixture f;
  for (auto _ : bench) {
    tarv::DirtyRect area{300, 150, 300 + 200 + 21, 150 + 300 + 1};
    tarv::RefreshScene(*f.state, &area);
    benchmark::DoNotOptimize(f.state->graphics.scene.sceneBuffer.pixels.data());
  }
}
BENCHMARK(BM_RefreshSceneDirtyArea)->Unit(benchmark::kMicrosecond);

// One alpha sprite laid row by row, through the fast rows of the
// composition and through the loader's plain pixel rule, for comparison.
template <bool kFast, int32_t kMode>
void BM_SpriteRows(benchmark::State& bench) {
  SceneFixture f;
  tarv::Surface& sprite = f.state->graphics.scene.sprites[30].surface;
  sprite.mode = kMode;  // in leftup the key is the (transparent) corner colour
  tarv::Surface& target = f.state->graphics.scene.sceneBuffer;
  const tarv::PixelRule rule = tarv::PixelRuleFor(sprite);
  const int32_t w = tarv::VisibleCellWidth(sprite);
  for (auto _ : bench) {
    for (int32_t y = 0; y < sprite.height; ++y) {
      const uint8_t* s = sprite.Row(y);
      uint8_t* d = target.Row(y) + 300;
      if (kFast) {
        tarv::ComposeRow(rule, d, s, s + 3 * w, w);
      } else {
        tarv::ApplyPixelRule(rule, d, s, s + 3 * w, w);
      }
    }
    benchmark::DoNotOptimize(target.pixels.data());
  }
  bench.SetItemsProcessed(bench.iterations() * w * sprite.height);
}
BENCHMARK(BM_SpriteRows<true, tarv::kModeAlpha>)
    ->Name("BM_AlphaRowsComposeRow")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteRows<false, tarv::kModeAlpha>)
    ->Name("BM_AlphaRowsApplyPixelRule")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteRows<true, tarv::kModeLeftUp>)
    ->Name("BM_LeftUpRowsComposeRow")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpriteRows<false, tarv::kModeLeftUp>)
    ->Name("BM_LeftUpRowsApplyPixelRule")
    ->Unit(benchmark::kMicrosecond);

#if TARV_HAVE_PIXMAN

struct PixmanImage {
  std::vector<uint32_t> words;
  pixman_image_t* image = nullptr;
  PixmanImage() = default;
  PixmanImage(const PixmanImage&) = delete;
  ~PixmanImage() {
    if (image) pixman_image_unref(image);
  }
};

// Premultiplied a8r8g8b8, opacity 255 - mask.
void MakeLayerImage(PixmanImage& out, const Layer& l) {
  out.words.resize(static_cast<size_t>(l.w) * l.h);
  for (int32_t y = 0; y < l.h; ++y) {
    for (int32_t x = 0; x < l.w; ++x) {
      LayerPixel p = l.shape(x, y, l.w, l.h, l.seed);
      const uint32_t a = 255u - p.mask;
      auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
      out.words[static_cast<size_t>(y) * l.w + x] =
          a << 24 | pre(p.red) << 16 | pre(p.green) << 8 | pre(p.blue);
    }
  }
  out.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, l.w, l.h, out.words.data(), l.w * 4);
}

// The target and the background in `format`: r8g8b8 (3 bytes a pixel, as
// the engine's pictures) or x8r8g8b8 (4 bytes); both store blue first.
void PixmanOver(benchmark::State& bench, pixman_format_code_t format, int32_t bytes_per_pixel) {
  const int32_t stride = kWidth * bytes_per_pixel;
  std::vector<uint32_t> target_words(static_cast<size_t>(stride) * kHeight / 4);
  std::vector<uint32_t> background_words(target_words.size());
  auto* bg_bytes = reinterpret_cast<uint8_t*>(background_words.data());
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      for (int32_t c = 0; c < 3; ++c) {
        bg_bytes[y * stride + bytes_per_pixel * x + c] = BackgroundByte(x, y, c);
      }
    }
  }
  pixman_image_t* target =
      pixman_image_create_bits(format, kWidth, kHeight, target_words.data(), stride);
  pixman_image_t* background =
      pixman_image_create_bits(format, kWidth, kHeight, background_words.data(), stride);
  std::vector<Layer> layers = SceneLayers();
  std::vector<std::unique_ptr<PixmanImage>> images;
  for (const Layer& l : layers) {
    images.push_back(std::make_unique<PixmanImage>());
    MakeLayerImage(*images.back(), l);
  }
  for (auto _ : bench) {
    pixman_image_composite32(PIXMAN_OP_SRC, background, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
    for (size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      pixman_image_composite32(PIXMAN_OP_OVER, images[i]->image, nullptr, target, 0, 0, 0, 0, l.x,
                               l.y, l.w, l.h);
    }
    benchmark::DoNotOptimize(target_words.data());
  }
  pixman_image_unref(background);
  pixman_image_unref(target);
  bench.SetItemsProcessed(bench.iterations() * kWidth * kHeight);
}

void BM_PixmanOver(benchmark::State& bench) {
  PixmanOver(bench, PIXMAN_r8g8b8, 3);
}
BENCHMARK(BM_PixmanOver)->Unit(benchmark::kMillisecond);

void BM_PixmanOverX8R8G8B8(benchmark::State& bench) {
  PixmanOver(bench, PIXMAN_x8r8g8b8, 4);
}
BENCHMARK(BM_PixmanOverX8R8G8B8)->Unit(benchmark::kMillisecond);

#endif

}  // namespace
