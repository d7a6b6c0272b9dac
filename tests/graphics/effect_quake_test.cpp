// Shaking the window and the white-out.
#include <gtest/gtest.h>

#include "engine/run_control.h"
#include "tests/graphics/effect_fixture.h"

namespace tarv::testing {
namespace {

// The window shows the display moved by (dx, dy), black where uncovered.
void ExpectShifted(const shell::PixelBuffer& picture, int32_t dx, int32_t dy, const char* what) {
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      // A shift right by dx shows at x what stood at x - dx: with dx 9, column 9 shows column 0
      // and columns 0 to 8 are black.
      const int32_t sx = x - dx, sy = y - dy;
      const bool inside = sx >= 0 && sx < picture.width && sy >= 0 && sy < picture.height;
      ASSERT_EQ(PixelAt(picture, x, y), inside ? OldColour(sx, sy) : Pixel{})
          << what << " shift " << dx << "," << dy << " at " << x << "," << y;
    }
  }
}

TEST_F(EffectTest, QuakeShiftsByRandomMultiplesEveryHundredMs) {
  SeedRandom(state, 12345);
  // A second state with the same seed replays the random numbers the command draws, without
  // disturbing the state under test.
  EngineState copy_for_numbers;
  SeedRandom(copy_for_numbers, 12345);
  Run("quake 3,350");
  ASSERT_EQ(platform.frames.size(), 4u);  // three steps, then unshifted
  for (size_t k = 0; k < 3; ++k) {
    // Remainders 0 to 6 become multipliers -3 to 3, so shifts run from -9 to 9; dx must be drawn
    // before dy to match the command's order.
    const int32_t dx = 3 * (NextRandom(copy_for_numbers) % 7 - 3);
    const int32_t dy = 3 * (NextRandom(copy_for_numbers) % 7 - 3);
    EXPECT_EQ(TimeOf(k), 100u * k);
    ExpectShifted(FrameAt(k), dx, dy, "step");
  }
  ExpectShifted(FrameAt(3), 0, 0, "end");
  // 350 ms holds three whole 100 ms steps; the remaining 50 ms are not waited out.
  EXPECT_EQ(platform.clock - start, 300u);
}

TEST_F(EffectTest, QuakexSwingsInDampedPasses) {
  Run("quakex 2,320");  // step time 320 / 32 = 10 ms
  // Two passes of 16 steps and the unshifted end make 33 frames.
  ASSERT_EQ(platform.frames.size(), 33u);
  // Pass 2 moves 8 pixels a step and peaks at 32; pass 1 halves that.
  const int32_t pass2[16] = {0, 8, 16, 24, 32, 24, 16, 8, 0, -8, -16, -24, -32, -24, -16, -8};
  for (int32_t k = 0; k < 16; ++k) {
    ExpectShifted(FrameAt(k), pass2[k], 0, "pass 2");
    ExpectShifted(FrameAt(16 + k), pass2[k] / 2, 0, "pass 1");
    EXPECT_EQ(TimeOf(k), 10u * k);
  }
  ExpectShifted(FrameAt(32), 0, 0, "end");
}

TEST_F(EffectTest, QuakeyMovesUpAndDown) {
  Run("quakey 1,16");
  ExpectShifted(FrameAt(3), 0, 12, "step 3");
  // Pass 1 moves 4 pixels a step: back at 0 on step 8, then three steps to -12.
  ExpectShifted(FrameAt(11), 0, -12, "step 11");
  Run("quakex 0,100");  // no pass: only the unshifted picture
  ExpectShifted(platform.frames.back().picture, 0, 0, "no pass");
}

TEST_F(EffectTest, FlushoutZoomsBrightensAndEndsWhite) {
  // Copied before the run, because the command ends by overwriting the scene buffer with white.
  const Surface old_scene = state.graphics.scene.sceneBuffer;
  Run("flushout 270");  // 28 steps of 10 ms
  ASSERT_EQ(platform.frames.size(), 28u);
  EXPECT_EQ(TimeOf(27), 270u);
  // First step (i = 4): the centre 48 x 36 from (8, 6) stretched over the
  // screen, raised by 32, blended at alpha 64 onto the scene.
  for (int32_t y : {0, 17, 47}) {
    for (int32_t x : {0, 31, 63}) {
      const Pixel zoom = OldColour(8 + x * 48 / 64, 6 + y * 36 / 48);
      const Pixel scene = PixelAt(old_scene, x, y);
      auto byte = [](uint8_t z, uint8_t s) {
        // The brightened value is capped at 255 before blending, and the weights 64 and 191 add up
        // to 255.
        return static_cast<uint8_t>(T(std::min(255, z + 32), 64) + T(s, 191));
      };
      EXPECT_EQ(PixelAt(FrameAt(0), x, y),
                (Pixel{byte(zoom.blue, scene.blue), byte(zoom.green, scene.green),
                       byte(zoom.red, scene.red)}))
          << x << "," << y;
    }
  }
  for (const Surface* s : {&state.graphics.scene.displaySurface, &state.graphics.scene.sceneBuffer,
                           &state.graphics.scene.backgroundSurface}) {
    EXPECT_EQ(PixelAt(*s, 20, 20), Rgb(0xFFFFFF));
    EXPECT_TRUE(s->tag.empty());
  }
}

}  // namespace
}  // namespace tarv::testing
