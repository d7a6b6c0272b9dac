// The player's screenshot key: where the PNG goes, how it is named, what it shows.
#include "shell/window/player_screenshot.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Checks how a player's screenshot is named and placed, first by calling the two functions
// directly, then by running a small title and pressing F12 or choosing the menu entry.
// ShotsTakenBy does the runs: it points the pictures folder into the title's own temporary folder,
// plays the events and decodes what was written. The direct tests change this process's
// environment, so they restore it before they end.
TEST(PlayerScreenshotName, IsTheTitleFolderAndTheLocalTime) {
  const char* old_tz = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards old_tz serves only to
  // tell an unset variable from a set one.
  const std::string saved = old_tz ? old_tz : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library read the new TZ; the call at the end does the same for the restored value.
  tzset();
  // 2026-12-18 23:59:59 UTC.
  EXPECT_EQ(PlayerScreenshotName("/games/夕暮れ", 1797638399), "夕暮れ-20261218-235959.png");
  EXPECT_EQ(PlayerScreenshotName("/games/a:b|c", 0), "a_b_c-19700101-000000.png");
  // The root has no folder name to use, so the name falls back to "tarv".
  EXPECT_EQ(PlayerScreenshotName("/", 0), "tarv-19700101-000000.png");
  if (old_tz) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(PlayerPicturesFolder, IsTheXdgFolderElseTheHomePictures) {
  const char* xdg = std::getenv("XDG_PICTURES_DIR");
  const std::string saved = xdg ? xdg : "";
  setenv("XDG_PICTURES_DIR", "/tmp/somewhere", 1);
  EXPECT_EQ(PlayerPicturesFolder(), "/tmp/somewhere");
  unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(PlayerPicturesFolder(), (fs::path(std::getenv("HOME")) / "Pictures").string());
  if (xdg) setenv("XDG_PICTURES_DIR", saved.c_str(), 1);
}

struct Shot {
  fs::path path;
  RgbPicture picture;
};

// The story shows a red background and waits for the events, which press
// F12 or choose the menu entry; the pictures the run wrote, by name.
std::vector<Shot> ShotsTakenBy(const std::string& events, std::string& stderr_text,
                               const std::string& story = "bg #ff0000,1\nclick\nend\n",
                               std::vector<std::string>* text_log = nullptr) {
  TestTitle title;
  title.Script("*define\ngame\n*start\n" + story);
  const fs::path pictures = fs::path(title.Folder()) / "player pictures";
  title.SetEnvironment("XDG_PICTURES_DIR=" + pictures.string());
  // The leading idle holds the events back until the story waits for input. The final click
  // answers the default story's click wait, so that it reaches its end.
  RunResult r = title.RunWithEvents("idle\n" + events + "click\n");
  stderr_text = r.stderrText;
  if (text_log) *text_log = r.textLog;
  std::vector<Shot> shots;
  // A run that takes no screenshot may leave no folder, and directory_iterator throws on a missing
  // one.
  if (fs::exists(pictures)) {
    for (const auto& e : fs::directory_iterator(pictures)) {
      Shot shot{e.path(), {}};
      // ASSERT_TRUE cannot be used here, since it returns without a value and this function
      // returns one.
      EXPECT_TRUE(ReadPng(shot.path.string(), shot.picture)) << shot.path;
      shots.push_back(std::move(shot));
    }
  }
  // The directory is listed in no fixed order.
  std::sort(shots.begin(), shots.end(),
            [](const Shot& a, const Shot& b) { return a.path < b.path; });
  // Nothing went into the title folder.
  for (const auto& e : fs::directory_iterator(title.Folder())) {
    // The listing does not go into subfolders, so the files in "player pictures" do not count.
    EXPECT_NE(e.path().extension(), ".png") << e.path();
  }
  return shots;
}

TEST(PlayerScreenshot, F12AndTheMenuEntryWriteTheWindowPictureIntoThePicturesFolder) {
  std::string err;
  const std::vector<Shot> shots = ShotsTakenBy("key F12\nmenu 40032\n", err);
  EXPECT_EQ(err, "");
  // Names are exact only to the second, so this also requires that a second shot within the same
  // second does not replace the first.
  ASSERT_EQ(shots.size(), 2u);
  for (const Shot& shot : shots) {
    EXPECT_EQ(shot.path.extension(), ".png");
    EXPECT_EQ(shot.path.filename().string().rfind("tarv-title-", 0), 0u) << shot.path;
    const RgbPicture& p = shot.picture;
    // At does not check its arguments, so a wrong size must stop the test before the corner pixel
    // is read.
    ASSERT_EQ((std::array{p.width, p.height}), (std::array{640, 480}));
    EXPECT_EQ((std::array{p.At(639, 479)[0], p.At(639, 479)[1]}), (std::array<uint8_t, 2>{255, 0}));
  }
}

TEST(PlayerScreenshot, F12GoesToTheButtonWaitWhileGetfunctionReadsTheFunctionKeys) {
  std::string err;
  std::vector<std::string> log;
  const std::vector<Shot> shots =
      ShotsTakenBy("key F12\n", err, "getfunction\nbtnwait %0\n%0\nend\n", &log);
  EXPECT_TRUE(shots.empty());
  EXPECT_EQ(log, std::vector<std::string>{"－３２"});  // the value, shown full-width
}

TEST(PlayerScreenshot, EachWayTakesOne) {
  // Separate runs show that each way works alone; the total of two above would also fit two
  // pictures from one way and none from the other.
  for (const char* events : {"key F12\n", "menu 40032\n"}) {
    std::string err;
    EXPECT_EQ(ShotsTakenBy(events, err).size(), 1u) << events << err;
  }
}

}  // namespace
}  // namespace tarv::testing
