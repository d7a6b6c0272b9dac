// The crossfade's alternating bytes and elapsed-time steps, the mosaics and
// the hold.
#include <gtest/gtest.h>

#include "graphics/dirty_rect.h"
#include "tests/graphics/effect_fixture.h"

namespace tarv::testing {
namespace {

uint8_t Byte(const Pixel& p, int32_t i) {
  return i == 0 ? p.blue : i == 1 ? p.green : p.red;
}

// The picture a crossfade frame shows when the bytes of one parity were last
// computed at `level_odd` and the others at `level_even` (0: still old).
void ExpectCrossfade(const shell::PixelBuffer& picture, uint32_t level_odd, uint32_t level_even,
                     const char* what) {
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const Pixel o = OldColour(x, y), n = NewColour(x, y), got = PixelAt(picture, x, y);
      for (int32_t c = 0; c < 3; ++c) {
        const uint32_t level = ((3 * x + c) % 2 == 1) ? level_odd : level_even;
        const uint32_t expected = T(Byte(n, c), level) + T(Byte(o, c), 255 - level);
        ASSERT_EQ(Byte(got, c), expected) << what << " at " << x << "," << y << " byte " << c;
      }
    }
  }
}

TEST_F(EffectTest, CrossfadeAlternatesBytesAndStepsByTheClock) {
  Play(10, 2560);  // nothing takes time here, so every step waits 2560 / 256 = 10 ms
  ASSERT_EQ(platform.frames.size(), 256u);  // levels 1 ... 255 and the ending
  EXPECT_EQ(TimeOf(0), 0u);
  EXPECT_EQ(TimeOf(1), 10u);
  EXPECT_EQ(TimeOf(254), 2540u);
  ExpectCrossfade(FrameAt(0), 1, 0, "frame 0");
  ExpectCrossfade(FrameAt(1), 1, 2, "frame 1");
  ExpectCrossfade(FrameAt(2), 3, 2, "frame 2");
  ExpectCrossfade(FrameAt(100), 101, 100, "frame 100");
  ExpectShowsNew();
  EXPECT_EQ(platform.clock - start, 2570u);
}

TEST_F(EffectTest, CrossfadeTakesLargerStepsWhenFramesTakeLonger) {
  // A platform whose every frame costs 3 ms, as on a slow machine: with a
  // duration of 256 ms the level grows by 3 a frame.
  struct Slow final : public shell::Platform {
    RecordingPlatform* inner;
    uint32_t Now() override { return inner->clock; }
    void Sleep(uint32_t ms) override { inner->clock += ms; }
    void Present() override {
      inner->clock += 3;
      inner->frames.push_back({inner->clock, window_picture_});
    }
    void Present(const shell::Rect&) override { Present(); }
  } slow;
  slow.inner = &platform;
  slow.SetScreenSize(64, 48);
  slow.WindowPicture() = platform.WindowPicture();
  state.platform = &slow;
  Play(10, 256);
  ExpectCrossfade(platform.frames.at(0).picture, 1, 0, "frame 0");
  ExpectCrossfade(platform.frames.at(1).picture, 1, 4, "frame 1");
  ExpectCrossfade(platform.frames.at(2).picture, 7, 4, "frame 2");
  // Levels 1, 4, ... 253, then 255: 86 frames and the ending.
  EXPECT_EQ(platform.frames.size(), 87u);
}

TEST_F(EffectTest, CrossfadeCountsBytesFromTheAreaStart) {
  state.graphics.scene.dirty = {1, 0, 2, 0};  // 2 pixels: bytes 3..8 of the row
  Play(10, 2560);
  const shell::PixelBuffer& f = FrameAt(0);
  const Pixel o = OldColour(1, 0), n = NewColour(1, 0);
  // The area's byte 1 is the green byte of pixel 1.
  EXPECT_EQ(PixelAt(f, 1, 0).blue, o.blue);
  EXPECT_EQ(PixelAt(f, 1, 0).green, T(n.green, 1) + T(o.green, 254));
  EXPECT_EQ(PixelAt(f, 0, 0), OldColour(0, 0));
}

