// Action strings as spstr (and exbtn) run them: which sprites they hide,
// move and show, and the strings they refuse.
#include <gtest/gtest.h>

#include "tests/sound/sound_log_reader.h"
#include "tests/sound/wav_builder.h"
#include "tests/text/button_test_support.h"

namespace tarv::testing {
namespace {

// Sprites 1 and 2 shown, 3 hidden (two cells: red, green); slot 4 is empty.
std::string Story(const std::string& lines) {
  return "*define\ngame\n*start\nlsp 1,\":c;blue.bmp\",0,0\nlsp 2,\":c;blue.bmp\",30,0\n"
         "lsph 3,\":c/2,0,3;cells.bmp\",60,0\n" +
         lines + "end\n";
}

void WritePictures(TestTitle& title) {
  WriteBmpPicture(title, "blue.bmp", 20, 20, [](int32_t, int32_t) { return 0x0000FFu; });
  WriteBmpPicture(title, "cells.bmp", 40, 20,
                  [](int32_t x, int32_t) { return x < 20 ? 0xFF0000u : 0x00FF00u; });
}

struct VisibilityCase {
  const char* action;
  const char* printed;  // visibility of sprites 1, 2, 3
};

TEST(ActionString, HidesAndShowsSprites) {
  const VisibilityCase cases[] = {
      {"C1", "０１０"},
      {"c2", "１００"},
      {"C1 P3", "０１１"},     // a space between
                               // commands is skipped
      {"C1\tP3,1", "０１１"},  // and a tab
      {"C0-2", "０００"},
      {"C2-1", "１１０"},      // an empty range
      {"C0-99999", "０００"},  // a range is kept inside the sprite table
      {"C4", "１１０"},        // an empty slot is left alone
      {"P4", "１１０"},
      {"M4,1,2", "１１０"},
      {"M3,5,6", "１１１"},
      {"", "１１０"},
  };
  for (const VisibilityCase& c : cases) {
    TestTitle title;
    WritePictures(title);
    title.Script(Story(std::string("spstr \"") + c.action +
                       "\"\ngetspmode %1,1\ngetspmode %2,2\ngetspmode %3,3\n%1%2%3\n"));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 0) << c.action << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{c.printed}) << c.action;
  }
}

// "M" moves and shows; "P" picks the cell, limited to the cells there are.
TEST(ActionString, MovesAndPicksCells) {
  TestTitle title;
  WritePictures(title);
  title.Script(
      Story("spstr \"M3,200,100 P3,1\"\nprint 1\nclick\nspstr \"P3,7 M1,300,-10\"\n"
            "print 1\nclick\n"));
  RunResult r =
      title.RunWithEvents("idle\nscreenshot first\nclick\nidle\nscreenshot second\nclick\n",
                          {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface first = ReadShot(title, "first"), second = ReadShot(title, "second");
  EXPECT_EQ(ShotPixel(first, 200, 100), 0x00FF00u);
  EXPECT_EQ(ShotPixel(first, 219, 119), 0x00FF00u);
  EXPECT_EQ(ShotPixel(first, 60, 0), 0u);
  EXPECT_EQ(ShotPixel(second, 200, 100), 0x00FF00u);  // cell 7 is the last cell, 1
  EXPECT_EQ(ShotPixel(second, 300, 0), 0x0000FFu);    // moved partly above the screen
  EXPECT_EQ(ShotPixel(second, 300, 9), 0x0000FFu);
  EXPECT_EQ(ShotPixel(second, 300, 10), 0u);
  EXPECT_EQ(ShotPixel(second, 0, 0), 0u);
}

TEST(ActionString, MalformedStringsAreScriptErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"X1", "拡張ボタン指定が間違っています：X1"},
      {"P1000", "拡張ボタン指定が間違っています：P1000"},
      {"M1000,0,0", "拡張ボタン指定が間違っています：M1000,0,0"},
      {"C1000", "拡張ボタン指定が間違っています：C1000"},
      {"M1,2", "拡張ボタン指定が間違っています：M1,2"},
      {"S1(a)", "拡張ボタン指定が間違っています：S1(a)"},
      {"S1,a", "拡張ボタン指定が間違っています：S1,a"},
      {"S200,(a)", "拡張ボタン指定が間違っています：S200,(a)"},
      {"P1234567890123456789", "数字が長すぎます。:P1234567890123456789"},
  };
  for (const auto& [action, message] : cases) {
    TestTitle title;
    WritePictures(title);
    title.Script(Story(std::string("spstr \"") + action + "\"\n"));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << action;
    EXPECT_NE(r.stderrText.find(message), std::string::npos) << action << r.stderrText;
  }
}

TEST(ActionString, EighteenDigitsAreAccepted) {
  TestTitle title;
  WritePictures(title);
  title.Script(Story("spstr \"C000000000000000001\"\ngetspmode %1,1\n%1\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"０"});
}

// "S" plays a sound effect on a channel; an empty name stops the channel.
TEST(ActionString, PlaysAndStopsSoundEffects) {
  TestTitle title;
  WritePictures(title);
  title.WriteBytes("se.wav", PcmWave(22050, 22050));  // one second
  title.Script(Story("spstr \"S199,(se.wav) S3,(se.wav)\"\nwait 100\nspstr \"S3,()\"\nwait 100\n"));
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  ASSERT_EQ(run.Find("se", "start", "199").size(), 1u) << run.Text();
  EXPECT_EQ(run.Find("se", "start", "199")[0].Field("file"), "se.wav");
  ASSERT_EQ(run.Find("se", "start", "3").size(), 1u) << run.Text();
  ASSERT_EQ(run.Find("se", "stop", "3").size(), 1u) << run.Text();
  EXPECT_EQ(run.Find("se", "stop", "3")[0].ms, run.Find("se", "start", "3")[0].ms + 100);
  for (const SoundEvent& e : run.Find("se", "stop", "199")) {
    EXPECT_NE(e.Field("reason"), "command") << run.Text();
  }
}

}  // namespace
}  // namespace tarv::testing
