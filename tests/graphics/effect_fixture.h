// Effect tests: an old picture on the window, a new one composed, and the
// recorded frames to compare against the effect's rule.
#pragma once

#include "graphics/effect.h"
#include "graphics/effect_frame.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {

inline Pixel OldColour(int32_t x, int32_t y) {
  return {static_cast<uint8_t>(3 * x), static_cast<uint8_t>(5 * y), 100};
}
inline Pixel NewColour(int32_t x, int32_t y) {
  return {200, static_cast<uint8_t>(2 * x + 1), static_cast<uint8_t>(4 * y + 1)};
}

class EffectTest : public SceneTest {
 protected:
  explicit EffectTest(int32_t w = 64, int32_t h = 48) : SceneTest(w, h) {
    SceneState& scene = state.graphics.scene;
    scene.displaySurface = MakePicture(w, h, OldColour);
    scene.sceneBuffer = MakePicture(w, h, NewColour);
    CopyToWindow(state, scene.displaySurface, ScreenRect(state));
    scene.dirty = {0, 0, w - 1, h - 1};
    start = platform.clock;
  }

  // Plays the effect over DirtyRect; the frames are in platform.frames.
  void Play(int32_t type, int32_t duration, std::string_view mask = {}) {
    RunEffect(state, type, duration, mask);
  }

  const shell::PixelBuffer& FrameAt(size_t i) { return platform.frames.at(i).picture; }
  uint32_t TimeOf(size_t i) { return platform.frames.at(i).time - start; }

  // Every pixel of the picture is the old or the new colour as `is_new` says.
  void ExpectOldOrNew(const shell::PixelBuffer& picture,
                      const std::function<bool(int32_t, int32_t)>& is_new, const char* what) {
    for (int32_t y = 0; y < picture.height; ++y) {
      for (int32_t x = 0; x < picture.width; ++x) {
        Pixel expected = is_new(x, y) ? NewColour(x, y) : OldColour(x, y);
        ASSERT_EQ(PixelAt(picture, x, y), expected) << what << " at " << x << "," << y;
      }
    }
  }

  void ExpectShowsNew() {
    ExpectOldOrNew(
        platform.WindowPicture(), [](int32_t, int32_t) { return true; }, "window");
    for (int32_t y = 0; y < state.script.screenHeight; ++y) {
      for (int32_t x = 0; x < state.script.screenWidth; ++x) {
        ASSERT_EQ(Display(x, y), NewColour(x, y)) << x << "," << y;
      }
    }
  }

  uint32_t start = 0;
};

}  // namespace tarv::testing
