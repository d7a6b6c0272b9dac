// Script-level button tests: small titles with pictures made in the test,
// run headless with an event file; results printed as text lines.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "graphics/bmp_writer.h"
#include "graphics/png_decoder.h"
#include "graphics/screen_surfaces.h"
#include "shell/platform/resource_path.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {

// A 24-bit BMP of w x h pixels whose pixel (x, y) has colour(x, y) (0xRRGGBB).
inline void WriteBmpPicture(TestTitle& title, const std::string& name, int32_t w, int32_t h,
                            const std::function<uint32_t(int32_t, int32_t)>& colour) {
  Surface s;
  AllocateBlankSurface(s, w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint32_t c = colour(x, y);
      uint8_t* p = s.Row(y) + 3 * x;
      p[0] = static_cast<uint8_t>(c);
      p[1] = static_cast<uint8_t>(c >> 8);
      p[2] = static_cast<uint8_t>(c >> 16);
    }
  }
  std::vector<uint8_t> bytes = EncodeBmp(s);
  title.WriteBytes(name, std::string(bytes.begin(), bytes.end()));
}

// The screenshot NAME.png of a run made with ShotsFolder as --screenshot-dir.
inline Surface ReadShot(const TestTitle& title, const std::string& name) {
  std::string bytes;
  Surface s;
  if (!shell::ReadWholeFile(title.Folder() + "/shots/" + name + ".png", bytes)) return s;
  if (DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, s) !=
      CodecResult::Ok) {
    ResetSurface(s);
  }
  return s;
}

inline std::string ShotsFolder(const TestTitle& title) {
  std::string shots = title.Folder() + "/shots";
  std::filesystem::create_directories(shots);
  return shots;
}

// 0xRRGGBB of a screenshot's pixel; 0xFF000000 outside it.
inline uint32_t ShotPixel(const Surface& s, int32_t x, int32_t y) {
  if (s.Empty() || x < 0 || y < 0 || x >= s.width || y >= s.height) return 0xFF000000u;
  const uint8_t* p = s.Row(y) + 3 * x;
  return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

}  // namespace tarv::testing
