// Dialogs drawn in a real window (Xvfb): the volume sliders show
// attenuations with full volume at the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/shell/png_reader.h"
#include "tests/shell/window_xvfb.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// The slider knobs' colour in the dialogs' light look.
bool IsKnob(const uint8_t* p) {
  return p[2] > 200 && p[0] < 150 && p[1] > 130 && p[1] < 200;
}

struct Column {
  int left = 0, right = 0;
  int top = 1 << 30, bottom = -1;
};

// The knobs, one column of pixels per slider, left to right.
std::vector<Column> KnobColumns(const RgbPicture& shot) {
  std::vector<Column> columns;
  for (int x = 0; x < shot.width; ++x) {
    bool any = false;
    for (int y = 0; y < shot.height; ++y) {
      if (!IsKnob(shot.At(x, y))) continue;
      if (!any && (columns.empty() || columns.back().right < x - 1)) columns.push_back({x, x});
      any = true;
      Column& c = columns.back();
      c.right = x;
      c.top = std::min(c.top, y);
      c.bottom = std::max(c.bottom, y);
    }
  }
  return columns;
}

TEST_F(WindowBackend, VolumeSlidersHaveFullVolumeAtTheTop) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nclick\nend\n");
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  // Voice at full volume, effects silent, BGM half way.
  RunResult r = title.RunWithEvents(
      "idle\nmenu 40024\nidle\ndialog 1007 100\ndialog 1008 50\nwait 300\nwindowshot volume\n"
      "dialog close\nidle\nclick\n",
      {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture shot;
  ASSERT_TRUE(ReadPng((shots / "volume.png").string(), shot));
  std::vector<Column> knobs = KnobColumns(shot);
  ASSERT_EQ(knobs.size(), 3u);
  int voice = knobs[0].top, effect = knobs[1].top, bgm = knobs[2].top;
  EXPECT_LT(voice, bgm);
  EXPECT_LT(bgm, effect);
}

// The dialogs' buttons in their light look.
bool IsButton(const uint8_t* p) {
  return p[0] > 150 && p[0] < 190 && p[1] > 185 && p[1] < 220 && p[2] > 225;
}

// Pressing a dialog's button with the pointer answers the dialog: a first
// run finds the button in a window shot, a second one clicks it.
TEST_F(WindowBackend, ClickingTheDecideButtonAnswersTheInputBox) {
  if (!ProgramOnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TestTitle title;
  title.Script(
      "*define\ncaption \"tarvdecide\"\ngame\n*start\ninput $1,\"p\",\"既定\",10,0\n「$1」\n"
      "end\n");
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult first = title.RunWithEvents("idle\nwait 300\nwindowshot input\nkey Return\n",
                                        {"--screenshot-dir", shots.string()});
  ASSERT_EQ(first.exitStatus, 0) << first.stderrText;
  RgbPicture shot;
  ASSERT_TRUE(ReadPng((shots / "input.png").string(), shot));
  int left = shot.width, right = -1, top = shot.height, bottom = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (!IsButton(shot.At(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left) << "no button in the shot";
  // The button lies right of the dialog's middle, below the field.
  EXPECT_GT(left, shot.width / 2);
  std::string x = std::to_string((left + right) / 2), y = std::to_string((top + bottom) / 2);
  DisplayProgram pointer(display_->Name(), {"xdotool", "search", "--sync", "--onlyvisible",
                                            "--name", "tarvdecide", "sleep", "1.5", "mousemove",
                                            "--window", "%1", x, y, "sleep", "0.3", "click", "1"});
  ASSERT_TRUE(pointer.Started());
  RunResult r = title.RunWithEvents("wait 15000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"「既定」"}) << r.stderrText;
}

}  // namespace
}  // namespace tarv::testing
