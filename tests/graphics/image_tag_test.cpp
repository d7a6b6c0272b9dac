// Image tag forms: modes, keys, masks, cells, filters, text pictures, and
// malformed tags that must be refused without reading past their end.
#include <gtest/gtest.h>

#include "graphics/image_tag.h"

namespace tarv {
namespace {

ImageTag Parse(std::string_view text) {
  ImageTag tag;
  EXPECT_EQ(ParseImageTag(text, tag), TagParseResult::Ok) << text;
  return tag;
}

TEST(ImageTag, PlainNameKeepsTheDefaultMode) {
  ImageTag t = Parse("bg\\pic.bmp");
  EXPECT_EQ(t.mode, -1);
  EXPECT_EQ(t.fileName, "bg\\pic.bmp");
  EXPECT_FALSE(t.hasCells);
}

TEST(ImageTag, ModeLetters) {
  struct {
    const char* tag;
    int32_t mode;
  } cases[] = {{":a;x.bmp", 1},     {":c;x.bmp", 3},  {":l;x.bmp", 0}, {":r;x.bmp", 4},
               {": \t a;x.bmp", 1}, {":x;x.bmp", -1}, {":;x.bmp", -1}, {":A;x.bmp", -1}};
  for (const auto& c : cases) {
    ImageTag t = Parse(c.tag);
    EXPECT_EQ(t.mode, c.mode) << c.tag;
    EXPECT_EQ(t.fileName, "x.bmp") << c.tag;
  }
}

TEST(ImageTag, ColourKeys) {
  ImageTag t = Parse(":#FF8001;key.bmp");
  EXPECT_EQ(t.mode, 2);
  EXPECT_EQ(t.keyRed, 255);
  EXPECT_EQ(t.keyGreen, 128);
  EXPECT_EQ(t.keyBlue, 1);
  EXPECT_EQ(t.fileName, "key.bmp");
  t = Parse(":!12;pal.bmp");
  EXPECT_EQ(t.mode, 2);
  EXPECT_EQ(t.keyIndex, 12);
  t = Parse(":!255;p.bmp");  // the last palette index
  EXPECT_EQ(t.mode, 2);
  EXPECT_EQ(t.keyIndex, 255);
  EXPECT_EQ(t.fileName, "p.bmp");
}

TEST(ImageTag, MaskFileRunsToTheCellPartOrTheSemicolon) {
  ImageTag t = Parse(":mmask.bmp;pic.bmp");
  EXPECT_TRUE(t.hasMask);
  EXPECT_EQ(t.mode, 3);
  EXPECT_EQ(t.maskName, "mask.bmp");
  EXPECT_EQ(t.fileName, "pic.bmp");
  t = Parse(":mm.bmp/2,50,0;pic.bmp");
  EXPECT_EQ(t.maskName, "m.bmp");
  EXPECT_EQ(t.cellCount, 2);
}

TEST(ImageTag, CellParts) {
  ImageTag t = Parse(":a/2,100,0;pic.bmp");
  EXPECT_EQ(t.mode, 1);
  EXPECT_TRUE(t.hasCells);
  EXPECT_EQ(t.cellCount, 2);
  EXPECT_EQ(t.cellDuration, 100);
  EXPECT_EQ(t.animationMode, 0);

  t = Parse(":c/3,0,3;pic.bmp");
  EXPECT_EQ(t.cellDuration, 16777215);
  EXPECT_EQ(t.animationMode, 3);

  t = Parse(":c/3,<10,20 30>,2;pic.bmp");  // any one character between durations
  EXPECT_EQ(t.cellDuration, -1);
  EXPECT_EQ(t.cellDurations, (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(t.animationMode, 2);

  t = Parse(":a junk/2, -5,1 more;p.bmp");  // blanks before numbers, signs, text before ";"
  EXPECT_EQ(t.cellDuration, -5);
  EXPECT_EQ(t.animationMode, 1);
}

TEST(ImageTag, Filters) {
  ImageTag t = Parse("<b128>pic.bmp");
  EXPECT_TRUE(t.brightnessFilter);
  EXPECT_EQ(t.brightness, 128);
  EXPECT_FALSE(t.colourFilter);
  EXPECT_EQ(t.fileName, "pic.bmp");

  t = Parse("<RgB255, 0,0 ,B300>:a;pic.bmp");
  EXPECT_TRUE(t.colourFilter);
  EXPECT_EQ(t.redFactor, 255);
  EXPECT_EQ(t.greenFactor, 0);
  EXPECT_EQ(t.blueFactor, 0);
  EXPECT_EQ(t.brightness, 300);
  EXPECT_EQ(t.mode, 1);
}

TEST(ImageTag, StarMakesALayerSpritePicture) {
  ImageTag t = Parse("*3");
  EXPECT_TRUE(t.layerSprite);
  // Only as the first character.
  EXPECT_FALSE(Parse("a*3").layerSprite);
}

TEST(ImageTag, TextPictures) {
  ImageTag t = Parse(":s#ffffff#FF0000Hello");
  EXPECT_TRUE(t.isText);
  EXPECT_EQ(t.mode, 1);
  EXPECT_FALSE(t.textHasSize);
  EXPECT_EQ(t.textColours, (std::vector<int32_t>{0xFFFFFF, 0xFF0000}));
  EXPECT_EQ(t.text, "Hello");

  t = Parse(":s/24,26,-2,1;#000000$12");
  EXPECT_TRUE(t.textHasSize);
  EXPECT_EQ(t.textWidth, 24);
  EXPECT_EQ(t.textHeight, 26);
  EXPECT_EQ(t.textSpacing, -2);
  EXPECT_EQ(t.textRenderType, 1);
  EXPECT_TRUE(t.textFromVariable);
  EXPECT_EQ(t.textVariable, 12);

  t = Parse(":s/20,20,0;#111111#x");  // "#x" is no colour: the text
  EXPECT_EQ(t.textRenderType, -1);
  EXPECT_EQ(t.textColours.size(), 1u);
  EXPECT_EQ(t.text, "#x");
}

TEST(ImageTag, TwelfthColourStartsTheText) {
  std::string tag = ":s";
  for (int i = 0; i < 12; ++i) tag += "#0000" + std::string(i < 10 ? "0" : "") + std::to_string(i);
  tag += "abc";
  ImageTag t = Parse(tag);
  EXPECT_EQ(t.textColours.size(), 11u);
  EXPECT_EQ(t.text, "#000011abc");
}

TEST(ImageTag, TextWithoutColourIsItsOwnError) {
  ImageTag t;
  EXPECT_EQ(ParseImageTag(":sHello", t), TagParseResult::TextWithoutColour);
  EXPECT_EQ(ParseImageTag(":s/1,2,3;#12345", t), TagParseResult::TextWithoutColour);
}

TEST(ImageTag, MalformedTags) {
  const char* cases[] = {
      "<b128",            // filter prefix never closed
      "<x>pic.bmp",       // unknown filter item
      "<rb1,2,3>p.bmp",   // R not followed by G B
      "<rgb1,2>p.bmp",    // a colour factor missing
      "<rgb1 2 3>p.bmp",  // no commas
      ":a",               // mode part without ";"
      ":a/2,100,0",       // cell part reaching the end
      ":a/2;p.bmp",       // cell part without its ","
      ":a/2,100;p.bmp",   // no animation mode
      ":a/3,<1,2>,0;p",   // a list of fewer durations than cells
      ":a/3,<1,2,3,0;p",  // list not closed by ">"
      ":a/2,<1,",         // list ended early
      ":a/0,100,0;p",     // no cells
      ":a/-1,100,0;p",
      ":#12345;p.bmp",  // five hex digits
      ":#12x456;p.bmp",
      ":mmask.bmp",       // mask name reaching the end
      ":s/1,2;#ffffff",   // size part short
      ":s/1,2,3#ffffff",  // size part without ";"
      ":s#ffffff$5000",   // no such string variable
      ":s#ffffff$-1",
  };
  for (const char* tag : cases) {
    ImageTag t;
    EXPECT_EQ(ParseImageTag(tag, t), TagParseResult::Malformed) << tag;
  }
}

TEST(ImageTag, NeverReadsPastTheTag) {
  // Every prefix of a long tag parses (or fails) looking only at its bytes;
  // under the sanitizers an overread would show.
  const std::string full = "<b10,rgb1,2,3>:c/3,<10,20,30>,1;pic.bmp";
  for (size_t n = 0; n <= full.size(); ++n) {
    std::string prefix = full.substr(0, n);
    ImageTag t;
    (void)ParseImageTag(std::string_view(prefix.data(), prefix.size()), t);
  }
}

}  // namespace
}  // namespace tarv
