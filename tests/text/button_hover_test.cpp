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

// A region given at negative coordinates starts at the sheet's corner; the
// button stays a picture button.
TEST(ButtonHover, ANegativeRegionStartsAtTheSheetsCorner) {
  TestTitle title;
  WriteSheet(title);
  title.Script(
      "*define\ngame\n*start\nbtndef \"sheet.bmp\"\nbtn 5,100,100,60,30,-10,-5\nbtnwait %0\n"
      "end\n");
  RunResult r = title.RunWithEvents("idle\nmove 110 110\nwait 20\nscreenshot hovered\n",
                                    {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface hovered = ReadShot(title, "hovered");
  // The sheet's blue region (from x 50, y 20) lands 50 and 20 pixels in.
  EXPECT_EQ(ShotPixel(hovered, 100, 100), kWhite);
  EXPECT_EQ(ShotPixel(hovered, 150, 120), kBlue);
  EXPECT_EQ(ShotPixel(hovered, 159, 129), kBlue);
  EXPECT_EQ(ShotPixel(hovered, 149, 120), kWhite);
  EXPECT_EQ(ShotPixel(hovered, 150, 119), kWhite);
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

// Pixels of exactly that colour inside a rectangle (right and bottom excluded).
int CountColour(const Surface& s, int32_t left, int32_t top, int32_t right, int32_t bottom,
                uint32_t rgb) {
  int n = 0;
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) n += ShotPixel(s, x, y) == rgb ? 1 : 0;
  }
  return n;
}

// A text button is drawn in linkColour and, hovered, in linkActiveColour;
// its ink stays inside its cells (x 47..124, y 16..43).
TEST(ButtonHover, TextButtonsChangeColourWhileHovered) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nbtndef \"\"\nＡ<ボタン>\ntextbtnwait %0\nend\n");
  RunResult r = title.RunWithEvents(
      "idle\nscreenshot start\nmove 60 30\nwait 20\nscreenshot hovered\nmove 300 300\n"
      "wait 20\nscreenshot left\n",
      {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface start = ReadShot(title, "start"), hovered = ReadShot(title, "hovered"),
          left = ReadShot(title, "left");
  constexpr uint32_t kLink = 0xFFFF00, kActive = 0x88FFFF;
  EXPECT_GT(CountColour(start, 47, 16, 125, 44, kLink), 20);
  EXPECT_EQ(CountColour(start, 0, 0, 640, 480, kActive), 0);
  EXPECT_GT(CountColour(hovered, 47, 16, 125, 44, kActive), 20);
  EXPECT_EQ(CountColour(hovered, 47, 16, 125, 44, kLink), 0);
  EXPECT_EQ(CountColour(hovered, 125, 0, 640, 480, kActive), 0);
  EXPECT_EQ(CountColour(hovered, 0, 0, 47, 480, kActive), 0);
  EXPECT_GT(CountColour(left, 47, 16, 125, 44, kLink), 20);
  EXPECT_EQ(CountColour(left, 0, 0, 640, 480, kActive), 0);
}

// Selection-text buttons show their choice in the normal selection colour,
// hovered in the highlighted one, at the button's pixel position.
TEST(ButtonHover, SelectionTextButtonsShowTheirChoice) {
  TestTitle title;
  title.Script(
      "*define\ngame\n*start\ncsel \"はい\",*a,\"いいえ\",*a\n*customsel\nbtndef \"\"\n"
      "cselbtn 0,1,100,100\ncselbtn 1,2,100,200\nselectbtnwait %0\nend\n*a\nend\n");
  RunResult r =
      title.RunWithEvents("idle\nscreenshot start\nmove 110 210\nwait 20\nscreenshot hovered\n",
                          {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface start = ReadShot(title, "start"), hovered = ReadShot(title, "hovered");
  constexpr uint32_t kNormal = 0xAAAAAA, kHighlighted = 0xFFFFFF;
  // "はい" is two cells wide (x 100..151), "いいえ" three (x 100..177).
  EXPECT_GT(CountColour(start, 100, 100, 152, 128, kNormal), 10);
  EXPECT_GT(CountColour(start, 100, 200, 178, 228, kNormal), 10);
  EXPECT_EQ(CountColour(start, 0, 0, 640, 480, kHighlighted), 0);
  EXPECT_GT(CountColour(hovered, 100, 200, 178, 228, kHighlighted), 10);
  EXPECT_EQ(CountColour(hovered, 100, 100, 152, 128, kHighlighted), 0);
  EXPECT_EQ(CountColour(hovered, 178, 0, 640, 480, kHighlighted), 0);
}

// The default action runs at the start only when an action button (or a
// text button with an action) exists.
TEST(ButtonHover, TheDefaultActionNeedsAnActionButton) {
  const std::pair<const char*, const char*> cases[] = {
      {"btn 5,0,0,10,10,0,0\n", "１"},
      {"exbtn 4,5,\"\"\n", "０"},
  };
  for (const auto& [define, printed] : cases) {
    TestTitle title;
    WriteBmpPicture(title, "blue.bmp", 20, 20, [](int32_t, int32_t) { return kBlue; });
    title.Script(
        std::string("*define\ngame\n*start\nlsp 4,\":c;blue.bmp\",200,100\nbtndef \"\"\n") +
        "exbtn_d \"C4\"\n" + define + "btnwait2 %0\ngetspmode %1,4\n%1\nend\n");
    RunResult r = title.RunWithEvents("idle\nrclick\n");
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{printed}) << define;
  }
}

// Leaving btnarea ends the wait with the hover drawing taken off the screen.
TEST(ButtonHover, LeavingTheAreaRestoresTheScreen) {
  TestTitle title;
  WriteSheet(title);
  title.Script(
      "*define\ngame\n*start\nbtndef \"sheet.bmp\"\nbtn 5,100,100,50,30,50,20\nbtnarea 80\n"
      "btnwait %0\nwait 500\n%0\nend\n");
  RunResult r = title.RunWithEvents(
      "move 300 300\nidle\nmove 110 110\nwait 20\nscreenshot hovered\nmove 110 79\nwait 100\n"
      "screenshot after\n",
      {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"－４"});
  EXPECT_EQ(ShotPixel(ReadShot(title, "hovered"), 110, 110), kBlue);
  EXPECT_EQ(ShotPixel(ReadShot(title, "after"), 110, 110), 0u);
}

// blt stretches a region of btndef's picture onto the window.
TEST(ButtonHover, BltDrawsFromTheButtonSheet) {
  TestTitle title;
  WriteSheet(title);
  title.Script(
      "*define\ngame\n*start\nbtndef \"sheet.bmp\"\nblt 300,300,100,60,50,20,50,30\nclick\nend\n");
  RunResult r = title.RunWithEvents("idle\nscreenshot shot\nclick\n",
                                    {"--screenshot-dir", ShotsFolder(title)});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface shot = ReadShot(title, "shot");
  EXPECT_EQ(ShotPixel(shot, 300, 300), kBlue);
  EXPECT_EQ(ShotPixel(shot, 399, 359), kBlue);
  EXPECT_EQ(ShotPixel(shot, 400, 359), 0u);
  EXPECT_EQ(ShotPixel(shot, 299, 300), 0u);
}

}  // namespace
}  // namespace tarv::testing
