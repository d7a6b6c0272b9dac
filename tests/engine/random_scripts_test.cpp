// Many small scripts made of random but well-formed statements over the
// built commands: whatever they do, a run ends with a status (done, script
// error, time limit), never with a crash or a hang.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Runs generated scripts in the engine and accepts exit status 0, 1 or 3 as a proper end. One test
// draws whole scripts from a seeded generator: Make lays out the program, and Statement fills in
// operands from the small helpers. The other sweeps a table of statements with braced defaults:
// Slots finds the braces, WithValue puts one extreme value in, and SweepScript wraps the result in
// a story that goes on drawing afterwards. Both load the picture from TileBmp and cap each run
// with a stall time and a time limit.
class ScriptMaker {
 public:
  // Under one compiler and standard library a seed gives the same script again, so the seed in a
  // failure message is enough to rebuild it. The language fixes neither the distribution's results
  // nor the order in which operands of + draw, so another build may differ.
  explicit ScriptMaker(uint32_t seed) : random_(seed) {}

  std::string Make() {
    std::string s =
        "*define\neffect 2,10,300\neffect 3,16,200\neffect 4,17,200\neffect 5,11,200\n"
        "effect 6,90,100\ngame\n*start\n";
    for (int sprite = 1; sprite <= 5; ++sprite) {
      s += "lsp " + std::to_string(sprite) + ",\"tile.bmp\"," + Number() + "," + Number() + "\n";
    }
    // The five labels match the range 0 to 4 that the goto in Statement draws from, so those jumps
    // find their target. They can go backwards, and such a loop may last until a limit ends the
    // run.
    for (int label = 0; label < 5; ++label) {
      s += "*l" + std::to_string(label) + "\n";
      int count = Pick(1, 8);
      for (int i = 0; i < count; ++i) s += Statement() + "\n";
    }
    // The end keeps the main flow from running into *sub. The statement inside *sub may itself be
    // gosub *sub, which nests again, or a goto that leaves without returning; kTitles therefore
    // has the stack error among its titles.
    return s + "end\n*sub\n" + Statement() + "\nreturn\n";
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // N comes from the array's type, so a string added to a list joins the draw by itself.
  template <size_t N>
  std::string One(const char* const (&choices)[N]) {
    return choices[Pick(0, static_cast<int>(N) - 1)];
  }
  std::string Number() {
    static const char* const kNumbers[] = {"0",  "1",   "2",     "10",    "100",
                                           "-1", "640", "99999", "-99999"};
    return One(kNumbers);
  }
  std::string Expression() {
    static const char* const kExpressions[] = {"1",         "-3",           "%1*2", "%2+%3",
                                               "(4 mod 3)", "2147483647+1", "-%1",  "[%1]"};
    return One(kExpressions);
  }
  // One draw in 31 takes a number from 0 to 5000. The others stay within 0 to 3, so that
  // statements keep reading and overwriting one another's variables.
  std::string Variable() { return std::to_string(Pick(0, 30) == 0 ? Pick(0, 5000) : Pick(0, 3)); }
  std::string Text() {
    static const char* const kTexts[] = {"\"abc\"", "\"日本語\"", "\"\"", "\"x,y\""};
    return One(kTexts);
  }
  std::string Picture() {
    if (Pick(0, 30) == 0) return "\"missing.bmp\"";
    static const char* const kPictures[] = {
        "\"tile.bmp\"", "\":c;tile.bmp\"", "\":a/2,100,0;tile.bmp\"", "\":s/20,20,0;#ffffff文字\""};
    return One(kPictures);
  }
  std::string Effect() { return std::to_string(Pick(0, 6)); }
  std::string Sprite() { return std::to_string(Pick(0, 30) == 0 ? Pick(-1, 1000) : Pick(1, 5)); }

  std::string Statement() {
    // The 27 outcomes are cases 0 to 25, with 26 going to default. A new case needs the upper
    // bound raised too, and that changes the scripts existing seeds give.
    switch (Pick(0, 26)) {
      case 0:
        return "mov %" + Variable() + "," + Expression();
      case 1:
        return "add %" + Variable() + "," + Expression();
      case 2:
        return "mov $" + Variable() + "," + Text();
      case 3:
        return "div %" + Variable() + "," + std::to_string(Pick(1, 9));
      case 4:
        return "bg " + Picture() + "," + Effect();
      case 5:
        return "bg black," + Effect();
      case 6:
        return "lsp " + Sprite() + "," + Picture() + "," + Number() + "," + Number();
      case 7:
        return "msp " + Sprite() + "," + Expression() + "," + Expression();
      case 8:
        return "csp " + Sprite();
      case 9:
        return "vsp " + Sprite() + "," + std::to_string(Pick(0, 1));
      case 10:
        return "print " + Effect();
      case 11:
        return "quake " + Number() + "," + Number();
      case 12:
        return "monocro #808080";
      case 13:
        return "textspeed " + Number();
      case 14:
        return "wait " + Number();
      case 15:
        return "click";
      case 16:
        return "locate " + Number() + "," + Number();
      case 17:
        return "mid $1," + Text() + "," + Number() + "," + Number();
      case 18:
        return "if %" + Variable() + " > " + Number() + " goto *l" + std::to_string(Pick(0, 4));
      case 19:
        return "gosub *sub";
      case 20:
        return "rnd %3," + std::to_string(Pick(1, 100));
      case 21:
        return "for %5 = 1 to " + Number() + ": next";
      case 22:
        return "textclear";
      case 23:
        return "puttext " + Text();
      case 24: {
        static const char* const kLines[] = {"こんにちは", "テキスト@", "長い文章が続きます。\\",
                                             "%1個の$1",   "「括弧」",  "あ@い@う\\"};
        return One(kLines);
      }
      case 25:
        return "nega " + std::to_string(Pick(0, 1));
      default:
        return "repaint";
    }
  }

  std::mt19937 random_;
};

// An 8x8 24-bit picture of four colours.
std::string TileBmp() {
  // The headers take 14 + 40 = 54 bytes and the pixels 8 * 8 * 3 = 192, so the size field holds
  // 246. A row is 24 bytes, already a multiple of four; a width that breaks this would need
  // padding bytes after each row.
  std::string bmp = "BM";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    bmp.push_back(static_cast<char>(v));
    bmp.push_back(static_cast<char>(v >> 8));
  };
  u32(54 + 8 * 8 * 3);
  u32(0);
  u32(54);
  u32(40);
  u32(8);
  u32(8);
  u16(1);
  u16(24);
  // These 24 bytes complete the 40-byte header: no compression, with the image size, resolution
  // and palette counts left at zero.
  for (int i = 0; i < 6; ++i) u32(0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The bytes are blue, green, red, and a positive height stores the bottom row first. So x <
      // 4 with y < 4 is the lower left quarter, and its 255, 255, 0 is cyan.
      bmp.push_back(static_cast<char>(x < 4 ? 255 : 0));
      bmp.push_back(static_cast<char>(y < 4 ? 255 : 0));
      bmp.push_back(static_cast<char>(x < 4 && y < 4 ? 0 : 200));
    }
  }
  return bmp;
}

