// Many small scripts made of random but well-formed statements over the
// built commands: whatever they do, a run ends with a status (done, script
// error, time limit), never with a crash or a hang.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

class ScriptMaker {
 public:
  explicit ScriptMaker(uint32_t seed) : random_(seed) {}

  std::string Make() {
    std::string s =
        "*define\neffect 2,10,300\neffect 3,16,200\neffect 4,17,200\neffect 5,11,200\n"
        "effect 6,90,100\ngame\n*start\n";
    for (int sprite = 1; sprite <= 5; ++sprite) {
      s += "lsp " + std::to_string(sprite) + ",\"tile.bmp\"," + Number() + "," + Number() + "\n";
    }
    for (int label = 0; label < 5; ++label) {
      s += "*l" + std::to_string(label) + "\n";
      int count = Pick(1, 8);
      for (int i = 0; i < count; ++i) s += Statement() + "\n";
    }
    return s + "end\n*sub\n" + Statement() + "\nreturn\n";
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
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
  for (int i = 0; i < 6; ++i) u32(0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bmp.push_back(static_cast<char>(x < 4 ? 255 : 0));
      bmp.push_back(static_cast<char>(y < 4 ? 255 : 0));
      bmp.push_back(static_cast<char>(x < 4 && y < 4 ? 0 : 200));
    }
  }
  return bmp;
}

TEST(RandomScripts, EndWithAStatusNeverACrash) {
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

}  // namespace
}  // namespace tarv::testing