// The colour each block of a mosaic of `size` takes: its bottom-left pixel.
Pixel MosaicColour(int32_t x, int32_t y, int32_t size, int32_t h,
                   Pixel (*colour)(int32_t, int32_t)) {
  const int32_t from_bottom = (h - 1 - y) / size * size;
  return colour(x / size * size, h - 1 - from_bottom);
}

TEST_F(EffectTest, MosaicOutLeavesTheNewPicturePending) {
  Play(16, 500);  // below 640 pixels wide: blocks 5 ... 80, 100 ms each
  ASSERT_EQ(platform.frames.size(), 5u);
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_EQ(TimeOf(k), static_cast<uint32_t>(100 * k));
    const int32_t size = 5 << k;
    for (int32_t y = 0; y < 48; ++y) {
      for (int32_t x = 0; x < 64; ++x) {
        ASSERT_EQ(PixelAt(FrameAt(k), x, y), MosaicColour(x, y, size, 48, OldColour))
            << size << " " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(Display(10, 10), OldColour(0, 47));
  const DirtyRect& d = state.graphics.scene.dirty;
  EXPECT_EQ((std::array{d.left, d.top, d.right, d.bottom}), (std::array{0, 0, 63, 47}));
  EXPECT_EQ(platform.clock - start, 530u);
  // The next display step with effect 1 shows the new scene.
  RunEffect(state, 1, 0, {});
  ExpectShowsNew();
}

TEST_F(EffectTest, MosaicInEndsOnTheExactPicture) {
  Play(17, 500);
  ASSERT_EQ(platform.frames.size(), 6u);
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t size = 80 >> k;
    EXPECT_EQ(PixelAt(FrameAt(k), 33, 20), MosaicColour(33, 20, size, 48, NewColour)) << size;
  }
  ExpectShowsNew();
}

TEST_F(EffectTest, HoldKeepsTheOldPictureForItsDuration) {
  Play(90, 300);
  ASSERT_EQ(platform.frames.size(), 10u);
  EXPECT_EQ(TimeOf(9), 270u);
  ExpectOldOrNew(
      platform.WindowPicture(), [](int32_t, int32_t) { return false; }, "hold");
  EXPECT_EQ(platform.clock - start, 330u);
  EXPECT_FALSE(state.graphics.scene.dirty.Empty());
}

TEST_F(EffectTest, ImmediateShowsAtOnceWithoutPause) {
  state.graphics.scene.dirty = {0, 0, 9, 9};
  Play(1, 0);
  ASSERT_EQ(platform.frames.size(), 1u);
  EXPECT_EQ(platform.clock, start);
  ExpectOldOrNew(
      platform.WindowPicture(), [](int32_t x, int32_t y) { return x < 10 && y < 10; }, "window");
}

struct SpeedCase {
  const char* name;
  int32_t speed;
  int32_t skip;
  int32_t cut;
  size_t frames;
  uint32_t elapsed;
};

class Speeds : public EffectTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(Speeds, DurationFollowsTheSpeedAndSkipping) {
  const SpeedCase& c = GetParam();
  state.graphics.effects.speed = c.speed;
  state.graphics.effects.cutWhileSkipping = c.cut;
  state.text.skipMode = c.skip;
  Play(2, 1600);
  EXPECT_EQ(platform.frames.size(), c.frames);
  EXPECT_EQ(platform.clock - start, c.elapsed);
  ExpectShowsNew();
}

const SpeedCase kSpeeds[] = {
    // Steps of (1600 / 2 / 8) / 16 ms are whole milliseconds; then the 30 ms pause.
    {"Normal", 0, 0, 0, 17, 1630},      {"Halved", 1, 0, 0, 17, 830},
    {"Immediate", 2, 0, 0, 1, 0},       {"SkippingEighth", 0, 1, 0, 17, 222},
    {"SkippingWithCut", 0, 1, 1, 1, 0}, {"HalvedAndSkipping", 1, 1, 0, 17, 126},
};
INSTANTIATE_TEST_SUITE_P(Cases, Speeds, ::testing::ValuesIn(kSpeeds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
