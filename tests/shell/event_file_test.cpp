// The event-file parser: what each line queues, and the malformed lines.
#include <gtest/gtest.h>

#include "shell/headless/events.h"
#include "tests/support/title_runner.h"

namespace tarv::shell {
namespace {

using Kind = ScriptedEvent::Kind;

// A parse failure is recorded without stopping the test, so callers assert the number of events
// before indexing into the result.
std::vector<ScriptedEvent> Parse(const std::string& text) {
  std::vector<ScriptedEvent> events;
  std::string error;
  EXPECT_TRUE(ParseEventScript(text, events, error)) << error;
  return events;
}

// A wait makes no event of its own. The two before the click add up to 100 + 50 = 150, and the sum
// starts again from 0 once an event has taken it, so "idle" has no delay and "quit" has 7.
TEST(EventFile, WaitsAddUpIntoTheDelayOfTheNextEvent) {
  std::vector<ScriptedEvent> e =
      Parse("# a comment\n\nwait 100\nwait 50   # two waits\nclick\r\nidle\nwait 7\nquit\n");
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].kind, Kind::Input);
  EXPECT_EQ(e[0].delayMs, 150u);
  EXPECT_EQ(e[0].line, 5);
  EXPECT_EQ(e[1].kind, Kind::Idle);
  EXPECT_EQ(e[1].delayMs, 0u);
  EXPECT_EQ(e[2].kind, Kind::Quit);
  EXPECT_EQ(e[2].delayMs, 7u);
}

// An answer takes up the waits before it like any other event.
TEST(EventFile, AnswersAreKeptInOrder) {
  std::vector<ScriptedEvent> e = Parse("answer no\nwait 5\nanswer yes\n");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].kind, Kind::Answer);
  EXPECT_FALSE(e[0].yes);
  EXPECT_EQ(e[1].kind, Kind::Answer);
  EXPECT_TRUE(e[1].yes);
  EXPECT_EQ(e[1].delayMs, 5u);
}

