// The mask-driven wipe and fade with a mask picture written by the test.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/composition_simd.h"
#include "graphics/dirty_rect.h"
#include "tests/graphics/effect_fixture.h"

namespace tarv::testing {
namespace {

// Mask value of screen pixel (x, y): a 4 x 3 tile, tiled from (0, 0).
uint8_t MaskValue(int32_t x, int32_t y) {
  return static_cast<uint8_t>(20 * (x % 4) + 70 * (y % 3));
}

class MaskEffect : public EffectTest {
 protected:
  MaskEffect() {
    folder_.WriteBmp("mask.bmp", 4, 3, [](int32_t x, int32_t y) {
      return 0x808000u | MaskValue(x, y);  // only the blue byte counts
    });
  }

 private:
  WorkingFolder folder_;
};

TEST_F(MaskEffect, HardWipeShowsPixelsUpToTheThreshold) {
  Play(15, 2560, "mask.bmp");               // a threshold step every 2560 / 256 = 10 ms
  ASSERT_EQ(platform.frames.size(), 255u);  // thresholds 1 ... 254 and the ending
  for (size_t k : {0u, 19u, 20u, 69u, 150u, 253u}) {
    const int32_t level = static_cast<int32_t>(k) + 1;
    EXPECT_EQ(TimeOf(k), 10u * k);
    ExpectOldOrNew(
        FrameAt(k), [&](int32_t x, int32_t y) { return MaskValue(x, y) <= level; }, "threshold");
  }
  ExpectShowsNew();
}

TEST_F(MaskEffect, SoftFadeBlendsEachPixelFromItsMaskValueOn) {
  Play(18, 5120, "mask.bmp");               // a level step every 5120 / 512 = 10 ms
  ASSERT_EQ(platform.frames.size(), 512u);  // levels 1 ... 511 and the ending
  auto byte = [](const Pixel& p, int c) { return c == 0 ? p.blue : c == 1 ? p.green : p.red; };
  for (size_t k : {0u, 50u, 100u, 300u, 400u}) {
    const int32_t level = static_cast<int32_t>(k) + 1;
    const shell::PixelBuffer& f = FrameAt(k);
    for (int32_t y = 0; y < 48; y += 5) {
      for (int32_t x = 0; x < 64; x += 3) {
        const int32_t kk = level - MaskValue(x, y);
        const Pixel o = OldColour(x, y), n = NewColour(x, y), got = PixelAt(f, x, y);
        for (int c = 0; c < 3; ++c) {
          uint32_t expected = byte(o, c);
          if (kk > 254) expected = byte(n, c);
          if (kk > 0 && kk <= 254) expected = T(byte(n, c), kk) + T(byte(o, c), 255 - kk);
          ASSERT_EQ(byte(got, c), expected) << "level " << level << " at " << x << "," << y;
        }
      }
    }
  }
  ExpectShowsNew();
}

// The row kernels of the soft fade against the rule written out, over every
// mask value, levels from before the start to past the end of a fade, and
// row lengths that leave a tail after the 16-byte blocks.
TEST(SoftFadeRows, BothFormsFollowTheRuleByteForByte) {
  constexpr int32_t kCount = 256 + 13;
  std::vector<uint8_t> fresh(kCount), old(kCount), mask(kCount), before(kCount);
  for (int32_t i = 0; i < kCount; ++i) {
    mask[i] = static_cast<uint8_t>(i);
    fresh[i] = static_cast<uint8_t>(i * 37 + 11);
    old[i] = static_cast<uint8_t>(i * 91 + 200);
    before[i] = static_cast<uint8_t>(i * 53 + 7);
  }
  for (int16_t level : {int16_t{1}, int16_t{2}, int16_t{100}, int16_t{255}, int16_t{256},
                        int16_t{300}, int16_t{509}, int16_t{510}, int16_t{511}}) {
    for (int32_t count : {kCount, 16, 15, 1}) {
      std::vector<uint8_t> portable = before, vector = before;
      SoftFadeBytesPortable(portable.data(), fresh.data(), old.data(), mask.data(), count, level);
      // The vector form runs only where the processor has it.
      if (CpuHasAvx2()) {
        SoftFadeBytesAvx2(vector.data(), fresh.data(), old.data(), mask.data(), count, level);
      } else {
        vector = portable;
      }
      for (int32_t i = 0; i < kCount; ++i) {
        const int32_t k = level - mask[i];
        uint32_t expected = before[i];
        if (i < count && k > 254) expected = fresh[i];
        if (i < count && k > 0 && k <= 254) expected = T(fresh[i], k) + T(old[i], 255 - k);
        ASSERT_EQ(portable[i], expected) << "level " << level << " byte " << i;
        ASSERT_EQ(vector[i], expected) << "level " << level << " byte " << i;
      }
    }
  }
}

TEST_F(MaskEffect, DefinedMaskEffectFromTheTable) {
  Run("effect 20,15,256,\"mask.bmp\"", true);
  SetBackground(SolidPicture(64, 48, 0x123456));
  state.graphics.scene.dirty = {};
  MarkDirty(state, 0, 0, 63, 47);
  Run("print 20");  // 256 / 256 = 1 ms a step
  EXPECT_EQ(platform.frames.size(), 255u);
  EXPECT_EQ(platform.clock - start, 254u + 30);
  EXPECT_EQ(Window(40, 40), Rgb(0x123456));
}

}  // namespace
}  // namespace tarv::testing
