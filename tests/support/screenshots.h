// Script-level tests that look at pictures: runs with screenshot events
// written into the title folder, and the pixels of those screenshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/png_decoder.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {

// The screenshot NAME.png written into the title folder.
inline Surface Screenshot(const TestTitle& title, const std::string& name) {
  std::ifstream in(title.Folder() + "/" + name + ".png", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  Surface s;
  EXPECT_EQ(DecodePng(bytes, s), CodecResult::Ok) << name;
  return s;
}

// 0xRRGGBB of a screenshot's pixel (0xFF000000 outside the picture).
inline uint32_t ColourAt(const Surface& s, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= s.width || y >= s.height || s.bitsPerPixel != 24) return 0xFF000000u;
  const uint8_t* p = s.Row(y) + x * 3;
  return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

inline RunResult RunWithShots(const TestTitle& title, const std::string& events) {
  return title.RunWithEvents(events, {"--screenshot-dir", title.Folder()});
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tarv::testing