// The program answers two-button boxes as the event file says, in order;
// without an answer left, yes.
TEST(EventFile, AnswersGoToTheMessageBoxesInOrder) {
  testing::TestTitle title;
  // The three results become the decimal digits of one number: no gives 0, yes gives 1, and the
  // third box, with no answer left, gives 1. That is 0*100 + 1*10 + 1 + 1000 = 1011. The added
  // 1000 keeps the leading zero of the first digit visible.
  title.Script(
      "*define\ngame\n*start\nyesnobox %1,\"a\",\"b\"\nokcancelbox %2,\"a\",\"b\"\n"
      "yesnobox %3,\"a\",\"b\"\nmov %4,%1*100+%2*10+%3+1000\nitoa $1,%4\n"
      "mesbox $1,\"result\"\nend\n");
  testing::RunResult r = title.RunWithEvents("answer no\nanswer yes\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("result\n1011"), std::string::npos) << r.stderrText;
}

// The move comes first so that the pointer is already in place when the button goes down. A click
// without coordinates carries -1, which stands for the pointer's position at the time it is
// played.
TEST(EventFile, PointerEventsQueueMoveDownUp) {
  std::vector<ScriptedEvent> e = Parse("click 10 20\nrclick\nmove 5 6\nwheel up\nwheel down\n");
  ASSERT_EQ(e.size(), 5u);
  ASSERT_EQ(e[0].messages.size(), 3u);
  EXPECT_EQ(e[0].messages[0].kind, MessageKind::PointerMove);
  EXPECT_EQ(e[0].messages[1].kind, MessageKind::ButtonDown);
  EXPECT_TRUE(IsLeftButtonUp(e[0].messages[2]));
  EXPECT_EQ(e[0].messages[2].x, 10);
  EXPECT_EQ(e[0].messages[2].y, 20);
  ASSERT_EQ(e[1].messages.size(), 3u);
  EXPECT_TRUE(IsRightButtonUp(e[1].messages[2]));
  EXPECT_EQ(e[1].messages[2].x, -1);  // where the pointer is when it happens
  ASSERT_EQ(e[2].messages.size(), 1u);
  EXPECT_EQ(e[2].messages[0].x, 5);
  EXPECT_EQ(e[3].messages[0].delta, 120);
  EXPECT_EQ(e[4].messages[0].delta, -120);
}

// A button may be only pressed or only released, with or without a position.
TEST(EventFile, ButtonsMayBeOnlyPressedOrOnlyReleased) {
  // Even half a click starts with a pointer move, so the button message is the last one, and the
  // checks on button and position look there.
  struct Case {
    const char* line;
    std::vector<MessageKind> kinds;
    MouseButton button;
    int32_t x;
  };
  using MK = MessageKind;
  // These lines have no final newline, so the parser must also accept a last line that simply
  // ends.
  const Case cases[] = {
      {"click down", {MK::PointerMove, MK::ButtonDown}, MouseButton::Left, -1},
      {"click 3 4 up", {MK::PointerMove, MK::ButtonUp}, MouseButton::Left, 3},
      {"rclick 7 8 down", {MK::PointerMove, MK::ButtonDown}, MouseButton::Right, 7},
      {"rclick up", {MK::PointerMove, MK::ButtonUp}, MouseButton::Right, -1},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedEvent> e = Parse(c.line);
    ASSERT_EQ(e.size(), 1u) << c.line;
    std::vector<MessageKind> kinds;
    for (const Message& m : e[0].messages) kinds.push_back(m.kind);
    EXPECT_EQ(kinds, c.kinds) << c.line;
    EXPECT_EQ(e[0].messages.back().button, c.button) << c.line;
    EXPECT_EQ(e[0].messages.back().x, c.x) << c.line;
  }
}

struct KeyCase {
  const char* line;
  std::vector<MessageKind> kinds;
  // Expected in the key down and key up messages. Letters use the capital whichever case the line
  // has: "key a" and "key Q" give 'A' and 'Q', and only the character message keeps the lower case
  // 'a'.
  int vk;
  int character;  // 0: no character message
};

// The character belongs to the press: "key Return down" has it, while a line ending in "up" queues
// the release alone. Keys that type nothing, such as PageDown or F12, go straight from down to up.
TEST(EventFile, KeysQueueDownCharacterUp) {
  using MK = MessageKind;
  const KeyCase cases[] = {
      {"key Return", {MK::KeyDown, MK::Char, MK::KeyUp}, vk::kReturn, '\r'},
      {"key Space", {MK::KeyDown, MK::Char, MK::KeyUp}, vk::kSpace, ' '},
      {"key a", {MK::KeyDown, MK::Char, MK::KeyUp}, 'A', 'a'},
      {"key Q", {MK::KeyDown, MK::Char, MK::KeyUp}, 'Q', 'Q'},
      {"key 7", {MK::KeyDown, MK::Char, MK::KeyUp}, '7', '7'},
      {"key Escape", {MK::KeyDown, MK::Char, MK::KeyUp}, vk::kEscape, 0x1B},
      {"key PageDown", {MK::KeyDown, MK::KeyUp}, vk::kNext, 0},
      {"key F12", {MK::KeyDown, MK::KeyUp}, vk::kF1 + 11, 0},
      {"key Ctrl down", {MK::KeyDown}, vk::kControl, 0},
      {"key Return down", {MK::KeyDown, MK::Char}, vk::kReturn, '\r'},
      {"key Alt up", {MK::KeyUp}, vk::kMenu, 0},
      {"key Insert", {MK::KeyDown, MK::KeyUp}, vk::kInsert, 0},
      {"key Backspace", {MK::KeyDown, MK::Char, MK::KeyUp}, vk::kBack, 0x08},
      {"key Delete", {MK::KeyDown, MK::KeyUp}, vk::kDelete, 0},
      {"key Home", {MK::KeyDown, MK::KeyUp}, vk::kHome, 0},
      {"key End up", {MK::KeyUp}, vk::kEnd, 0},
  };
  for (const KeyCase& c : cases) {
    std::vector<ScriptedEvent> e = Parse(c.line);
    ASSERT_EQ(e.size(), 1u) << c.line;
    std::vector<MessageKind> kinds;
    for (const Message& m : e[0].messages) {
      kinds.push_back(m.kind);
      // A character message carries its value in code and the key messages carry theirs in key, so
      // each kind is checked through its own field.
      if (m.kind == MK::Char) {
        EXPECT_EQ(m.code, c.character) << c.line;
      } else {
        EXPECT_EQ(m.key, c.vk) << c.line;
      }
    }
    EXPECT_EQ(kinds, c.kinds) << c.line;
  }
}

TEST(EventFile, MalformedLinesNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump", "line 1: unknown event \"jump\""},
      {"wait", "line 1: expected \"wait MS\""},
      {"wait -5", "line 1: \"-5\" is not a number of milliseconds"},
      {"wait 5ms", "line 1: \"5ms\" is not a number of milliseconds"},
      {"wait 4294967296", "line 1: \"4294967296\" is not a number of milliseconds"},
      {"# fine\nclick 10", "line 2: expected \"click [X Y] [down|up]\""},
      {"click 1 2 3", "line 1: expected \"click [X Y] [down|up]\""},
      {"click 1 down", "line 1: expected \"click [X Y] [down|up]\""},
      {"click 1 2 down up", "line 1: expected \"click [X Y] [down|up]\""},
      {"rclick up 1 2", "line 1: expected \"rclick [X Y] [down|up]\""},
      {"move 1 2 down", "line 1: expected \"move X Y\""},
      {"click x 2", "line 1: \"x\" is not a position (0 to 32767)"},
      {"rclick 40000 2", "line 1: \"40000\" is not a position (0 to 32767)"},
      {"move 1", "line 1: expected \"move X Y\""},
      {"wheel left", "line 1: expected \"wheel up|down\""},
      {"key", "line 1: expected \"key NAME [down|up]\""},
      {"key Enter", "line 1: unknown key \"Enter\""},
      {"key F13", "line 1: unknown key \"F13\""},
      {"key F0", "line 1: unknown key \"F0\""},
      {"key ab", "line 1: unknown key \"ab\""},
      {"key a sideways", "line 1: expected \"key NAME [down|up]\""},
      {"idle now", "line 1: expected \"idle\""},
      {"screenshot", "line 1: expected \"screenshot NAME\""},
      {"screenshot ../x", "line 1: a screenshot name is letters, digits, \"_\" and \"-\""},
      {"screenshot a.png", "line 1: a screenshot name is letters, digits, \"_\" and \"-\""},
      {"quit 0", "line 1: expected \"quit\""},
      {"answer", "line 1: expected \"answer yes|no\""},
      {"answer maybe", "line 1: expected \"answer yes|no\""},
      {"answer yes no", "line 1: expected \"answer yes|no\""},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<ScriptedEvent> events;
    std::string error;
    EXPECT_FALSE(ParseEventScript(text, events, error)) << text;
    EXPECT_EQ(error, expected) << text;
  }
}

TEST(EventFile, AMalformedEventFileEndsTheRunWithStatusTwo) {
  testing::TestTitle title;
  title.Script("*define\ngame\n*start\nend\n");
  testing::RunResult r = title.RunWithEvents("click\nwait soon\n");
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("line 2: \"soon\" is not a number of milliseconds"),
            std::string::npos)
      << r.stderrText;
  // The option is passed directly here because the helper used above takes the events as text. The
  // named file is never created, and a file that cannot be read ends with the same status as a
  // malformed one.
  r = title.Run({"--events", title.Folder() + "/no-such-events"});
  EXPECT_EQ(r.exitStatus, 2);
}

}  // namespace
}  // namespace tarv::shell
