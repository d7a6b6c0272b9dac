// The script side of the text hooks, with the text display's state set up
// directly: texec and texec2 finishing an interrupted wait, and return
// from the right-click routine resuming the interrupted click wait.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "engine/statement_reader.h"
#include "shell/headless/headless_platform.h"

namespace tarv::testing {
namespace {

class TextHooks : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = shell::CreateHeadlessPlatform({});
    state_ = std::make_unique<EngineState>();
    state_->platform = platform_.get();
    state_->script.buffer.text = "\n";
    state_->script.buffer.length = 1;
    state_->text.cursorColumn = 4;
    state_->text.cursorLine = 2;
    state_->text.backlog.current = "page";
  }
  void Interrupted(int32_t kind, int32_t at_line_end) {
    state_->control.inTextgosub = 1;
    state_->control.textgosubWaitKind = kind;
    state_->control.textgosubAtLineEnd = at_line_end;
  }
  EngineState& S() { return *state_; }

  std::unique_ptr<shell::Platform> platform_;
  std::unique_ptr<EngineState> state_;
};

TEST_F(TextHooks, OutsideTheRoutineNothingHappens) {
  DispatchCommand(S(), "texec");
  DispatchCommand(S(), "texec2");
  EXPECT_EQ(S().text.cursorColumn, 4);
  EXPECT_EQ(S().text.backlog.current, "page");
  EXPECT_EQ(S().control.pageClearPending, 0);
}

TEST_F(TextHooks, TexecEndsThePageAtOnce) {
  Interrupted(1, 0);
  DispatchCommand(S(), "texec");
  EXPECT_EQ(S().control.inTextgosub, 0);
  EXPECT_EQ(S().text.cursorColumn, 0);
  EXPECT_EQ(S().text.cursorLine, 0);
  EXPECT_EQ(S().text.backlog.current, "");
  EXPECT_EQ(S().control.pageClearPending, 0);
}

TEST_F(TextHooks, Texec2LeavesThePageClearForTheNextText) {
  Interrupted(1, 0);
  DispatchCommand(S(), "texec2");
  EXPECT_EQ(S().control.inTextgosub, 0);
  EXPECT_EQ(S().control.pageClearPending, 1);
  EXPECT_EQ(S().text.backlog.current, "page");
}

TEST_F(TextHooks, ClickWaitAtLineEndStartsANewLine) {
  Interrupted(0, 1);
  DispatchCommand(S(), "texec");
  EXPECT_EQ(S().text.cursorColumn, 0);
  EXPECT_EQ(S().text.cursorLine, 3);
}

TEST_F(TextHooks, ClickWaitInsideALineKeepsTheCursor) {
  Interrupted(0, 0);
  DispatchCommand(S(), "texec2");
  EXPECT_EQ(S().text.cursorColumn, 4);
  EXPECT_EQ(S().text.cursorLine, 2);
  EXPECT_EQ(S().control.pageClearPending, 0);
}

// Returns from the right-click routine entered during a wait of `kind`;
// gives what the text display was handed (one text log line each).
std::string ReturnFromRightClickRoutine(EngineState& state, shell::Platform& platform,
                                        int32_t kind) {
  // One log per kind: the tests of the kinds run in parallel.
  std::string log_path = ::testing::TempDir() + "/text_hooks_log" + std::to_string(kind) + ".txt";
  EXPECT_TRUE(platform.OpenTextLog(log_path));
  state.control.callStack.entries[0] = 0;
  state.control.callStack.depth = 1;
  state.control.inRightClickRoutine = 1;
  state.control.interruptedWaitKind = kind;
  DispatchCommand(state, "return");
  platform.FlushTextLog();
  EXPECT_EQ(state.control.inRightClickRoutine, 0);
  EXPECT_EQ(state.control.callStack.depth, 0);
  EXPECT_EQ(state.script.position, 0);
  std::string logged;
  if (std::FILE* f = std::fopen(log_path.c_str(), "rb")) {
    char line[16] = {};
    while (std::fgets(line, sizeof line, f)) logged += line;
    std::fclose(f);
  }
  return logged;
}

TEST_F(TextHooks, ReturnFromTheRightClickRoutineResumesTheClickWait) {
  EXPECT_EQ(ReturnFromRightClickRoutine(S(), *platform_, 0), "@\n");
}

TEST_F(TextHooks, ReturnFromTheRightClickRoutineResumesThePageWait) {
  EXPECT_EQ(ReturnFromRightClickRoutine(S(), *platform_, 1), "\\\n");
}

// A selection sets kind 2: it goes on by itself, so nothing is drawn.
TEST_F(TextHooks, ReturnFromTheRightClickRoutineOfASelectionResumesNoWait) {
  EXPECT_EQ(ReturnFromRightClickRoutine(S(), *platform_, 2), "");
}

}  // namespace
}  // namespace tarv::testing