TEST(RandomScripts, EndWithAStatusNeverACrash) {
  // With status 1, the first line of stderr must be one of these. That tells a script error from
  // another failure that also exits with 1, and an error with a title not listed here fails the
  // test.
  const std::set<std::string> kTitles = {"構文エラー",       "スタックエラー",   "エラー",
                                         "ラベルエラー",     "実行時エラー",     "命令エラー",
                                         "スクリプトエラー", "０除算エラー",     "タグエラー",
                                         "ロードエラー",     "パラメータエラー", "エラー！"};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    TestTitle title;
    title.WriteBytes("tile.bmp", TileBmp());
    title.SetEnvironment("TARV_STALL_MS=500");  // a loop that never waits ends sooner
    title.Script(ScriptMaker(seed).Make());
    RunResult r = title.Run({"--limit-ms", "3000"});
    ASSERT_TRUE(r.exitStatus == 0 || r.exitStatus == 1 || r.exitStatus == 3)
        << "seed " << seed << " status " << r.exitStatus << "\n"
        << r.stderrText;
    if (r.exitStatus == 1) {
      std::string title_line = r.stderrText.substr(0, r.stderrText.find('\n'));
      EXPECT_TRUE(kTitles.count(title_line)) << "seed " << seed << ": " << r.stderrText;
    }
  }
}

