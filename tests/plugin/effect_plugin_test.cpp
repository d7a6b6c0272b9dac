// Effect type 99: the plug-in's "Effect" gets the old and new pictures, the
// inclusive area, the parameter text and the duration; afterwards the new
// picture is on the window.
#include <gtest/gtest.h>

#include "tests/plugin/plugin_test_support.h"

namespace tarv::testing {
namespace {

struct EffectCase {
  const char* name;
  const char* definitions;
  const char* story;
  const char* log;  // effect.log
};

class EffectPlugin : public ::testing::TestWithParam<EffectCase> {};

TEST_P(EffectPlugin, IsGivenTheChange) {
  const EffectCase& c = GetParam();
  TestTitle title;
  InstallPlugin(title, "effect", "fx.so");
  WriteTestPictures(title);
  title.Script(StoryScript(c.definitions, c.story));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ReadFile(title.Folder() + "/effect.log"), c.log);
}

const EffectCase kEffectCases[] = {
    {"WholeScreen", "", "bg #ff0000,99,500,\"fx.dll/wipe right\"\n",
     "AREA 0 0 639 479 PARAMS wipe right DURATION 500 OLD 000000 NEW ff0000 WINDOW 640 480\n"},
    {"AreaOfASprite", "", "lsp 10,\":c;d.bmp\",100,100\nprint 99,200,\"fx.dll/p\"\n",
     "AREA 100 100 102 102 PARAMS p DURATION 200 OLD 000000 NEW 030201 WINDOW 640 480\n"},
    // A sprite at the bottom-right corner marks past the screen; the area stops at its edge.
    {"AreaClampedToTheScreen", "", "lsp 10,\":c;c.bmp\",635,479\nprint 99,200,\"fx.dll/p\"\n",
     "AREA 635 479 639 479 PARAMS p DURATION 200 OLD 000000 NEW 030201 WINDOW 640 480\n"},
    {"NoParameterText", "", "bg #0000ff,99,40,\"fx.dll\"\n",
     "AREA 0 0 639 479 PARAMS  DURATION 40 OLD 000000 NEW 0000ff WINDOW 640 480\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, EffectPlugin, ::testing::ValuesIn(kEffectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectPluginScreen, LeavesTheNewPictureInTheArea) {
  TestTitle title;
  InstallPlugin(title, "effect", "fx.so");
  WriteTestPictures(title);
  title.Script(StoryScript("", "bg #ff0000,99,500,\"fx.dll/w\"\nwait 3000\n"));
  RunResult r = RunWithShots(title, "wait 2000\nscreenshot shot\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface shot = Screenshot(title, "shot");
  EXPECT_EQ(ColourAt(shot, 0, 0), 0xFF0000u);
  EXPECT_EQ(ColourAt(shot, 639, 479), 0xFF0000u);
}

}  // namespace
}  // namespace tarv::testing
