// The event file's lines for typing and dialogs: text "STRING" and dialog.
#include <gtest/gtest.h>

#include "shell/headless/events.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// A message of another kind is reported as a failure, but its code is still collected, so the
// caller's comparison also shows where it stood.
std::vector<int32_t> Codes(const shell::ScriptedEvent& event) {
  std::vector<int32_t> codes;
  for (const shell::Message& m : event.messages) {
    EXPECT_EQ(m.kind, shell::MessageKind::Char);
    codes.push_back(m.code);
  }
  return codes;
}

TEST(TextEvent, TypesTheShiftJisBytes) {
  struct Case {
    const char* line;
    std::string sjis;
  };
  for (const Case& c : {
           Case{"text \"ab\"", "ab"},
           Case{"text \"あ\"", ToSjis("あ")},
           Case{"text \"a \\\"b\\\" \\\\\"", "a \"b\" \\"},
           // A "#" inside the quotes is text; after them it starts a comment.
           Case{"text \"#1\" # the first", "#1"},
           Case{"  text   \"x\"", "x"},
           Case{"text \"\"", ""},
       }) {
    std::vector<shell::ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(shell::ParseEventScript(std::string(c.line) + "\n", events, error))
        << c.line << ": " << error;
    ASSERT_EQ(events.size(), 1u) << c.line;
    std::vector<int32_t> expected;
    // The cast matters where char is signed: "あ" is the bytes 0x82 0xA0, which must be expected as
    // 130 and 160, not as negative numbers.
    for (char b : c.sjis) expected.push_back(static_cast<unsigned char>(b));
    EXPECT_EQ(Codes(events[0]), expected) << c.line;
  }
}

// A quoted string must be the whole argument, closed on its line, and the only escapes shown as
// accepted are for a quote and a backslash; "\n" is refused. A character that Shift-JIS lacks
// rejects the line instead of being dropped.
TEST(TextEvent, MalformedLines) {
  for (const char* bad : {
           "text\n",
           "text abc\n",
           "text \"abc\n",
           "text \"a\" b\n",
           "text \"\\n\"\n",
           "text x \"a\"\n",
           // No Shift-JIS form.
           "text \"😀\"\n",
           "text \"한\"\n",
       }) {
    std::vector<shell::ScriptedEvent> events;
    std::string error;
    EXPECT_FALSE(shell::ParseEventScript(bad, events, error)) << bad;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
}

// The value travels in x, and delta tells whether one was given. "dialog 1009" therefore has delta
// 0 and x 0, which stays distinct from a line that passes a value of 0.
TEST(DialogEvent, ActsByResourceNumber) {
  struct Case {
    const char* line;
    int32_t code;
    int32_t delta;
    int32_t value;
  };
  for (const Case& c : {
           Case{"dialog 1006 40", 1006, 1, 40},
           Case{"dialog 1009", 1009, 0, 0},
           Case{"dialog close", shell::kDialogCloseBox, 0, 0},
           Case{"dialog 65535 -2147483648", 65535, 1, INT32_MIN},
           Case{"dialog 1 2147483647", 1, 1, INT32_MAX},
       }) {
    std::vector<shell::ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(shell::ParseEventScript(std::string(c.line) + "\n", events, error)) << error;
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].messages.size(), 1u);
    const shell::Message& m = events[0].messages[0];
    EXPECT_EQ(m.kind, shell::MessageKind::Dialog) << c.line;
    EXPECT_EQ(m.code, c.code) << c.line;
    EXPECT_EQ(m.delta, c.delta) << c.line;
    EXPECT_EQ(m.x, c.value) << c.line;
  }
  // Several of these lie one step outside a bound accepted above: 65536 for the number, and
  // 2147483648 and -2147483649 for the value. "close" takes no value.
  for (const char* bad :
       {"dialog\n", "dialog 65536\n", "dialog -1\n", "dialog 1 2147483648\n",
        "dialog 1 -2147483649\n", "dialog 1 x\n", "dialog close 1\n", "dialog 1 2 3\n"}) {
    std::vector<shell::ScriptedEvent> events;
    std::string error;
    EXPECT_FALSE(shell::ParseEventScript(bad, events, error)) << bad;
  }
}

TEST(KeyEvent, FieldEditingKeys) {
  std::vector<shell::ScriptedEvent> events;
  std::string error;
  ASSERT_TRUE(
      shell::ParseEventScript("key Backspace\nkey Delete\nkey Home\nkey End\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 4u);
  // Backspace types its character, as the window delivers it.
  ASSERT_EQ(events[0].messages.size(), 3u);
  EXPECT_EQ(events[0].messages[1].kind, shell::MessageKind::Char);
  EXPECT_EQ(events[0].messages[1].code, '\b');
  // Delete has only its key down and key up, since it types no character; Backspace has a third
  // message between them.
  EXPECT_EQ(events[1].messages.size(), 2u);
}

}  // namespace
}  // namespace tarv::testing