// One built command with numeric arguments written "{default}": the sweep
// puts each extreme value into one argument at a time, the others keep
// their defaults. Commands of the definition block stand before `game`.
struct SweptCommand {
  const char* statement;
  bool inDefinitionBlock = false;
};

// Numbers without braces stay fixed, for instance where a later command in the row needs the same
// sprite, as in lsp 2 with vsp 2,1. Each braced argument costs seven engine runs, so the first
// row, with four, takes 28.
const SweptCommand kSweptCommands[] = {
    {"lsp {1},\"tile.bmp\",{10},{10},{128}"},
    {"lsph {1},\"tile.bmp\",{10},{10}"},
    {"lsp 2,\":s/24,24,0;#ffffff文字\",{10},{10}:vsp 2,1"},
    {"msp {1},{5},{5},{10}"},
    {"amsp {1},{5},{5},{10}"},
    {"csp {1}"},
    {"vsp {1},{1}"},
    {"cell {1},{1}"},
    {"getspsize {1},%1,%2"},
    {"getspmode %1,{1}"},
    {"spreload {1}"},
    {"spwait {1}"},
    {"strsp 3,\"文字列\",{10},{10},{5},{2},{24},{24},{0},{0},{1},{1}"},
    {"strsph 3,\"文字列\",{10},{10},{5},{2},{24},{24},{0},{0},{1},{1}:vsp 3,1"},
    {"bg \"tile.bmp\",{1}"},
    {"bgalia {10},{10},{100},{100}:bg \"tile.bmp\",1"},
    {"ld c,\"tile.bmp\",{1}"},
    {"cl c,{1}"},
    {"tal c,{128},{1}"},
    {"humanz {500}"},
    {"humanpos {100},{320},{540}"},
    {"underline {400}", true},
    {"print {1}"},
    {"effect 7,{10},{300}", true},
    {"effect 8,18,{300},\"tile.bmp\"", true},
    {"quake {5},{100}"},
    {"quakex {3},{200}"},
    {"quakey {3},{200}"},
    {"flushout {200}"},
    {"nega {1}"},
    {"seteffectspeed {1}"},
    {"humanorder \"lcr\",{1}"},
    {"windoweffect {10},{300}"},
    {"effectblank {30}", true},
    {"setwindow {8},{16},{20},{5},{24},{24},{0},{2},{10},{1},{1},#999999,{0},{0},{639},{479}"},
    {"setwindow {8},{16},{20},{5},{24},{24},{0},{2},{10},{1},{1},\"tile.bmp\",{0},{0}"},
    {"tateyoko 1:setwindow {8},{16},{20},{5},{24},{24},{0},{2},{10},{1},{1},#999999,{0},{0},{639},"
     "{479}"},
    {"setwindow3 {8},{16},{20},{5},{24},{24},{0},{2},{10},{1},{1},#999999,{0},{0},{639},{479}"},
    {"shadedistance {2},{2}"},
    {"spfont \"ＭＳ ゴシック\",{24},{24},{0},{0},{1},{1}:strsp 4,\"字\",0,0,2,1,24,24,0,0,1,1"},
    {"setcolor {1},#ff0000"},
    {"mojitype {0}"},
    {"tateyoko {1}"},
    {"textmode {1}"},
    {"erasetextwindow {1}"},
    {"windowchip {1}", true},
    {"textspeed {10}"},
    {"settextspeed {0},{100}", true},
    {"defaultspeed {10},{20},{40}", true},
    {"automode_time {1000}"},
    {"automode_time2 {100},{1000},{5000}"},
    {"autoclick {100}"},
    {"clickstr \"。\",{2}", true},
    {"linepage2 {2}", true},
    {"rubyon {10},{10}"},
    {"rubyon2 {10},{10}"},
    {"indent {2}"},
    {"locate {2},{2}:getcursorpos %1,%2:getnextline %1,%2"},
    {"wait {10}"},
    {"delay {10}"},
    {"textbtnstart {1}"},
    {"kidokumode {1}"},
    {"setcursor {0},\"tile.bmp\",{0},{0}"},
    {"abssetcursor {1},\"tile.bmp\",{10},{10}"},
    {"bar {1},{50},{10},{10},{100},{10},{100},#ff0000:print 1"},
    {"prnum {1},{123},{10},{10},{16},{16},#ffffff:print 1"},
    {"lsp2 {1},\"tile.bmp\",{100},{100},{100},{100},{45},{200}:print 1"},
    {"lsp2 1,\"tile.bmp\",100,100,100,100,45:msp2 {1},{5},{5},{10},{10},{30},{10}:print 1"},
    {"lsp2 1,\"tile.bmp\",100,100,100,100,45:amsp2 {1},{5},{5},{10},{10},{30},{10}:print 1"},
    {"lsp2 1,\"tile.bmp\",100,100,100,100,45:vsp2 {1},{0}:csp2 {1}"},
    {"drawclear:drawsp {1},{0},{255},{10},{10}:draw"},
    {"drawclear:drawsp2 {1},{0},{255},{10},{10},{100},{100},{45}:draw"},
    {"drawclear:drawsp3 {1},{0},{255},{10},{10},{1000},{0},{0},{1000}:draw"},
    {"drawfill {10},{20},{30}:drawbg2 {10},{10},{100},{100},{45}:drawtext:draw"},
    {"btndef \"tile.bmp\":btn {1},{0},{0},{10},{10},{0},{0}:blt {0},{0},{8},{8},{0},{0},{8},{8}"},
    {"btndef \"tile.bmp\":spbtn {1},{1}:delbtn {1}:btncancel {1}"},
    {"btndef \"tile.bmp\":btn 1,0,0,10,10,0,0:btntime {100}:btnwait %1"},
    {"chvol {1},{50}:sevol {50}:bgmvol {50}:mp3vol {50}"},
    {"resettimer:waittimer {10}"},
    {"getlog $1,{1}:checkpage %1,{1}"},
    {"logsp2 4,\"字\",{10},{10},{24},{24},{0},{0}"},
    {"mov %1,{5}:add %1,{5}:sub %1,{5}:mul %1,{5}"},
    {"mov %1,{5}:inc %1:dec %1"},
    {"mov %1,{5}:div %1,{5}:mod %1,{5}"},
    {"rnd %1,{5}"},
    {"rnd2 %1,{1},{5}"},
    {"sin %1,{30}:cos %1,{30}:tan %1,{30}"},
    {"mov3 %1,{1},{2},{3}"},
    {"itoa $1,{5}:itoa2 $2,{5}"},
    {"mid $1,\"abcdef\",{1},{3}"},
    {"dim ?1[{3}]:mov ?1[{1}],5"},
    {"intlimit {1},{0},{10}:mov %1,20"},
    {"numalias big,{5}", true},
    {"skip {1}"},
    {"tablegoto {0},*l0"},
    {"for %1={1} to {3} step {1}:next"},
    {"if %1 > {3} mov %2,1"},
    {"mov %3,{5}:if %3 <= {5} mov %2,1"},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
// Failures then show the statement instead of raw bytes.
void PrintTo(const SweptCommand& command, std::ostream* out) {
  *out << command.statement;
}

// The values each argument is swept through.
const char* const kExtremeValues[] = {
    "2147483647", "-2147483647-1", "1073741824", "-1073741824", "65536", "0", "-1"};

struct Slot {
  size_t open, close;
};

// Each opening brace needs its closing one, without nesting. For "msp {1},{5}" the slots are 4 to
// 6 and 8 to 10, the positions of the braces themselves.
std::vector<Slot> Slots(const std::string& statement) {
  std::vector<Slot> slots;
  for (size_t at = statement.find('{'); at != std::string::npos; at = statement.find('{', at)) {
    size_t end = statement.find('}', at);
    slots.push_back({at, end});
    at = end;
  }
  return slots;
}

// The statement with argument `chosen` set to `value` and the others at
// their defaults.
std::string WithValue(const std::string& statement, size_t chosen, const std::string& value) {
  // Take "msp {1},{5}" with chosen 1 and value 0. The first pass adds "msp " and the default 1 and
  // moves from to 7; the second adds the comma and 0 and moves it to 11. That is the string's
  // length, where substr still gives an empty tail, so the result is "msp 1,0".
  std::vector<Slot> slots = Slots(statement);
  std::string out;
  size_t from = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    out += statement.substr(from, slots[i].open - from);
    out += i == chosen ? value
                       : statement.substr(slots[i].open + 1, slots[i].close - slots[i].open - 1);
    from = slots[i].close + 1;
  }
  return out + statement.substr(from);
}

