// The value readers on a script held in memory, with aliases, arrays,
// limits and logs set up directly: what they return, where they leave the
// position, and the errors they end the run with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "engine/statement_reader.h"
#include "engine/values.h"
#include "persist/logs.h"
#include "shell/headless/headless_platform.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Calls the value readers directly on one line of script, without running a title. A test fills
// aliases, arrays, limits or logs in the EngineState, sets the line with Script, calls a reader
// through S() and then checks the result and, through Rest, the bytes left over. Script replaces
// the text and rewinds the position but keeps the other state, so one test can read many lines
// against the same setup. Reader errors end the process, which is why they are checked with
// EXPECT_EXIT in a child process.
class ValueReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // In this style the child process starts the test program afresh and runs the test again up to
    // the EXPECT_EXIT, so SetUp and the statements before it must be repeatable.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    platform_ = shell::CreateHeadlessPlatform({});
    state_ = std::make_unique<EngineState>();
    state_->platform = platform_.get();
  }

  // The script text (UTF-8, stored as Shift-JIS) with the position at its start.
  void Script(const std::string& utf8) {
    // The length counts Shift-JIS bytes, not characters, and includes the line feed added here.
    // Rest looks for that line feed as its end mark.
    ScriptBuffer& b = state_->script.buffer;
    b.text = ToSjis(utf8) + "\n";
    b.length = static_cast<int32_t>(b.text.size());
    state_->script.position = 0;
  }
  // The script bytes from the position on, up to the line feed.
  std::string Rest() const {
    const std::string& text = state_->script.buffer.text;
    size_t p = static_cast<size_t>(state_->script.position);
    return text.substr(p, text.find('\n', p) - p);
  }
  void NumberAlias(const std::string& name, int32_t value) {
    // Name and value are tied by their index, so the two lists have to grow together.
    state_->values.numAliasNames.push_back(name);
    state_->values.numAliasValues.push_back(value);
  }
  void StringAlias(const std::string& name, const std::string& utf8) {
    state_->values.strAliasNames.push_back(name);
    state_->values.strAliasValues.push_back(ToSjis(utf8));
  }
  // Adds a zero-filled array the way a declaration would. A bound is the highest index, so a
  // dimension holds bound + 1 values: {2, 4} gives 3 * 5 = 15. With no bounds the total stays 1, a
  // single value. A later Dim may invalidate the returned reference.
  ArrayRecord& Dim(int32_t number, std::initializer_list<int32_t> bounds) {
    ArrayRecord a;
    a.arrayNumber = number;
    a.total = 1;
    for (int32_t b : bounds) {
      a.bounds[a.dimensionCount++] = b;
      a.total *= b + 1;
    }
    a.data.assign(static_cast<size_t>(a.total), 0);
    state_->values.arrays.push_back(std::move(a));
    return state_->values.arrays.back();
  }
  std::string StringExpression() {
    std::string out;
    ReadStringExpression(S(), out);
    return out;
  }

  EngineState& S() { return *state_; }

  // Declared before state_, which keeps a plain pointer to it: members are destroyed in reverse
  // order, so the state goes first.
  std::unique_ptr<shell::Platform> platform_;
  std::unique_ptr<EngineState> state_;
};

