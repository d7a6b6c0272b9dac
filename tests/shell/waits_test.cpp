// The waits of the wait, delay, click and lrclick commands, played with
// event files on the headless virtual clock.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

constexpr const char* kStory = "*define\ngame\n*start\n";

struct WaitCase {
  const char* name;
  const char* script;  // after *start; "Ｂ" shows that the wait ended
  const char* events;
  bool ended;  // the wait ended and the text after it was shown
  // Exit status when it did not: a timed wait runs into --limit-ms (3); an
  // input wait ends the run once the events are used up (0).
  int statusWhenNotEnded = 0;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
  *out << c.name;
}

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, EndOnlyAsTheirRulesSay) {
  const WaitCase& c = GetParam();
  TestTitle title;
  title.Script(std::string(kStory) + c.script + "Ｂ\nend\n");
  RunResult r = title.RunWithEvents(c.events, {"--limit-ms", "20000"});
  EXPECT_EQ(r.exitStatus, c.ended ? 0 : c.statusWhenNotEnded) << r.stderrText;
  EXPECT_EQ(r.textLog.size(), c.ended ? 1u : 0u);
}

const WaitCase kWaitCases[] = {
    // `delay` ends at a left release, the skip key or skip mode ("n").
    {"DelayEndsAtALeftClick", "delay 100000\n", "wait 2000\nclick\n", true},
    {"DelayEndsAtTheSkipKey", "delay 100000\n", "wait 2000\nkey Ctrl down\n", true},
    {"DelayEndsInSkipMode", "delay 100000\n", "wait 2000\nkey n\n", true},
    {"DelayIgnoresARightClick", "delay 100000\n", "wait 2000\nrclick\n", false, 3},
    {"DelayIgnoresSpace", "delay 100000\n", "wait 2000\nkey Space\n", false, 3},
    {"DelayEndsAtEnter", "delay 100000\n", "wait 2000\nkey Return\n", true},
    // `wait` is not shortened by a click or skip mode, but Enter ends it.
    {"WaitIgnoresAClick", "wait 100000\n", "wait 2000\nclick\n", false, 3},
    {"WaitIgnoresSkipMode", "wait 100000\n", "wait 2000\nkey n\n", false, 3},
    {"WaitIgnoresTheSkipKey", "wait 100000\n", "wait 2000\nkey Ctrl down\n", false, 3},
    {"WaitEndsAtEnter", "wait 100000\n", "wait 2000\nkey Return\n", true},
    {"WaitEndsAtEnterHeldAndReleased", "wait 100000\n",
     "wait 2000\nkey Return down\nwait 300\nkey Return up\n", true},
    // `click` ends at a left release, Space, Enter, the skip key, skip mode.
    {"ClickEndsAtALeftClick", "click\n", "idle\nclick 100 200\n", true},
    {"ClickEndsAtSpace", "click\n", "idle\nkey Space\n", true},
    {"ClickEndsAtEnter", "click\n", "idle\nkey Return\n", true},
    {"ClickEndsAtTheSkipKey", "click\n", "idle\nkey Ctrl down\n", true},
    {"ClickEndsInSkipMode", "click\n", "idle\nkey n\n", true},
    {"ClickPassesWhileTheSkipKeyIsHeld", "click\nclick\nclick\n", "key Ctrl down\n", true},
    {"ClickIgnoresARightClick", "click\n", "idle\nrclick\n", false},
    {"ClickIgnoresTheWheel", "click\n", "idle\nwheel up\nwheel down\n", false},
    {"ClickIgnoresOtherKeys", "click\n", "idle\nkey a\nkey Escape\nkey F1\n", false},
    // A click queued before the wait began is discarded.
    {"ClickDiscardsAnEarlierClick", "wait 1000\nclick\n", "click\n", false},
    // `lrclick` ends at either button.
    {"LrclickEndsAtALeftClick", "lrclick\n", "idle\nclick\n", true},
    {"LrclickEndsAtARightClick", "lrclick\n", "idle\nrclick\n", true},
    {"LrclickEndsAtSpace", "lrclick\n", "idle\nkey Space\n", true},
    {"LrclickIgnoresTheWheel", "lrclick\n", "idle\nwheel up\n", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Waits, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The story starts at 505 ms (after the 500 ms start-up pause and 5 ms);
// `idle` anchors the events to the first click wait instead. A wait of
// 1000 ms lasts exactly that: a click due at its last millisecond is queued
// inside it and discarded by the click wait that follows, one due a
// millisecond later ends that click wait.
TEST(WaitTiming, AWaitLastsExactlyItsTime) {
  for (int after : {999, 1000, 1001, 1500}) {
    TestTitle title;
    title.Script(std::string(kStory) + "click\nwait 1000\nclick\nＢ\nend\n");
    RunResult r = title.RunWithEvents("idle\nclick\nwait " + std::to_string(after) + "\nclick\n");
    EXPECT_EQ(r.exitStatus, 0) << after << r.stderrText;
    bool ended = after > 1000;
    EXPECT_EQ(r.textLog.size(), ended ? 1u : 0u) << after;
  }
}

TEST(WaitTiming, TheVirtualClockMovesOnlyByTheSleepsAsked) {
  // 505 + 1000 + 250 = 1755 ms when the text is shown: --limit-ms below that
  // ends the run first.
  for (int limit : {1754, 1755}) {
    TestTitle title;
    title.Script(std::string(kStory) + "wait 1000\ndelay 250\nＢ\nwait 1000000\n");
    RunResult r = title.Run({"--limit-ms", std::to_string(limit)});
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.textLog.size(), limit == 1755 ? 1u : 0u) << limit;
  }
}

TEST(WaitTiming, IdleReachedDuringAClickWaitPlaysAtOnce) {
  TestTitle title;
  title.Script(std::string(kStory) + "click\nＢ\nend\n");
  RunResult r = title.RunWithEvents("wait 5000\nidle\nclick\n", {"--limit-ms", "10000"});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ｂ"});
}

TEST(WaitTiming, EachIdleWaitsForTheNextInputWait) {
  TestTitle title;
  title.Script(std::string(kStory) + "Ａ\nclick\nＢ\nwait 3000\nclick\nＣ\nclick\nＤ\nend\n");
  RunResult r = title.RunWithEvents("idle\nclick\nidle\nclick\nidle\nkey Return\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ａ", "Ｂ", "Ｃ", "Ｄ"}));
}

