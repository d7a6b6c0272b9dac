// One crossfade frame over an 800 x 600 screen: every second byte blended
// and the frame copied into the window picture.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/engine_state.h"
#include "engine/subsystem_hooks.h"
#include "graphics/bmp_writer.h"
#include "graphics/effect.h"
#include "graphics/effect_frame.h"
#include "graphics/effect_types.h"
#include "graphics/screen_surfaces.h"
#include "shell/headless/headless_platform.h"

namespace {

constexpr int32_t kWidth = 800, kHeight = 600;

// The virtual clock never ends the run, however many effects are timed.
tarv::shell::HeadlessOptions Unlimited() {
  tarv::shell::HeadlessOptions options;
  options.limitMs = UINT32_MAX;
  return options;
}

struct Screen {
  std::unique_ptr<tarv::shell::Platform> platform =
      tarv::shell::CreateHeadlessPlatform(Unlimited());
  std::unique_ptr<tarv::EngineState> state = std::make_unique<tarv::EngineState>();
  Screen() {
    state->platform = platform.get();
    state->script.screenWidth = kWidth;
    state->script.screenHeight = kHeight;
    platform->SetScreenSize(kWidth, kHeight);
    tarv::CreateScreenSurfaces(*state);
    tarv::SceneState& scene = state->graphics.scene;
    for (size_t i = 0; i < scene.sceneBuffer.pixels.size(); ++i) {
      scene.sceneBuffer.pixels[i] = static_cast<uint8_t>(i * 7);
      scene.displaySurface.pixels[i] = static_cast<uint8_t>(i * 13 + 5);
    }
  }
};

void BM_CrossfadeFrame(benchmark::State& bench) {
  Screen s;
  tarv::SceneState& scene = s.state->graphics.scene;
  const tarv::shell::Rect area = tarv::ScreenRect(*s.state);
  uint32_t level = 1;
  int32_t first = 1;
  for (auto _ : bench) {
    for (int32_t y = 0; y < kHeight; ++y) {
      tarv::CrossfadeAlternateBytes(scene.workSurface.Row(y), scene.sceneBuffer.Row(y),
                                    scene.displaySurface.Row(y), kWidth * 3, first, level);
    }
    tarv::ShowSurfaceArea(*s.state, scene.workSurface, area);
    first ^= 1;
    level = level % 254 + 1;
    benchmark::DoNotOptimize(s.platform->WindowPicture().bytes.data());
  }
}
BENCHMARK(BM_CrossfadeFrame)->Unit(benchmark::kMillisecond);

// The whole effect on the virtual clock: 255 frames.
void BM_CrossfadeEffect(benchmark::State& bench) {
  Screen s;
  s.state->graphics.effects.pauseMs = 0;
  for (auto _ : bench) {
    s.state->graphics.scene.dirty = {0, 0, kWidth - 1, kHeight - 1};
    tarv::RunEffect(*s.state, 10, 1000, {});
  }
  bench.SetItemsProcessed(bench.iterations() * 256);  // frames
}
BENCHMARK(BM_CrossfadeEffect)->Unit(benchmark::kMillisecond);

// The soft mask fade on the virtual clock: 511 frames over the whole screen
// with a diagonal gradient mask, so that every frame has pixels waiting,
// fading and done.
void BM_SoftMaskFadeEffect(benchmark::State& bench) {
  char pattern[] = "/tmp/tarv-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  tarv::Surface mask;
  tarv::AllocateBlankSurface(mask, kWidth, kHeight);
  for (int32_t y = 0; y < kHeight; ++y) {
    uint8_t* row = mask.Row(y);
    for (int32_t x = 0; x < kWidth; ++x) {
      const auto value = static_cast<uint8_t>((x + y) * 255 / (kWidth + kHeight));
      row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = value;
    }
  }
  if (tarv::SaveBmp(mask, "mask.bmp") != tarv::SaveBmpResult::Ok) std::abort();
  {
    Screen s;
    s.state->graphics.effects.pauseMs = 0;
    for (auto _ : bench) {
      s.state->graphics.scene.dirty = {0, 0, kWidth - 1, kHeight - 1};
      tarv::RunEffect(*s.state, 18, 1000, "mask.bmp");
    }
    bench.SetItemsProcessed(bench.iterations() * 511);  // frames
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SoftMaskFadeEffect)->Unit(benchmark::kMillisecond);

}  // namespace
