// exec_dll: a script plug-in's results reach getret, and the exported
// functions it calls answer from the engine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/plugin/plugin_test_support.h"

namespace tarv::testing {
namespace {

struct ScriptCase {
  const char* name;
  const char* definitions;
  const char* story;  // the lines before the results are shown
  std::vector<std::string> shown;
};

class ScriptPlugin : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptPlugin, LeavesItsResultsForGetret) {
  const ScriptCase& c = GetParam();
#ifdef TARV_SANITIZED_BUILD
  // Sanitizer builds export the sanitizer runtime from the program as well.
  if (std::string_view(c.name) == "OnlyTheTwentyFunctionsAreExported") {
    GTEST_SKIP() << "the sanitizer runtime is exported too";
  }
#endif
  TestTitle title;
  InstallPlugin(title, "script", "sp.so");
  WriteTestPictures(title);
  // A screen-size line (";mode320") stays the first line of the script.
  std::string definitions = c.definitions, header;
  if (definitions[0] == ';') {
    header = definitions.substr(0, definitions.find('\n') + 1);
    definitions.erase(0, header.size());
  }
  title.Script(header +
               StoryScript(definitions, std::string(c.story) + "getret %0\ngetret $0\n=%0\n=$0\n"));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, c.shown);
}

const ScriptCase kScriptCases[] = {
    {"SetsBothResults", "", "exec_dll \"sp.dll/set 42 hello\"\n", {Wide("42"), "=hello"}},
    {"NoParameterTextWithoutSlash", "", "exec_dll \"sp.dll\"\n", {Wide("0"), "="}},
    {"SeesTheCurrentTextResult",
     "",
     "exec_dll \"sp.dll/set 1 abc\"\nexec_dll \"sp.dll/append def\"\n",
     {Wide("1"), "=abcdef"}},
    {"WindowSize", ";mode320\n", "exec_dll \"sp.dll/size\"\n", {Wide("240"), "=320 240"}},
    // The headless backend lists no fonts, so the index is left alone.
    {"FontFace", "", "exec_dll \"sp.dll/font\"\n", {Wide("-1"), "=ＭＳ ゴシック"}},
    // 31 bytes and the terminator fill the face buffer.
    {"FontFaceIsCutToTheBuffer",
     "defaultfont \"abcdefghijklmnopqrstuvwxyz0123456789\"\n",
     "exec_dll \"sp.dll/font\"\n",
     {Wide("-1"), "=abcdefghijklmnopqrstuvwxyz01234"}},
    {"WindowToken", "", "exec_dll \"sp.dll/window\"\n", {Wide("1"), "="}},
    {"InstanceFindsTheExports", "", "exec_dll \"sp.dll/instance\"\n", {Wide("1"), "="}},
    // The program exports the twenty functions and nothing of its insides.
    {"OnlyTheTwentyFunctionsAreExported", "", "exec_dll \"sp.dll/exports\"\n", {Wide("20"), "="}},
    {"DoEventsBeforeAnyQuit", "", "exec_dll \"sp.dll/events\"\n", {Wide("0"), "="}},
    {"SpriteData",
     "",
     "lsp 7,\":a/3,100,0;c.bmp\",0,0\nexec_dll \"sp.dll/sprite 7\"\n",
     {Wide("3"), "=2 2 3"}},
    // Outside 0..999 nothing is touched and 0 comes back.
    {"SpriteDataPastTheLastSprite",
     "",
     "exec_dll \"sp.dll/sprite 1000\"\n",
     {Wide("0"), "=-1 -1 -1"}},
    {"SpriteDataBeforeTheFirstSprite",
     "",
     "exec_dll \"sp.dll/sprite -1\"\n",
     {Wide("0"), "=-1 -1 -1"}},
    {"SpriteDataOfTheLastSprite",
     "",
     "lsp 999,\":c;c.bmp\",0,0\nexec_dll \"sp.dll/sprite 999\"\n",
     {Wide("1"), "=12 2 1"}},
    {"DibOfAPicture", "", "exec_dll \"sp.dll/dib :c;c.bmp\"\n", {Wide("1"), "=12 2 0 37 38 39"}},
    {"DibOfAMissingPicture",
     "noloaderror\n",
     "exec_dll \"sp.dll/dib :c;missing.bmp\"\n",
     {Wide("0"), "=0 0 0 null"}},
    {"BltSpriteToOwnPicture",
     "",
     "lsp 5,\":c;c.bmp\",0,0\nexec_dll \"sp.dll/bltsp 5 2 2\"\n",
     {Wide("1"), "=030201 060504|272625 2a2928"}},
    // A picture smaller than the context leaves the rest untouched.
    {"BltSpriteToALargerPicture",
     "",
     "lsp 5,\":c;d.bmp\",0,0\nexec_dll \"sp.dll/bltsp 5 2 2\"\n",
     {Wide("1"), "=030201 000000|000000 000000"}},
    {"BltBackground",
     "",
     "bg #102030,1\nexec_dll \"sp.dll/bltbg 2 1\"\n",
     {Wide("1"), "=102030 102030"}},
    {"BltSpriteOfAFreeSlotPastTheEnd",
     "",
     "exec_dll \"sp.dll/bltsp 1000 1 1\"\n",
     {Wide("0"), "=000000"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptPlugin, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
