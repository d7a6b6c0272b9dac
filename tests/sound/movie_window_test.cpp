// A movie in a real window: the frame is drawn over the picture the window
// shows. Skipped without Xvfb or the test clips.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/shell/window_xvfb.h"
#include "tests/sound/movie_clips.h"

namespace tarv::testing {
namespace {

TEST_F(WindowBackend, ShowsTheMovieFrameOverThePicture) {
  TestTitle title;
  REQUIRE_CLIPS(title, "blue.mpg");
  // Looping, the movie is on screen whenever the shot is taken.
  title.Script(
      "*define\ngame\n*start\nbg #ff0000,1\nmovie \"blue.mpg\",pos,0,0,320,240,loop,async\n"
      "*loop\nwait 20\ngoto *loop\n");
  InWindow(title);
  std::filesystem::path shots = std::filesystem::path(title.Folder()) / "shots";
  std::filesystem::create_directory(shots);
  RunResult r = title.RunWithEvents("wait 1500\nwindowshot shot\nwait 100\nquit\n",
                                    {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture picture;
  ASSERT_TRUE(ReadPng((shots / "shot.png").string(), picture));
  ASSERT_EQ(picture.width, 640);
  // What the window shows: the menu bar above the 640 x 480 picture.
  const int top = picture.height - 480;
  ASSERT_GE(top, 0);
  // Blue inside the movie's rectangle, the red background beside it.
  EXPECT_LT(picture.At(10, top + 10)[0], 16);
  EXPECT_GT(picture.At(10, top + 10)[2], 240);
  EXPECT_LT(picture.At(319, top + 239)[0], 16);
  EXPECT_EQ(picture.At(321, top + 239)[0], 255);
  EXPECT_EQ(picture.At(400, top + 300)[0], 255);
  EXPECT_EQ(picture.At(400, top + 300)[2], 0);
}

}  // namespace
}  // namespace tarv::testing