// What a title does after the swept statement: draws text with both waits,
// sprites and standing pictures, so that stored geometry is used.
std::string SweepScript(const SweptCommand& command, const std::string& statement) {
  // Effects 7 and 8 are defined ahead of the swept statement, so in the rows that sweep an effect
  // the swept definition comes second. The print 7 and print 8 at the end of the story then use
  // these numbers.
  std::string s = "*define\neffect 7,10,300\neffect 8,18,300,\"tile.bmp\"\n";
  if (command.inDefinitionBlock) s += statement + "\n";
  s += "game\n*start\nlsp 1,\"tile.bmp\",10,10\n";
  if (!command.inDefinitionBlock) s += statement + "\n";
  return s +
         "*l0\nあいうえお@かきくけこ\\\nld l,\"tile.bmp\",1\nlsp 5,\"tile.bmp\",0,0\n"
         "msp 5,3,3\nprint 1\nさしすせそ。たちつてと。\\\ntexthide:textshow:textoff:texton\n"
         "setwindow2 #112233\nなにぬ@(漢字/かんじ)ね\\\ngetcursorpos %1,%2:getnextline "
         "%1,%2\nprint 7\nprint "
         "8\nend\n";
}

class ExtremeArguments : public ::testing::TestWithParam<SweptCommand> {};

