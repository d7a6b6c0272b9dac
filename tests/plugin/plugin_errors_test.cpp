// The plug-in commands' errors end the run with their report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/plugin/plugin_test_support.h"

namespace tarv::testing {
namespace {

struct ErrorCase {
  const char* name;
  const char* definitions;
  const char* story;
  const char* report;  // title, line feed, text
};

class PluginErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PluginErrors, EndTheRunWithTheReport) {
  const ErrorCase& c = GetParam();
  TestTitle title;
  // A library with only the layer functions: it lacks every other entry point.
  InstallPlugin(title, "layer", "ly.so");
  title.Script(StoryScript(c.definitions, c.story));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_THAT(r.stderrText, ::testing::StartsWith(std::string(c.report) + "\n")) << r.stderrText;
}

const ErrorCase kErrors[] = {
    {"ExecDllWithoutLibrary", "", "exec_dll \"none.dll/x\"\n",
     "エラー\nexec_dllへのDLL指定が不正です"},
    {"ExecDllWithoutMainFunction", "", "exec_dll \"ly.dll/x\"\n",
     "エラー\nexec_dllへのDLL指定が不正です"},
    {"SetlayerPastTheLastSlot", "setlayer 32,0,\"ly.dll\"\n", "", "エラー\nレイヤ番号が不正です"},
    {"SetlayerBeforeTheFirstSlot", "setlayer -1,0,\"ly.dll\"\n", "",
     "エラー\nレイヤ番号が不正です"},
    {"LayermessageWithoutLibrary", "setlayer 0,0,\"none.dll\"\n", "layermessage 0,\"x\"\n",
     "エラー\nそのレイヤにはメッセージ関数がありません。"},
    {"LayermessageOnAFreeSlot", "", "layermessage 3,\"x\"\n",
     "エラー\nそのレイヤにはメッセージ関数がありません。"},
    {"LayermessagePastTheLastSlot", "", "layermessage 32,\"x\"\n",
     "エラー\nそのレイヤにはメッセージ関数がありません。"},
    {"EffectWithoutEffectFunction", "", "bg #ff0000,99,100,\"ly.dll/x\"\n",
     "エラー\nエフェクトに指定したDLLが不正です"},
};

INSTANTIATE_TEST_SUITE_P(Cases, PluginErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// A layer whose library is missing is simply never called.
TEST(LayerWithoutLibrary, DrawsNothing) {
  TestTitle title;
  title.Script(
      StoryScript("setlayer 0,10,\"none.dll/x\"\n", "lsp 3,\"*0\"\nprint 1\nwait 100\n=ok\n"));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"=ok"});
}

}  // namespace
}  // namespace tarv::testing
