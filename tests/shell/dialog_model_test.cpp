// The dialog model's edit fields: typing and erasing by whole Shift-JIS
// characters within a byte limit.
#include <gtest/gtest.h>

#include "shell/dialog/dialog_model.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

using shell::DialogControl;

DialogControl Field(size_t limit, const std::string& utf8 = "") {
  DialogControl f;
  f.kind = shell::ControlKind::Edit;
  f.byteLimit = limit;
  shell::SetFieldText(f, ToSjis(utf8));
  return f;
}

void Type(DialogControl& f, const std::string& bytes) {
  for (char c : bytes) shell::TypeFieldByte(f, static_cast<uint8_t>(c));
}

TEST(DialogField, TypingKeepsWholeCharactersWithinTheLimit) {
  struct Case {
    size_t limit;
    std::string start, typed, result;  // UTF-8
  };
  for (const Case& c : {
           Case{3, "", "abcd", "abc"},
           Case{3, "ab", "あ", "ab"},    // one byte left: the pair does not fit
           Case{4, "ab", "あ", "abあ"},  // exactly fits
           Case{2, "", "ｱｲｳ", "ｱｲ"},     // half-width katakana are single bytes
           Case{10, "",
                "a\tb\x7f"
                "c",
                "abc"},  // control bytes are not typed
       }) {
    DialogControl f = Field(c.limit, c.start);
    Type(f, ToSjis(c.typed));
    EXPECT_EQ(f.text, ToSjis(c.result)) << c.limit << " " << c.typed;
    EXPECT_EQ(f.caret, f.text.size());
  }
}

TEST(DialogField, ALeadByteWithoutATrailByteIsDropped) {
  DialogControl f = Field(10);
  Type(f, std::string("\x82\x0a", 2));  // 0x0A cannot follow a lead byte
  Type(f, "x");
  EXPECT_EQ(f.text, "x");
}

TEST(DialogField, EditingMovesByCharacters) {
  DialogControl f = Field(20, "aあb");
  shell::MoveCaret(f, -1);
  EXPECT_EQ(f.caret, 3u);  // before "b", after the pair
  shell::MoveCaret(f, -1);
  EXPECT_EQ(f.caret, 1u);
  EXPECT_TRUE(shell::EraseAfterCaret(f));
  EXPECT_EQ(f.text, "ab");
  shell::MoveCaretToEnd(f, true);
  Type(f, ToSjis("い"));
  EXPECT_TRUE(shell::EraseBeforeCaret(f));
  EXPECT_TRUE(shell::EraseBeforeCaret(f));
  EXPECT_EQ(f.text, "a");
  shell::MoveCaretToEnd(f, false);
  EXPECT_FALSE(shell::EraseBeforeCaret(f));
  shell::MoveCaret(f, 5);
  EXPECT_EQ(f.caret, 1u);
  EXPECT_FALSE(shell::EraseAfterCaret(f));
}

TEST(DialogField, CuttingNeverSplitsACharacter) {
  std::string text = ToSjis("aあい");  // 5 bytes
  EXPECT_EQ(shell::CutAtCharacter(text, 5), text);
  EXPECT_EQ(shell::CutAtCharacter(text, 4), ToSjis("aあ"));
  EXPECT_EQ(shell::CutAtCharacter(text, 3), ToSjis("aあ"));
  EXPECT_EQ(shell::CutAtCharacter(text, 2), "a");
  EXPECT_EQ(shell::CutAtCharacter(text, 0), "");
  DialogControl f = Field(4, "aあい");
  EXPECT_EQ(f.text, ToSjis("aあ"));
}

TEST(DialogField, TypedCharactersWithoutAShiftJisFormAreRefused) {
  EXPECT_EQ(shell::TypedTextToSjis("a😀bあ한c"), ToSjis("abあc"));
  EXPECT_EQ(shell::TypedTextToSjis("ｱ①"), ToSjis("ｱ①"));
  EXPECT_EQ(shell::TypedTextToSjis(""), "");
}

}  // namespace
}  // namespace tarv::testing
