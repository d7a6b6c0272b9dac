// Layer plug-ins: initialised in slot order at game, drawn at their
// sprite's depth within the composed area, ticked by their interval while
// visible, told messages, and finalised however the engine ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/plugin/plugin_test_support.h"

namespace tarv::testing {
namespace {

// Keeps the layer plug-in's answers in %slot and $slot; Show shows them.
// Showing text composes the screen (and waits), so every question comes
// before the first answer is shown.
std::string Ask(int layer, const std::string& question, int slot = 0) {
  const std::string n = std::to_string(slot);
  return "layermessage " + std::to_string(layer) + ",\"" + question + "\"\ngetret %" + n +
         "\ngetret $" + n + "\n";
}
std::string Show(int slot = 0) {
  const std::string n = std::to_string(slot);
  return "=%" + n + "\n=$" + n + "\n";
}

struct LayerCase {
  std::string name;
  std::string definitions;
  std::string story;
  std::vector<std::string> shown;
};

class LayerPlugin : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerPlugin, AnswersAfterTheStory) {
  const LayerCase& c = GetParam();
  TestTitle title;
  InstallPlugin(title, "layer", "ly.so");
  WriteTestPictures(title);
  title.Script(StoryScript(c.definitions, c.story));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, c.shown);
}

const char kRedLayer[] = "setlayer 0,100,\"ly.dll/ff0000 10 20 30 40\"\n";

const LayerCase kLayerCases[] = {
    {"InitialisedInSlotOrder",
     "setlayer 5,0,\"ly.dll/five\"\nsetlayer 2,0,\"ly.dll/two\"\nsetlayer 31,0,\"ly.dll/last\"\n",
     Ask(2, "inits") + Show(),
     {Wide("0"), "=two,five,last"}},
    {"WholeScreenAreaIsExclusive",
     kRedLayer,
     "lsp 3,\"*0\"\nprint 1\n" + Ask(0, "draws") + Show(),
     {Wide("1"), "=0 0 640 480"}},
    // Only the region around a 1 x 1 sprite at (100, 100) is composed; the
    // plug-in is given it with right and bottom one past its last pixel.
    {"PartialAreaIsExclusive",
     kRedLayer,
     "lsp 3,\"*0\"\nprint 1\nlsp 10,\":c;d.bmp\",100,100\nprint 1\n" + Ask(0, "draws") + Show(),
     {Wide("2"), "=100 100 104 104"}},
    {"HiddenLayerIsNeitherDrawnNorTicked",
     kRedLayer,
     "lsp 3,\"*0\"\nvsp 3,0\nprint 1\nwait 1000\n" + Ask(0, "draws") + Ask(0, "timers", 1) +
         Show() + Show(1),
     // The text result keeps its value when the plug-in leaves it alone.
     {Wide("0"), "=0 0 0 0", Wide("0"), "=0 0 0 0"}},
    {"LayerWithoutTimerIntervalIsNotTicked",
     "setlayer 0,0,\"ly.dll/ff0000 0 0 1 1\"\n",
     "lsp 3,\"*0\"\nprint 1\nwait 1000\n" + Ask(0, "timers") + Show(),
     {Wide("0"), "="}},
    {"MessageAskingForRedrawMarksTheScreen",
     kRedLayer,
     "lsp 3,\"*0\"\nprint 1\nlayermessage 0,\"redraw\"\nprint 1\n" + Ask(0, "draws") + Show(),
     {Wide("2"), "=0 0 640 480"}},
    {"MessageWithoutRedrawLeavesTheScreen",
     kRedLayer,
     "lsp 3,\"*0\"\nprint 1\nlayermessage 0,\"size\"\nprint 1\n" + Ask(0, "draws") + Show(),
     // With nothing marked a display step composes the 2 x 2 pixels at the origin.
     {Wide("2"), "=0 0 2 2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayerPlugin, ::testing::ValuesIn(kLayerCases),
                         [](const auto& info) { return info.param.name; });

TEST(LayerPluginScreen, DrawsItsRectangleAtTheSpriteDepth) {
  TestTitle title;
  InstallPlugin(title, "layer", "ly.so");
  WriteTestPictures(title);
  // Sprite 2 (in front of the layer's sprite 3) covers the layer's top-left
  // corner; sprite 4 behind it is covered by the layer.
  title.Script(StoryScript(kRedLayer,
                           "lsp 4,\":c;d.bmp\",39,59\nlsp 3,\"*0\"\nlsp 2,\":c;d.bmp\",10,20\n"
                           "print 1\nwait 3000\n"));
  RunResult r = RunWithShots(title, "wait 2000\nscreenshot shot\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface shot = Screenshot(title, "shot");
  EXPECT_EQ(ColourAt(shot, 10, 20), 0x030201u);
  EXPECT_EQ(ColourAt(shot, 11, 20), 0xFF0000u);
  EXPECT_EQ(ColourAt(shot, 39, 59), 0xFF0000u);
  EXPECT_EQ(ColourAt(shot, 40, 59), 0u);
  EXPECT_EQ(ColourAt(shot, 39, 60), 0u);
  EXPECT_EQ(ColourAt(shot, 9, 20), 0u);
  EXPECT_EQ(ColourAt(shot, 10, 19), 0u);
}

// The timer runs once more than `interval` ms have passed since its last
// call (strictly more), so an interval of 100 ticks every 101 ms.
TEST(LayerPluginTimer, TicksWhenMoreThanTheIntervalHasPassed) {
  TestTitle title;
  InstallPlugin(title, "layer", "ly.so");
  title.Script(StoryScript(kRedLayer, "lsp 3,\"*0\"\nwait 10100\n" + Ask(0, "timers") + Show()));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 2u);
  // At or below the interval it would tick every 100 ms: 101 times.
  EXPECT_EQ(r.textLog[0], Wide("100"));
}

TEST(LayerPluginTimer, TimerAskingForRedrawRedrawsTheScreen) {
  TestTitle title;
  InstallPlugin(title, "layer", "ly.so");
  title.Script(
      StoryScript(kRedLayer, std::string("lsp 3,\"*0\"\nprint 1\nlayermessage 0,\"tick 1\"\n"
                                         "wait 1010\n") +
                                 Ask(0, "timers") + Ask(0, "draws", 1) + Show() + Show(1)));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 4u);
  // One draw for print 1, then one for each tick.
  EXPECT_EQ(r.textLog[0], Wide("10"));
  EXPECT_EQ(r.textLog[2], Wide("11"));
}

struct EndCase {
  const char* name;
  const char* story;
  const char* events;  // empty: none
  int exitStatus;
};

class LayerPluginEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(LayerPluginEnd, FinalizesOnce) {
  const EndCase& c = GetParam();
  TestTitle title;
  InstallPlugin(title, "layer", "ly.so");
  title.Script(StoryScript("setlayer 0,0,\"ly.dll/a\"\nsetlayer 1,0,\"ly.dll/b\"\n", c.story));
  RunResult r = *c.events ? title.RunWithEvents(c.events) : title.Run();
  EXPECT_EQ(r.exitStatus, c.exitStatus) << r.stderrText;
  // Two slots of the library: two calls, once each.
  EXPECT_EQ(ReadFile(title.Folder() + "/layer.log"), "finalized\nfinalized\n");
}

const EndCase kEndCases[] = {
    {"AtEnd", "", "", 0},
    {"AfterAnError", "layermessage 7,\"x\"\n", "", 1},
    {"WhenTheWindowCloses", "click\n", "idle\nquit\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, LayerPluginEnd, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
