// The rows of a save file as plain values. SerializeState is the one routine
// that holds their order, for writing and for reading alike; a load reads
// into a fresh record and applies it only when the whole file read well.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "persist/save_stream.h"

namespace tarv {

struct SavedSprite {
  std::string tag;
  int32_t x = 0, y = 0, visible = 0, cell = 0, alpha = -1;
};

struct SavedExtendedSprite {
  std::string tag;
  int32_t x = 0, y = 0, scaleX = 100, scaleY = 100, angle = 0, visible = 0, alpha = 255,
          additive = 0;
};

struct SaveRecord {
  int32_t version = 1;
  int32_t bold = 1, shadow = 1, currentLength = 0, rightClick = 1;
  int32_t red = 255, blue = 255, green = 255;
  std::array<std::string, 2> cursorTags;
  int32_t windowEffect = 1, windowEffectMs = 0;
  std::string windowEffectImage;
  int32_t originX = 21, originY = 16, columns = 23, lines = 16;
  int32_t glyphWidth = 26, glyphHeight = 26, advanceX = 26, advanceY = 28;
  int32_t windowColour = 0x999999, speed = 20;
  int32_t left = 0, top = 0, right = 640, bottom = 480;
  std::string windowTag;
  std::array<int32_t, 2> cursorRelative{1, 1}, cursorX{}, cursorY{};
  std::string background = "black";
  std::array<std::string, 3> standingTags;
  std::array<int32_t, 3> standingX{}, standingY{}, standingCell{}, standingAlpha{-1, -1, -1};
  std::vector<SavedSprite> sprites = std::vector<SavedSprite>(kSpriteCount);
  // Rows 52, 53 and 75 take their sizes from the engine that reads them.
  std::vector<int32_t> numbers;
  std::vector<std::string> strings;
  std::vector<int32_t> callStack;
  int32_t monochrome = 0, monoBlue = 0, monoGreen = 0, monoRed = 0, nega = 0;
  std::string musicFile, waveFile;
  int32_t cdTrack = -1, musicLoop = 0, waveLoop = 0, cdLoop = 0, mp3Loop = 0, restoreMp3 = 0;
  std::string mp3File;
  int32_t eraseTextWindow = 1, textMode = 1;
  std::array<BarSlot, kOverlaySlotCount> bars;
  std::array<NumberSlot, kOverlaySlotCount> numberSlots;
  int32_t reserved = 0, allSpritesHidden = 0, lookbackLogging = 1;
  std::string buttonTag;
  std::vector<std::vector<int32_t>> arrays;
  int32_t effectSpeed = 0, eraseModeTwo = 0;
  std::string loopIntro, loopLoop;
  int32_t rubyOn = 0, rubyWidth = -1, rubyHeight = -1;
  std::string rubyFace;
  int32_t rubyOn2 = 0;
  std::vector<SavedExtendedSprite> extendedSprites =
      std::vector<SavedExtendedSprite>(kExtendedSpriteCount);
  int32_t tagSet = 0, pretextDone = 0, committed = 0, tagSetAgain = 0, allSpritesHiddenAgain = 0;
  int32_t allExtendedHidden = 0, mp3Offset = 0;
  std::string mp3OffsetText;
};

// A record sized for `state`: its global boundary and its declared arrays.
SaveRecord EmptyRecordFor(const EngineState& state);
// Rows 1 to 93 in file order. Reading stops (Failed) at a call-stack depth
// outside 0..1000.
void SerializeState(SaveStream& stream, SaveRecord& record);
// The engine's state as a record; cells and alphas are those of the moment.
SaveRecord CaptureSaveRecord(const EngineState& state);

}  // namespace tarv