TEST(Lrclick, TellsWhichButtonEndedIt) {
  for (const char* button : {"click", "rclick", "key Return"}) {
    TestTitle title;
    title.Script(std::string(kStory) + "lrclick\ngetret %0\n結果%0\nend\n");
    RunResult r = title.RunWithEvents(std::string("idle\n") + button + "\n");
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    std::string expected = std::string(button) == "rclick" ? "結果０" : "結果１";
    EXPECT_EQ(r.textLog, std::vector<std::string>{expected}) << button;
  }
}

TEST(VirtualClock, RandomNumbersRepeatFromRunToRun) {
  TestTitle title;
  title.Script(std::string(kStory) + "rnd %0,30000\nrnd %1,30000\n乱数%0と%1\nend\n");
  RunResult first = title.Run();
  RunResult second = title.Run();
  EXPECT_EQ(first.exitStatus, 0) << first.stderrText;
  ASSERT_EQ(first.textLog.size(), 1u);
  EXPECT_EQ(first.textLog, second.textLog);
}

TEST(NoEventFile, ClickWaitsAnswerThemselvesSoAStoryPlaysThrough) {
  TestTitle title;
  title.Script(std::string(kStory) + "Ａ\nclick\nＢ\nlrclick\nＣ\nclick\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ａ", "Ｂ", "Ｃ"}));
}

TEST(NoEventFile, ALoopingTitleMenuEndsAtTheLimit) {
  TestTitle title;
  // The page end clears the window, so the loop never fills it.
  title.Script(std::string(kStory) + "textspeed 0\n*menu\nＡ\\\ngoto *menu\n");
  RunResult r = title.Run({"--limit-ms", "1000"});
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_EQ(r.stderrText, "tarv: the run reached --limit-ms 1000\n");
  // Each pass costs the 5 ms of the answer: the text is shown at 505 + 5k ms
  // for k = 0 to 99, and the next answer would pass 1000 ms.
  EXPECT_EQ(r.textLog.size(), 100u);
}

}  // namespace
}  // namespace tarv::testing
