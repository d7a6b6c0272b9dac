// Message boxes drawn inside the window on a private Xvfb display: the
// close confirmation shows its Japanese question in the same glyphs as the
// menu bar (not as boxes or question marks), and the keyboard answers it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/shell/window_xvfb.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// A black-and-white mask of the dark (grey, not coloured) pixels of a crop.
struct Mask {
  int x0 = 0, y0 = 0, width = 0, height = 0;
  std::vector<bool> ink;
  bool At(int x, int y) const { return ink[static_cast<size_t>(y) * width + x]; }
  int Count() const {
    int n = 0;
    for (bool b : ink) n += b ? 1 : 0;
    return n;
  }
};

bool Dark(const uint8_t* p) {
  return p[0] < 110 && p[1] < 110 && p[2] < 110;
}

// The glyphs of one line of text in the band of rows [top, bottom) between
// columns [left, right): one mask per run of columns with ink, cropped to
// the glyph's own rows.
std::vector<Mask> Glyphs(const RgbPicture& pic, int left, int right, int top, int bottom) {
  std::vector<Mask> glyphs;
  int x = left;
  while (x < right) {
    auto column_has_ink = [&](int cx) {
      for (int y = top; y < bottom; ++y) {
        if (Dark(pic.At(cx, y))) return true;
      }
      return false;
    };
    if (!column_has_ink(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end < right && column_has_ink(end)) ++end;
    int y0 = bottom, y1 = top;
    for (int cx = x; cx < end; ++cx) {
      for (int y = top; y < bottom; ++y) {
        if (Dark(pic.At(cx, y))) {
          y0 = std::min(y0, y);
          y1 = std::max(y1, y + 1);
        }
      }
    }
    Mask m{x, y0, end - x, y1 - y0, {}};
    for (int y = y0; y < y1; ++y) {
      for (int cx = x; cx < end; ++cx) m.ink.push_back(Dark(pic.At(cx, y)));
    }
    glyphs.push_back(std::move(m));
    x = end;
  }
  return glyphs;
}

// The share of ink pixels that differ between two glyph masks (1 when their
// sizes differ by more than a pixel).
double Difference(const Mask& a, const Mask& b) {
  if (std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1) return 1.0;
  int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
  int differing = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) differing += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return static_cast<double>(differing) / std::max(1, std::max(a.Count(), b.Count()));
}

// Rows [top, bottom) of the bands of rows holding dark pixels in the columns.
std::vector<std::pair<int, int>> InkBands(const RgbPicture& pic, int left, int right, int top,
                                          int bottom) {
  std::vector<std::pair<int, int>> bands;
  for (int y = top; y < bottom; ++y) {
    bool ink = false;
    for (int x = left; x < right && !ink; ++x) ink = Dark(pic.At(x, y));
    if (!ink) continue;
    if (!bands.empty() && bands.back().second == y) {
      bands.back().second = y + 1;
    } else {
      bands.emplace_back(y, y + 1);
    }
  }
  return bands;
}

// The story waits for clicks, so that `idle` events find the waits: the
// box is one too.
constexpr const char* kScript = "*define\ngame\n*start\nbg #4080c0,1\n*loop\nclick\ngoto *loop\n";

TEST_F(WindowBackend, TheQuitQuestionIsDrawnInTheMenuBarsGlyphs) {
  TestTitle title;
  title.Script(kScript);
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = title.RunWithEvents(
      "idle\nwindowshot before\nquit\nidle\nwindowshot box\nkey Escape\nidle\nquit\n",
      {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture before, box;
  ASSERT_TRUE(ReadPng((shots / "before.png").string(), before));
  ASSERT_TRUE(ReadPng((shots / "box.png").string(), box));
  ASSERT_EQ(before.width, 640);
  int bar = before.height - 480;
  ASSERT_EQ(bar, 40);  // two rows of entries at this width
  // The bar's last entry is "終了": its two glyphs end the second row.
  std::vector<Mask> bar_glyphs = Glyphs(before, 0, 640, 22, 38);
  ASSERT_GE(bar_glyphs.size(), 2u);
  const Mask& bar_end = bar_glyphs[bar_glyphs.size() - 2];
  const Mask& bar_ryo = bar_glyphs.back();

  // The box lies in the middle of the window: its title, the question and
  // the buttons are three bands of dark text.
  int mid = box.width / 2;
  std::vector<std::pair<int, int>> bands =
      InkBands(box, mid - 100, mid + 120, bar + 60, box.height - 60);
  ASSERT_GE(bands.size(), 3u);
  std::vector<Mask> question = Glyphs(box, mid - 100, mid + 120, bands[1].first, bands[1].second);
  // 終了しますか？ : seven glyphs (か's dot may stand apart), the first two
  // those of the bar's entry.
  ASSERT_GE(question.size(), 7u);
  ASSERT_LE(question.size(), 8u);
  EXPECT_LT(Difference(question[0], bar_end), 0.15);
  EXPECT_LT(Difference(question[1], bar_ryo), 0.15);
  // The comparison tells glyphs apart: 終 is not 了, nor し.
  EXPECT_GT(Difference(question[0], bar_ryo), 0.3);
  EXPECT_GT(Difference(question[0], question[2]), 0.3);
  // The picture around the box is dimmed, not covered.
  const uint8_t* outside = box.At(20, box.height - 20);
  const uint8_t* plain = before.At(20, before.height - 20);
  EXPECT_LT(outside[2], plain[2]);
  EXPECT_GT(outside[2], plain[2] / 2);
}

struct AnswerCase {
  const char* name;
  const char* keys;  // event lines answering the box
  bool storyGoesOn;  // "いいえ": the story runs on to the next shot
};

TEST_F(WindowBackend, TheKeyboardAnswersTheQuitQuestion) {
  const AnswerCase cases[] = {
      {"Enter on the focused yes", "key Return\n", false},
      {"right arrow, then Enter on no", "key Right\nkey Return\n", true},
      {"Tab twice comes back to yes", "key Tab\nkey Tab\nkey Return\n", false},
      {"Escape is no", "key Escape\n", true},
  };
  for (const AnswerCase& c : cases) {
    TestTitle title;
    title.Script(kScript);
    InWindow(title);
    fs::path shots = fs::path(title.Folder()) / "shots";
    fs::create_directory(shots);
    RunResult r = title.RunWithEvents(
        std::string("idle\nquit\nidle\n") + c.keys + "idle\nwindowshot after\nquit\n",
        {"--screenshot-dir", shots.string()});
    EXPECT_EQ(r.exitStatus, 0) << c.name << r.stderrText;
    RgbPicture after;
    bool shot = ReadPng((shots / "after.png").string(), after);
    EXPECT_EQ(shot, c.storyGoesOn) << c.name;
    if (shot) {
      // The box is gone: the middle shows the picture again.
      const uint8_t* p = after.At(after.width / 2, (after.height + 40) / 2);
      EXPECT_EQ(p[0], 0x40) << c.name;
      EXPECT_EQ(p[2], 0xC0) << c.name;
    }
  }
}

}  // namespace
}  // namespace tarv::testing
