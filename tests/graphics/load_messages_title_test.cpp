// Load messages as a title sees them: a sprite command names a picture that
// is missing or broken, with and without the loader switches.
#include <gtest/gtest.h>

#include "tests/graphics/picture_fixtures.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

struct TitleCase {
  const char* name;
  const char* definitions;  // lines of the definition block before game
  const char* picture;      // file written into the title, "" for none
  int exitStatus;
  const char* stderrStart;
};

class LoadMessagesInTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(LoadMessagesInTitles, ReportOrStaySilent) {
  const TitleCase& c = GetParam();
  TestTitle title;
  const std::string picture = c.picture;
  if (picture == "bg.jpg") {
    const std::vector<uint8_t> jpeg = ReadFixture("quadrants.jpg");
    title.WriteBytes(picture, std::string(jpeg.begin(), jpeg.end()));
  } else if (picture == "bg.bmp") {
    title.WriteBytes(picture, "BM broken");
  }
  title.Script(std::string("*define\n") + c.definitions +
               "game\n*start\nlsp 5,\"bg.bmp\",0,0\n終わり\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, c.exitStatus) << r.stderrText;
  EXPECT_EQ(r.stderrText.rfind(c.stderrStart, 0), 0u) << r.stderrText;
  if (c.exitStatus == 0) {
    EXPECT_EQ(r.textLog, std::vector<std::string>{"終わり"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, LoadMessagesInTitles,
    ::testing::Values(TitleCase{"Missing", "", "", 1,
                                "ロードエラー\nファイルbg.bmpを開けません。\n\n0.txt line:4\n"},
                      TitleCase{"MissingWithNoloaderror", "noloaderror\n", "", 0, ""},
                      TitleCase{"Broken", "", "bg.bmp", 1, "エラー\nロード失敗!\n\n0.txt line:4\n"},
                      TitleCase{"JpegmodeFindsTheJpeg", "jpegmode\n", "bg.jpg", 0, ""},
                      TitleCase{"JpegmodeFindsNothing", "jpegmode\n", "", 1,
                                "ロードエラー(JPEGMODE)\nbg.jpg\n\n0.txt line:5\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
