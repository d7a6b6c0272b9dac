// Text speed, waits, skip and auto modes over the virtual clock.
#include <gtest/gtest.h>

#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

std::string Story(const std::string& define, const std::string& story) {
  return FontHeader() + define + "game\n*start\n" + story + "definereset\n";
}

struct TimingCase {
  const char* name;
  const char* define;
  const char* story;
  std::vector<uint32_t> waitStarts;  // when each click wait began
};

class TextTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TextTiming, ClickWaitsBeginOnTime) {
  TextRun run;
  run.platform.clickDelay = 100;
  run.Run(Story(GetParam().define, GetParam().story));
  EXPECT_EQ(run.platform.waitStarts, GetParam().waitStarts);
}

const TimingCase kTimingCases[] = {
    // Five characters at the default 20 ms each, then "@".
    {"DefaultSpeed", "", "あいうえお@\n", {100}},
    // Delays pass in steps of the 5 ms idle sleep.
    {"TextspeedCommand", "", "textspeed 7\nあいう@\n", {30}},
    {"InstantSpeed", "", "textspeed 0\nあいうえお@\n", {0}},
    // The delay after the wait starts again: 2 chars, wait (100 ms), 2 chars.
    {"TwoWaits", "", "textspeed 10\nあい@うえ@\n", {20, 140}},
    {"InlineSpeed", "", "textspeed 10\nあ!s30い@\n", {40}},
    {"InlineSpeedZero", "", "textspeed 10\nあ!s0いう@\n", {10}},
    // An instant chunk stays instant: a speed set inside it applies from the
    // next chunk.
    {"InlineSpeedInInstantChunk", "", "textspeed 0\nあ!s30いう@\nえお@\n", {0, 160}},
    {"InlineDefaultSpeedInInstantChunk", "", "textspeed 0\nあ!sdいう@\n", {0}},
    {"InlineDelay", "", "textspeed 0\nあ!d500い@\n", {500}},
    {"InlineWaitNotClickable", "", "textspeed 0\n!w300@\n", {300}},
    {"DefaultSpeedMenu", "defaultspeed 40,30,0\n", "textspeeddefault\nあい@\n", {60}},
    {"PageEndWaitsToo", "", "textspeed 0\nあ\\い\\\n", {0, 100}},
    {"UnderscoreDropsTheWait", "", "textspeed 0\nあ_@い@\n", {0}},
    {"ClickstrWaitsAfterTheCharacter", "clickstr \"。\",0\n", "textspeed 0\nあ。い。\n", {0, 100}},
    {"ClickstrNotBeforeAnotherOne", "clickstr \"。」\",0\n", "textspeed 0\nあ。」い\n", {0}},
    {"ClickstrNotBeforeAWait", "clickstr \"。\",0\n", "textspeed 0\nあ。@\n", {0}},
    // In a two-line window the clickstr wait on the last line ends the page,
    // so the text after it starts a page instead of running past the window.
    {"ClickstrOnTheLastLineEndsThePage",
     "setwindow 10,20,20,2,24,24,2,4,0,0,0,#ffffff,0,0,639,75\nclickstr \"。\",1\n",
     "textspeed 0\nあ\nい。う\nえ@\n",
     {0, 100}},
    {"ClickstrMarkedByUnderscore", "clickstr \"。\",0\n", "textspeed 0\nあ_。い\n", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextTiming, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextTimingModes, AutoclickEndsEveryWaitAfterItsTime) {
  TextRun run;
  run.Run(Story("", "textspeed 0\nautoclick 1000\nあ@い@\nautoclick 0\nう@\n"));
  // The first two waits pass by themselves, the third waits for a click.
  EXPECT_EQ(run.platform.waitStarts, (std::vector<uint32_t>{2000}));
}

TEST(TextTimingModes, AutoModeWaitsPerCharacterOfTheChunk) {
  TextRun run;
  run.afterReset = [](EngineState& s) { s.text.autoMode = 1; };
  // 20 characters at -50 ms each: the wait lasts 1000 ms.
  run.Run(Story("automode_time -50\n", "textspeed 0\nあいうえおかきくけこさしすせそたちつてと@\n"));
  EXPECT_TRUE(run.platform.waitStarts.empty());
  EXPECT_GE(run.platform.Now(), 1000u);
  EXPECT_LT(run.platform.Now(), 1010u);
}

TEST(TextTimingModes, SkipModeDropsDelaysAndWaits) {
  TextRun run;
  run.afterReset = [](EngineState& s) { s.text.skipMode = 1; };
  run.Run(Story("", "あいうえお@かきくけこ\\\n"));
  EXPECT_TRUE(run.platform.waitStarts.empty());
  EXPECT_EQ(run.platform.Now(), 0u);
}

TEST(TextTimingModes, NotClickableWaitOutlastsSkipMode) {
  TextRun run;
  run.afterReset = [](EngineState& s) { s.text.skipMode = 1; };
  run.Run(Story("", "!w300!d300\n"));
  EXPECT_GE(run.platform.Now(), 300u);
  EXPECT_LT(run.platform.Now(), 310u);
}

TEST(TextTimingModes, ClickDuringDisplayEndsTheChunksDelays) {
  TextRun run;
  run.afterReset = [](EngineState& s) {
    shell::Message up;
    up.kind = shell::MessageKind::ButtonUp;
    s.platform->Queue().Post(up);
  };
  run.Run(Story("", "textspeed 50\nあいうえお@\n"));
  // The click is taken during the first character's delay; the rest is instant.
  ASSERT_EQ(run.platform.waitStarts.size(), 1u);
  EXPECT_LT(run.platform.waitStarts[0], 50u);
}

TEST(TextTimingModes, ClickSkipPageSkipsWaitsUpToThePageEnd) {
  TextRun run;
  run.afterReset = [](EngineState& s) {
    shell::Message up;
    up.kind = shell::MessageKind::ButtonUp;
    s.platform->Queue().Post(up);
  };
  run.Run(Story("clickskippage\n", "textspeed 50\nあい@う@え\\お@\n"));
  // "@" waits are skipped up to the "\"; the next page waits again.
  EXPECT_EQ(run.platform.waitStarts.size(), 2u);
}

}  // namespace
}  // namespace tarv::testing
