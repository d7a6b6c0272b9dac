// The headless backend on its own: the virtual clock, events queued in the
// middle of sleeps, screenshots of the picture as it stands, key state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/headless/headless_platform.h"
#include "tests/shell/png_reader.h"

namespace tarv::shell {
namespace {

// Drives the headless platform by itself, with no engine above it. The tests write a small event
// script to a file in a temporary folder, create the platform from it and move the virtual clock
// with Sleep. Sleep queues the events whose time it reaches and writes screenshots on the way. Key
// state follows TakeMessage, so the key tests take messages through it, while the others look at
// the queue directly.
class HeadlessPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and the real folder
    // name is in the string only after the call.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarv-headless-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::unique_ptr<Platform> Create(const std::string& events) {
    HeadlessOptions options;
    options.eventsFile = folder_ + "/events";
    options.screenshotDir = folder_;
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the platform is created.
    std::ofstream(options.eventsFile) << events;
    return CreateHeadlessPlatform(options);
  }

  // Pixels are three bytes in blue, green, red order, so Paint(p, 1, 2, 3) reads back from a PNG
  // as 3, 2, 1. Each row is fetched through RowFromTop because rows may carry padding.
  static void Paint(Platform& p, uint8_t blue, uint8_t green, uint8_t red) {
    PixelBuffer& picture = p.WindowPicture();
    for (int32_t y = 0; y < picture.height; ++y) {
      uint8_t* row = picture.RowFromTop(y);
      for (int32_t x = 0; x < picture.width; ++x) {
        row[x * 3] = blue;
        row[x * 3 + 1] = green;
        row[x * 3 + 2] = red;
      }
    }
  }

  std::string folder_;
};

// Empties the queue as it reads, so a later check sees only what was queued after this call.
std::vector<MessageKind> QueuedKinds(Platform& p) {
  std::vector<MessageKind> kinds;
  Message m;
  while (p.Queue().Pop(m)) kinds.push_back(m.kind);
  return kinds;
}

TEST_F(HeadlessPlatformTest, ASleepQueuesTheEventsItCrossesAndMovesByTheTimeAsked) {
  std::unique_ptr<Platform> p = Create("wait 100\nclick 5 6\nwait 100\nrclick\n");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Now(), 0u);
  p->PumpInput();
  EXPECT_TRUE(p->Queue().Empty());
  // The click is due at 100 and the right click at 100 + 100 = 200, so this sleep crosses only the
  // first. The clock must still end at 150, not at the event's time.
  p->Sleep(150);
  EXPECT_EQ(p->Now(), 150u);
  int32_t x = 0, y = 0;
  p->PointerPosition(x, y);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(QueuedKinds(*p),
            (std::vector<MessageKind>{MessageKind::PointerMove, MessageKind::ButtonDown,
                                      MessageKind::ButtonUp}));
  // 150 + 49 = 199, one millisecond before the right click.
  p->Sleep(49);
  EXPECT_TRUE(p->Queue().Empty());
  p->Sleep(1);  // reaching the event's time queues it
  EXPECT_EQ(p->Queue().Size(), 3u);
  EXPECT_EQ(p->Now(), 200u);
}

