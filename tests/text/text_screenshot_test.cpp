// The whole path through the program: a title run headless with an event
// file, the page read back from the screenshot it takes at the click wait.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/png_decoder.h"
#include "shell/platform/resource_path.h"
#include "tests/support/title_runner.h"
#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

uint64_t Ink(const Surface& s, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  uint64_t sum = 0;
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = 3 * left; x < 3 * right; ++x) sum += s.Row(y)[x];
  return sum;
}

TEST(TextScreenshot, PageAtTheClickWait) {
  TestTitle title;
  title.Script(FontHeader() +
               "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\ngame\n*start\n"
               "あい@う\\\nend\n");
  std::string shots = title.Folder() + "/shots";
  std::filesystem::create_directories(shots);
  RunResult r =
      title.RunWithEvents("idle\nscreenshot first\nclick\nidle\nscreenshot second\nclick\n",
                          {"--screenshot-dir", shots});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  std::string bytes;
  ASSERT_TRUE(shell::ReadWholeFile(shots + "/first.png", bytes));
  Surface first;
  ASSERT_EQ(DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, first),
            CodecResult::Ok);
  EXPECT_GT(Ink(first, 10, 20, 34, 44), 0u);
  EXPECT_GT(Ink(first, 36, 20, 60, 44), 0u);
  EXPECT_EQ(Ink(first, 62, 20, 640, 480), 0u);
  ASSERT_TRUE(shell::ReadWholeFile(shots + "/second.png", bytes));
  Surface second;
  ASSERT_EQ(DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, second),
            CodecResult::Ok);
  EXPECT_GT(Ink(second, 62, 20, 86, 44), 0u);  // "う" after the click
}

}  // namespace
}  // namespace tarv::testing
