// Image tags: the text that names a picture and says how it is drawn.
//
//   tag      = "*" anything                       a layer sprite's 1x1 picture
//            | [filters] [":" mode rest ";"] file
//   filters  = "<" { " " | "," | B n | R G B n "," n "," n } ">"   (letters in any case)
//   mode     = "a" | "c" | "l" | "r" | "#" rrggbb | "!" n | "m" maskfile | "s" text
//   rest     = anything up to ";", where "/" n "," t "," m gives the cells:
//              n cells, t ms each or "<" t1 . t2 . ... tn ">", animation mode m
//   text     = ["/" w "," h "," p ["," k] ";"] ("#" rrggbb){1..11} ("$" n | literal)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarv {

inline constexpr int32_t kMaxTextSpriteColours = 11;

struct ImageTag {
  bool layerSprite = false;  // the tag starts with "*"

  bool brightnessFilter = false;
  int32_t brightness = 0;
  bool colourFilter = false;
  int32_t redFactor = 0, greenFactor = 0, blueFactor = 0;

  int32_t mode = -1;  // -1: none given, the default mode applies
  int32_t keyRed = 0, keyGreen = 0, keyBlue = 0;
  int32_t keyIndex = 0;
  bool hasMask = false;
  std::string maskName;

  bool hasCells = false;
  int32_t cellCount = 1;
  int32_t cellDuration = 0;  // -1: cellDurations holds one per cell
  std::vector<int32_t> cellDurations;
  int32_t animationMode = 0;

  bool isText = false;
  bool textHasSize = false;
  int32_t textWidth = 0, textHeight = 0, textSpacing = 0;
  int32_t textRenderType = -1;       // -1: none given
  std::vector<int32_t> textColours;  // 0xRRGGBB
  bool textFromVariable = false;
  int32_t textVariable = 0;  // string variable number
  std::string text;

  std::string fileName;
};

enum class TagParseResult {
  Ok,
  Malformed,          // a broken filter prefix, cell part or size part, or no ";" after the mode
  TextWithoutColour,  // ":s" not followed by a colour
};

// Parses a tag without reading past its end.
[[nodiscard]] TagParseResult ParseImageTag(std::string_view tag, ImageTag& out);

}  // namespace tarv