// The start of stderr for a script error: the title, then the text.
std::string ErrorPattern(const std::string& title, const std::string& text) {
  // "^" pins the match to the start of stderr; whatever follows the text, such as the location, is
  // not checked. Characters with a meaning in regular expressions are escaped, so that titles and
  // texts match literally.
  std::string pattern = "^";
  for (char c : title + "\n" + text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

TEST_F(ValueReaders, NumberAliasesIgnoreCase) {
  NumberAlias("ten", 10);
  NumberAlias("two", 2);
  // 10 * 2 + 10 = 30. The comma stays unread for whoever parses the next argument.
  Script("TEN * two + Ten,");
  EXPECT_EQ(EvaluateExpression(S()), 30);
  EXPECT_EQ(Rest(), ",");
}

TEST_F(ValueReaders, StringAliasesJoinAndCompare) {
  StringAlias("greeting", "こんにちは");
  Script("greeting + \"!\"");
  EXPECT_EQ(StringExpression(), ToSjis("こんにちは!"));
  Script("\"こんにちは\" == greeting");
  EXPECT_TRUE(EvaluateCondition(S()));
  S().values.strVars[1] = ToSjis("こんにちは");
  Script("$1 != GREETING");
  EXPECT_FALSE(EvaluateCondition(S()));
}

TEST_F(ValueReaders, AliasStartingWithFWorksOnTheRight) {
  NumberAlias("flag", 1);
  Script("1 == flag");
  EXPECT_TRUE(EvaluateCondition(S()));
  // The same alias fails on the left: a left side that begins with "f" is not read as a number
  // alias, a place it shares with the fchk condition.
  Script("flag == 1");
  EXPECT_EXIT(EvaluateCondition(S()), ::testing::ExitedWithCode(1),
              ErrorPattern("エラー", "if条件式が間違っています。"));
}

TEST_F(ValueReaders, ExpressionLeavesTheEndingByte) {
  struct Case {
    const char* script;
    int32_t value;
    const char* rest;
  };
  // Blanks behind the value are skipped, the ending byte is not. "mod" counts as an operator only
  // with a blank or tab behind it, so "10 mod%1" ends at 10 while "8 mod\t3" gives 2.
  const Case cases[] = {
      {"1 + 2 , x", 3, ", x"}, {"10 mod%1", 10, "mod%1"}, {"3 4", 3, "4"}, {"2 to 5", 2, "to 5"},
      {"7]", 7, "]"},          {"5 == 5", 5, "== 5"},     {"-%1", 0, ""},  {"8 mod\t3", 2, ""},
  };
  for (const Case& c : cases) {
    Script(c.script);
    EXPECT_EQ(EvaluateExpression(S()), c.value) << c.script;
    EXPECT_EQ(Rest(), c.rest) << c.script;
  }
}

TEST_F(ValueReaders, NumberValueSigns) {
  Script("+5");
  EXPECT_EQ(ReadNumberValue(S()), 0);
  EXPECT_EQ(Rest(), "+5");
  // A sign is treated unevenly: "+" is left in place, but "-" is consumed even if no digit follows
  // directly. Both then read as 0 without an error, unlike in an expression, where "-%1" negates
  // the variable.
  Script("-x");
  EXPECT_EQ(ReadNumberValue(S()), 0);
  EXPECT_EQ(Rest(), "x");
  Script("- 5");
  EXPECT_EQ(ReadNumberValue(S()), 0);
  EXPECT_EQ(Rest(), " 5");
  Script("-12  ,");
  EXPECT_EQ(ReadNumberValue(S()), -12);
  EXPECT_EQ(Rest(), ",");
}

TEST_F(ValueReaders, MultiDimensionalArrays) {
  ArrayRecord& a = Dim(3, {2, 4});
  ASSERT_EQ(a.total, 15);
  // Each element holds 100 plus its position in storage, so a result reveals the element read. The
  // last index runs fastest: ?3[1][2] is 1 * 5 + 2 = 7, hence 107.
  for (int32_t i = 0; i < 15; ++i) S().values.arrays[0].data[i] = 100 + i;
  S().values.numVars[1] = 1;
  struct Case {
    const char* script;
    int32_t value;
  };
  const Case cases[] = {
      {"?3[0][0]", 100},     {"?3[2][4]", 114},       {"?3[1][2]", 107},
      {"?3[%1+1][%1]", 111}, {"? 3 [ 1 ][ 3 ]", 108},
  };
  for (const Case& c : cases) {
    Script(c.script);
    EXPECT_EQ(ReadNumberValue(S()), c.value) << c.script;
  }
  Script("?3[2][1]");
  // The reader returns a reference into the array's storage, so assigning to it stores the value:
  // [2][1] is element 2 * 5 + 1 = 11.
  ReadArrayElement(S()) = -9;
  EXPECT_EQ(S().values.arrays[0].data[11], -9);
}

TEST_F(ValueReaders, ArrayWithoutDimensionsIsOneValue) {
  Dim(5, {});
  S().values.arrays[0].data[0] = 42;
  Script("?5 + 1");
  EXPECT_EQ(EvaluateExpression(S()), 43);
}

TEST_F(ValueReaders, RowFormNamesTheFirstElementOfTheRow) {
  Dim(2, {3, 2});
  Script("?2[1],");
  // The second argument is the number of trailing indexes left out. With bounds {3, 2} a row has 3
  // values, so ?2[1] names element 1 * 3 = 3, the start of row 1.
  int32_t* row = &ReadArrayElement(S(), 1);
  EXPECT_EQ(row, &S().values.arrays[0].data[3]);
  EXPECT_EQ(Rest(), ",");
}

TEST_F(ValueReaders, ArrayErrors) {
  Dim(3, {2, 4});
  Dim(5, {});
  struct Case {
    const char* script;
    int32_t dropped;
    const char* text;
  };
  // Given plus dropped indexes must equal the declared dimensions: ?3[1] fails with 0 dropped,
  // ?3[1][1] with 1. Range errors count dimensions from 1 and quote the highest index and the one
  // given. An undeclared array gets the same text as a wrong number of indexes.
  const Case cases[] = {
      {"?3[3][0]", 0, "配列の添字が宣言された範囲を超えています（第1次元 最大値2 指定値3）"},
      {"?3[0][5]", 0, "配列の添字が宣言された範囲を超えています（第2次元 最大値4 指定値5）"},
      {"?3[0][-1]", 0, "配列の添字が宣言された範囲を超えています（第2次元 最大値4 指定値-1）"},
      {"?3[1]", 0, "配列の添字指定が間違っています。"},
      {"?3[1][1][1]", 0, "配列の添字指定が間違っています。"},
      {"?3[1][1]", 1, "配列の添字指定が間違っています。"},
      {"?5", 1, "配列の添字指定が間違っています。"},
      {"?4[0]", 0, "配列の添字指定が間違っています。"},
      {"?3[1 2]", 0, "配列変数指定が間違っています。"},
      {"?3[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]", 0,
       "配列の添字指定が間違っています。"},
  };
  for (const Case& c : cases) {
    Script(c.script);
    EXPECT_EXIT(ReadArrayElement(S(), c.dropped), ::testing::ExitedWithCode(1),
                ErrorPattern("エラー", c.text))
        << c.script;
  }
}

TEST_F(ValueReaders, IntLimitsClampOnlyWhenApplied) {
  ValueState& v = S().values;
  // A pair of -1 and -1 means no limit, as %4 keeping its 25 shows. anyLimit is set by hand
  // because the test writes the tables directly.
  v.lowerLimit.fill(-1);
  v.upperLimit.fill(-1);
  v.lowerLimit[3] = 0;
  v.upperLimit[3] = 10;
  v.anyLimit = true;
  // A direct write is not clamped; 25 stays in %3 until ApplyIntLimits runs.
  v.numVars[3] = 25;
  v.numVars[4] = 25;
  ApplyIntLimits(S());
  EXPECT_EQ(v.numVars[3], 10);
  EXPECT_EQ(v.numVars[4], 25);
  v.numVars[3] = -5;
  ApplyIntLimits(S());
  EXPECT_EQ(v.numVars[3], 0);
}

TEST_F(ValueReaders, Colours) {
  Script("#FF8000");
  EXPECT_EQ(ReadColour(S()), 0xFF8000);
  // The colour is read without being consumed: the position stays on the "#". Leading blanks are
  // passed, as the next script shows, so a caller that goes on has to step over the colour itself.
  EXPECT_EQ(S().script.position, 0);
  Script("  #75fe1b,");
  EXPECT_EQ(ReadColour(S()), 0x75FE1B);
  EXPECT_EQ(Rest(), "#75fe1b,");
  for (const char* bad : {"#ff80g0", "#12345", "ff8000", "#"}) {
    Script(bad);
    EXPECT_EXIT(ReadColour(S()), ::testing::ExitedWithCode(1),
                ErrorPattern("構文エラー",
                             "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定して"
                             "ください。"))
        << bad;
  }
}

TEST_F(ValueReaders, LogChecksReadTheLogs) {
  // Both logs are switched on before anything is noted. File names match regardless of case and
  // slash direction, so "bg\A.BMP" answers for "bg/a.bmp"; labels ignore case too.
  S().persist.fileLogOn = 1;
  S().persist.labelLogOn = 1;
  NoteFileShown(S(), "bg\\A.BMP");
  NoteLabelPassed(S(), "scene1");
  struct Case {
    const char* script;
    bool holds;
  };
  const Case cases[] = {
      {"fchk \"bg/a.bmp\"", true},
      {"fchk \"bg/b.bmp\"", false},
      {"lchk *Scene1", true},
      {"lchk *scene2", false},
      {"lchk *scene1 && fchk \"BG\\A.bmp\"", true},
  };
  for (const Case& c : cases) {
    Script(c.script);
    EXPECT_EQ(EvaluateCondition(S()), c.holds) << c.script;
  }
  // Each condition picks the first string if the log has the entry and the second if not. The file
  // and scene1 are logged and x is not, giving "見た", "済" and "未".
  Script("(\"bg/a.bmp\")\"見た\" \"未見\"+[*scene1]\"済\"\"未\"+[*x]\"済\"\"未\"");
  EXPECT_EQ(StringExpression(), ToSjis("見た済未"));
}

TEST_F(ValueReaders, GetretStoresTheLastResult) {
  S().control.lastResult = 42;
  S().control.lastResultText = ToSjis("答え");
  Dim(3, {2});
  // DispatchCommand gets the name separately, so the script holds just the argument. The target's
  // kind selects the source: a number variable or array element takes lastResult, a string
  // variable takes lastResultText. Reading leaves the result in place for the next getret.
  Script("%5");
  DispatchCommand(S(), "getret");
  EXPECT_EQ(S().values.numVars[5], 42);
  Script("?3[2]");
  DispatchCommand(S(), "getret");
  EXPECT_EQ(S().values.arrays[0].data[2], 42);
  Script("$2");
  DispatchCommand(S(), "getret");
  EXPECT_EQ(S().values.strVars[2], ToSjis("答え"));
}

TEST_F(ValueReaders, GetretAppliesTheLimits) {
  ValueState& v = S().values;
  v.lowerLimit.fill(-1);
  v.upperLimit.fill(-1);
  v.lowerLimit[5] = 0;
  v.upperLimit[5] = 9;
  v.anyLimit = true;
  S().control.lastResult = 42;
  // The stored 42 exceeds the upper limit of %5 and ends up as 9, although the test never calls
  // ApplyIntLimits itself.
  Script("%5");
  DispatchCommand(S(), "getret");
  EXPECT_EQ(v.numVars[5], 9);
}

}  // namespace
}  // namespace tarv::testing
