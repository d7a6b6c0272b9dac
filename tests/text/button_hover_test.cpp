// Hover drawing of the button wait, read back from screenshots: sprite
// buttons show cell 1, picture buttons the btndef picture's region, action
// buttons run their action strings; transbtn hits only opaque pixels.
#include <gtest/gtest.h>

#include "tests/text/button_test_support.h"

namespace tarv::testing {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Two cells of 20x20: red, then green.
void WriteCells(TestTitle& title) {
  WriteBmpPicture(title, "cells.bmp", 40, 20,
                  [](int32_t x, int32_t) { return x < 20 ? kRed : kGreen; });
}

const char* kHoverEvents =
    "idle\nscreenshot start\nmove 110 110\nwait 20\nscreenshot hovered\nmove 400 400\n"
    "wait 20\nscreenshot left\nclick 110 110\n";

TEST(ButtonHover, ASpriteButtonShowsCellOneWhileHovered) {
  TestTitle title;
  WriteCells(title);
  title.Script(
      "*define\ngame\n*start\nlsp 3,\":c/2,0,3;cells.bmp\",100,100\nprint 1\nbtndef \"\"\n"
      "spbtn 3,7\nbtnwait %0\n%0\nend\n");
  RunResult r = title.RunWithEvents(kHoverEvents, {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"７"});
  Surface start = ReadShot(title, "start"), hovered = ReadShot(title, "hovered"),
          left = ReadShot(title, "left");
  EXPECT_EQ(ShotPixel(start, 100, 100), kRed);
  EXPECT_EQ(ShotPixel(hovered, 100, 100), kGreen);
  EXPECT_EQ(ShotPixel(hovered, 119, 119), kGreen);
  EXPECT_EQ(ShotPixel(hovered, 120, 119), 0u);
  EXPECT_EQ(ShotPixel(left, 100, 100), kRed);
  EXPECT_EQ(ShotPixel(left, 119, 119), kRed);
}

// The button sheet: white, with a blue region at x 50..99, y 20..49.
void WriteSheet(TestTitle& title) {
  WriteBmpPicture(title, "sheet.bmp", 200, 100, [](int32_t x, int32_t y) {
    return x >= 50 && x < 100 && y >= 20 && y < 50 ? kBlue : kWhite;
  });
}

TEST(ButtonHover, APictureButtonShowsItsRegionOfTheSheet) {
  TestTitle title;
  WriteSheet(title);
  title.Script(
      "*define\ngame\n*start\nbtndef \"sheet.bmp\"\nbtn 5,100,100,50,30,50,20\nbtnwait %0\n%0\n"
      "end\n");
  RunResult r = title.RunWithEvents(kHoverEvents, {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"５"});
  Surface start = ReadShot(title, "start"), hovered = ReadShot(title, "hovered"),
          left = ReadShot(title, "left");
  EXPECT_EQ(ShotPixel(start, 100, 100), 0u);
  EXPECT_EQ(ShotPixel(hovered, 100, 100), kBlue);
  EXPECT_EQ(ShotPixel(hovered, 149, 129), kBlue);
  EXPECT_EQ(ShotPixel(hovered, 150, 129), 0u);
  EXPECT_EQ(ShotPixel(hovered, 149, 130), 0u);
  EXPECT_EQ(ShotPixel(hovered, 99, 100), 0u);
  EXPECT_EQ(ShotPixel(left, 100, 100), 0u);
  EXPECT_EQ(ShotPixel(left, 149, 129), 0u);
}

// A region reaching past the sheet is cut at its edge.
TEST(ButtonHover, ARegionOutsideTheSheetIsClipped) {
  TestTitle title;
  WriteSheet(title);
  title.Script(
      "*define\ngame\n*start\nbtndef \"sheet.bmp\"\nbtn 5,100,100,50,30,180,90\nbtnwait %0\n"
      "end\n");
  RunResult r = title.RunWithEvents("idle\nmove 110 110\nwait 20\nscreenshot hovered\n",
                                    {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface hovered = ReadShot(title, "hovered");
  EXPECT_EQ(ShotPixel(hovered, 100, 100), kWhite);
  EXPECT_EQ(ShotPixel(hovered, 119, 109), kWhite);
  EXPECT_EQ(ShotPixel(hovered, 120, 100), 0u);
  EXPECT_EQ(ShotPixel(hovered, 100, 110), 0u);
}

// btndef "" frees the sheet: picture buttons still work but draw nothing.
TEST(ButtonHover, WithoutASheetNothingIsDrawn) {
  TestTitle title;
  WriteSheet(title);
  title.Script(
      "*define\ngame\n*start\nbtndef \"sheet.bmp\"\nbtndef \"\"\nbtn 5,100,100,50,30,50,20\n"
      "btnwait %0\n%0\nend\n");
  RunResult r = title.RunWithEvents(kHoverEvents, {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"５"});
  EXPECT_EQ(ShotPixel(ReadShot(title, "hovered"), 110, 110), 0u);
}

// exbtn: the default action runs at the start and when the button is left;
// hovering runs the default action and then the button's own.
TEST(ButtonHover, AnActionButtonRunsItsActionStrings) {
  TestTitle title;
  WriteCells(title);
  WriteBmpPicture(title, "blue.bmp", 20, 20, [](int32_t, int32_t) { return kBlue; });
  title.Script(
      "*define\ngame\n*start\nlsp 3,\":c/2,0,3;cells.bmp\",100,100\nlsp 4,\":c;blue.bmp\",200,100\n"
      "print 1\nbtndef \"\"\nexbtn_d \"C4\"\nexbtn 3,7,\"P4 M4,250,150\"\nbtnwait %0\n%0\nend\n");
  RunResult r = title.RunWithEvents(kHoverEvents, {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"７"});
  Surface start = ReadShot(title, "start"), hovered = ReadShot(title, "hovered"),
          left = ReadShot(title, "left");
  EXPECT_EQ(ShotPixel(start, 100, 100), kRed);
  EXPECT_EQ(ShotPixel(start, 200, 100), 0u);  // hidden by the default action
  EXPECT_EQ(ShotPixel(hovered, 100, 100), kGreen);
  EXPECT_EQ(ShotPixel(hovered, 250, 150), kBlue);
  EXPECT_EQ(ShotPixel(hovered, 269, 169), kBlue);
  EXPECT_EQ(ShotPixel(hovered, 200, 100), 0u);
  EXPECT_EQ(ShotPixel(left, 100, 100), kRed);
  EXPECT_EQ(ShotPixel(left, 250, 150), 0u);
}

// A wait shows every sprite button at cell 0, hidden ones too.
TEST(ButtonHover, TheWaitShowsSpriteButtonsAtCellZero) {
  TestTitle title;
  WriteCells(title);
  title.Script(
      "*define\ngame\n*start\nlsph 3,\":c/2,0,3;cells.bmp\",100,100\ncell 3,1\nbtndef \"\"\n"
      "spbtn 3,7\nbtnwait %0\nend\n");
  RunResult r =
      title.RunWithEvents("idle\nscreenshot start\n", {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ShotPixel(ReadShot(title, "start"), 100, 100), kRed);
}

// transbtn: a sprite button is hit only where its picture is opaque. The
// picture's left half has the top-left pixel's colour (transparent in
// mode l), its right half is red.
struct TransparentCase {
  const char* setup;
  const char* events;
  const char* printed;
};

TEST(ButtonHover, TransbtnHitsOnlyOpaquePixels) {
  const TransparentCase cases[] = {
      {"transbtn\n", "idle\nclick 105 105\n", "０"},
      {"transbtn\n", "idle\nclick 110 105\n", "９"},
      {"", "idle\nclick 105 105\n", "９"},
      // The arrow key puts the pointer on the first opaque pixel.
      {"transbtn\ngetmouseover 9,9\n", "idle\nkey Down\n", "９"},
  };
  for (const TransparentCase& c : cases) {
    TestTitle title;
    WriteBmpPicture(title, "half.bmp", 20, 20,
                    [](int32_t x, int32_t) { return x < 10 ? 0x000080u : kRed; });
    title.Script(
        std::string("*define\ngame\n*start\nlsp 5,\":l;half.bmp\",100,100\nbtndef \"\"\n") +
        c.setup + "spbtn 5,9\nbtnwait %0\n%0\nend\n");
    RunResult r = title.RunWithEvents(c.events);
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{c.printed}) << c.setup << c.events;
  }
}

// spbtn needs a picture; the cellcheck forms more than one cell.
TEST(ButtonHover, SpriteButtonsNeedTheirSprite) {
  const std::pair<const char*, const char*> cases[] = {
      {"spbtn 3,7\n", "７"},          {"spbtn 8,7\n", "０"},
      {"existspbtn 3,7\n", "７"},     {"cellcheckspbtn 3,7\n", "７"},
      {"cellcheckspbtn 4,7\n", "０"}, {"cellcheckexbtn 4,7,\"\"\n", "０"},
      {"exbtn 3,7,\"\"\n", "７"},     {"spbtn2 3,7\nspbtn2 4,7\n", "０"},
  };
  for (const auto& [define, printed] : cases) {
    TestTitle title;
    WriteCells(title);
    WriteBmpPicture(title, "blue.bmp", 20, 20, [](int32_t, int32_t) { return kBlue; });
    title.Script(std::string("*define\ngame\n*start\nlsp 3,\":c/2,0,3;cells.bmp\",100,100\n") +
                 "lsp 4,\"blue.bmp\",300,300\nbtndef \"\"\n" + define + "btnwait %0\n%0\nend\n");
    RunResult r = title.RunWithEvents("idle\nclick 105 105\n");
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{printed}) << define;
  }
}

TEST(ButtonHover, SpriteNumbersAreChecked) {
  for (const char* line : {"spbtn 1000,1", "exbtn -1,1,\"\"", "spbtn2 1000,1",
                           "cellcheckspbtn 1000,1", "cellcheckexbtn 1000,1,\"\""}) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\n") + line + "\nend\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << line;
    EXPECT_NE(r.stderrText.find("定義されていないスプライト"), std::string::npos)
        << line << r.stderrText;
  }
}

}  // namespace
}  // namespace tarv::testing

namespace tarv::testing {
namespace {

// btnwait hides the text window first, unless btnnowindowerase; textbtnwait
// leaves it. Over a white background the window's grey filter shows.
TEST(ButtonHover, ThePlainWaitHidesTheTextWindow) {
  const std::pair<const char*, uint32_t> cases[] = {
      {"btnwait %0", 0xFFFFFF},
      {"textbtnwait %0", 0x999999},
  };
  for (bool keep : {false, true}) {
    for (const auto& [wait, colour] : cases) {
      TestTitle title;
      title.Script(std::string("*define\n") + (keep ? "btnnowindowerase\n" : "") +
                   "game\n*start\nbg white,1\nあ\nbtndef \"\"\n" + wait + "\nend\n");
      RunResult r =
          title.RunWithEvents("idle\nscreenshot shot\n", {"--screenshot-dir", ShotsFolder(title)});
      ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
      uint32_t expected = keep ? 0x999999u : colour;
      EXPECT_EQ(ShotPixel(ReadShot(title, "shot"), 300, 300), expected) << wait << keep;
    }
  }
}

}  // namespace
}  // namespace tarv::testing