// A row needs at least one braced argument, since with none the loops do nothing and the test
// passes without starting the engine. The picture is written once per row, the script before each
// run.
TEST_P(ExtremeArguments, EndWithAStatusNeverACrash) {
  const std::string statement = GetParam().statement;
  size_t slot_count = Slots(statement).size();
  TestTitle title;
  title.WriteBytes("tile.bmp", TileBmp());
  title.SetEnvironment("TARV_STALL_MS=500");
  for (size_t slot = 0; slot < slot_count; ++slot) {
    // The first two values are the ends of the 32-bit range. 1073741824 leaves that range when
    // doubled and 65536 when squared, while 0 and -1 reach divisors, sizes and counts.
    for (const char* value : kExtremeValues) {
      std::string swept = WithValue(statement, slot, value);
      title.Script(SweepScript(GetParam(), swept));
      RunResult r = title.Run({"--limit-ms", "3000"});
      ASSERT_TRUE(r.exitStatus == 0 || r.exitStatus == 1 || r.exitStatus == 3)
          << swept << ": status " << r.exitStatus << "\n"
          << r.stderrText;
      if (r.exitStatus == 1) {
        std::string message = r.stderrText;
        // A sanitizer can end the process with status 1 as well, so the text is searched for the
        // words its reports carry.
        EXPECT_EQ(message.find("runtime error"), std::string::npos) << swept << ": " << message;
        EXPECT_EQ(message.find("Sanitizer"), std::string::npos) << swept << ": " << message;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachBuiltCommand, ExtremeArguments, ::testing::ValuesIn(kSweptCommands),
                         [](const ::testing::TestParamInfo<SweptCommand>& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores. The leading word is cut at the first other character and
                           // the row's index added, so the two plain lsp rows become lsp_0 and
                           // lsp_2. Inserting a row renames those after it.
                           std::string name = info.param.statement;
                           size_t end = 0;
                           while (end < name.size() &&
                                  (std::isalnum(static_cast<unsigned char>(name[end])) ||
                                   name[end] == '_')) {
                             ++end;
                           }
                           name = name.substr(0, end);
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace
}  // namespace tarv::testing