TEST_F(HeadlessPlatformTest, AScreenshotShowsThePictureAtItsTimeEvenInTheMiddleOfASleep) {
  std::unique_ptr<Platform> p =
      Create("wait 500\nscreenshot middle\nwait 1000\nscreenshot second_sleep\n");
  ASSERT_TRUE(p);
  p->SetScreenSize(5, 3);  // a row of 15 bytes, padded to 16
  Paint(*p, 1, 2, 3);
  // One odd corner pixel makes a flipped or mirrored screenshot fail; it reads back as 3, 2, 200.
  p->WindowPicture().RowFromTop(0)[0] = 200;  // top-left pixel: blue 200
  // The first screenshot is due at 500, inside this sleep, and must show the first painting. The
  // other is due at 1500, inside the second sleep, after the repaint in red.
  p->Sleep(1000);
  Paint(*p, 0, 0, 255);
  p->Sleep(1000);

  testing::RgbPicture middle;
  ASSERT_TRUE(testing::ReadPng(folder_ + "/middle.png", middle));
  EXPECT_EQ(middle.width, 5);
  EXPECT_EQ(middle.height, 3);
  const uint8_t* top_left = middle.At(0, 0);
  EXPECT_EQ((std::vector<int>{top_left[0], top_left[1], top_left[2]}),
            (std::vector<int>{3, 2, 200}));
  const uint8_t* bottom_right = middle.At(4, 2);
  EXPECT_EQ((std::vector<int>{bottom_right[0], bottom_right[1], bottom_right[2]}),
            (std::vector<int>{3, 2, 1}));
  int depth = 0, type = 0;
  ASSERT_TRUE(testing::ReadPngFormat(folder_ + "/middle.png", depth, type));
  EXPECT_EQ(depth, 8);
  EXPECT_EQ(type, PNG_COLOR_TYPE_RGB);

  testing::RgbPicture second;
  ASSERT_TRUE(testing::ReadPng(folder_ + "/second_sleep.png", second));
  EXPECT_EQ(second.At(2, 1)[0], 255);
}

TEST_F(HeadlessPlatformTest, KeysReadAsHeldFromTheirDownMessageToTheirUpMessage) {
  std::unique_ptr<Platform> p = Create("key Return down\nwait 10\nkey Return up\n");
  ASSERT_TRUE(p);
  Message m;
  // No wait precedes the key event, so it is due at time 0 and can be taken without a Sleep.
  ASSERT_TRUE(p->TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::KeyDown);
  EXPECT_TRUE(p->KeyPressed(vk::kReturn));
  ASSERT_TRUE(p->TakeMessage(m));
  EXPECT_EQ(m.kind, MessageKind::Char);
  EXPECT_EQ(m.code, '\r');
  p->Sleep(10);
  EXPECT_TRUE(p->KeyPressed(vk::kReturn));  // the up message is queued, not yet taken
  ASSERT_TRUE(p->TakeMessage(m));
  EXPECT_FALSE(p->KeyPressed(vk::kReturn));
}

TEST_F(HeadlessPlatformTest, KeysReadAsReleasedWithoutFocus) {
  std::unique_ptr<Platform> p = Create("key Ctrl down\n");
  ASSERT_TRUE(p);
  Message m;
  ASSERT_TRUE(p->TakeMessage(m));
  EXPECT_TRUE(p->KeyPressed(vk::kControl));
  Message focus;
  focus.kind = MessageKind::FocusChange;
  // Code 0 reports the focus as lost. The script has no key-up event, so only this message can
  // release Ctrl.
  focus.code = 0;
  p->Queue().Post(focus);
  ASSERT_TRUE(p->TakeMessage(m));
  EXPECT_FALSE(p->KeyPressed(vk::kControl));
}

TEST_F(HeadlessPlatformTest, TimerTicksEvery30MsWithAtMostOneWaiting) {
  std::unique_ptr<Platform> p = Create("");
  ASSERT_TRUE(p);
  p->StartTimer();
  p->Sleep(29);
  p->PumpInput();
  EXPECT_TRUE(p->Queue().Empty());
  p->Sleep(1);
  p->PumpInput();
  // The clock goes from 30 to 130, past the ticks at 60, 90 and 120, but the one from 30 still
  // waits in the queue and no second one may join it.
  p->Sleep(100);
  p->PumpInput();
  EXPECT_EQ(QueuedKinds(*p), (std::vector<MessageKind>{MessageKind::Timer}));
  p->StopTimer();
  p->Sleep(100);
  p->PumpInput();
  EXPECT_TRUE(p->Queue().Empty());
}

}  // namespace
}  // namespace tarv::shell
